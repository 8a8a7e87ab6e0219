/*
 * Starts one platform thread with a given stack size, runs the body on it and joins it before
 * returning, so the body may use the caller's locals.
 */
#include "support/small_stack.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace testing_support {

namespace {

#if defined(_WIN32)
DWORD WINAPI Start(LPVOID body) {
  (*static_cast<const std::function<void()>*>(body))();
  return 0;
}
#else
void* Start(void* body) {
  (*static_cast<const std::function<void()>*>(body))();
  return nullptr;
}
#endif

}  // namespace

bool RunOnStack(std::size_t bytes, const std::function<void()>& body) {
  void* arg = const_cast<std::function<void()>*>(&body);
#if defined(_WIN32)
  // With this flag bytes is the reserved stack size; without it, it would be the initially
  // committed size.
  HANDLE thread = CreateThread(nullptr, bytes, Start, arg, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) return false;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return true;
#else
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_t thread;
  // A refused size, such as one below the system's minimum, skips pthread_create; thread is then
  // unset and must not be joined.
  const bool started = pthread_attr_setstacksize(&attr, bytes) == 0 && pthread_create(&thread, &attr, Start, arg) == 0;
  pthread_attr_destroy(&attr);
  if (started) pthread_join(thread, nullptr);
  return started;
#endif
}

}  // namespace testing_support

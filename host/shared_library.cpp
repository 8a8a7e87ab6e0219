#include "shared_library.h"

#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace lumihost {

#if defined(_WIN32)
void* OpenLibrary(const std::string& path) { return reinterpret_cast<void*>(LoadLibraryA(path.c_str())); }
void* FindSymbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void CloseLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
std::string LastLoadError() { return "error " + std::to_string(GetLastError()); }
const char* ModuleFileName() { return "lumivane.cdl64"; }
#else
void* OpenLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* FindSymbol(void* handle, const char* name) { return dlsym(handle, name); }
void CloseLibrary(void* handle) { dlclose(handle); }
std::string LastLoadError() {
  const char* e = dlerror();
  return e ? e : "unknown error";
}
const char* ModuleFileName() {
#if defined(__APPLE__)
  return "lumivane.dylib";
#else
  return "lumivane.so";
#endif
}
#endif

std::string ExecutableFolder() {
#if defined(_WIN32)
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  std::string path(buf, n);
#else
  std::vector<char> buf(4096);
  // readlink writes no terminating zero, so the string is built from the length it returns.
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  std::string path = n > 0 ? std::string(buf.data(), size_t(n)) : std::string(".");
#endif
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace lumihost

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <malloc.h>  // the size of a block: malloc_usable_size, or _msize on Windows

#include "c4d_memory.h"
#include "host_memory.h"

namespace {

std::atomic<int64_t> attempts{0};
std::atomic<int64_t> live{0};
std::atomic<int64_t> fail_at{-1};  // attempt number to fail, -1 for none
std::atomic<bool> fail_all{false};
std::atomic<int64_t> live_bytes{0};
std::atomic<int64_t> byte_limit{0};  // 0: none

std::mutex checks_mutex;
std::vector<host::FailedCheck> checks;

// Counts the attempt and tells whether an injected fault takes it.
bool InjectedFault() {
  // Attempts are numbered from 0, and n is this one's number. If 5 attempts were made,
  // FailAllocationAfter(2) sets the target to 7, so numbers 5 and 6 pass and 7 fails.
  int64_t n = attempts.fetch_add(1);
  if (fail_all.load()) return true;
  int64_t target = fail_at.load();
  if (target >= 0 && n == target) {
    // Disarmed once hit, so a single failure is injected.
    fail_at.store(-1);
    return true;
  }
  return false;
}

// The upper bound also keeps the header plus size from overflowing a 64-bit size_t.
bool SizeOk(Int64 size) { return size >= 0 && uint64_t(size) < (uint64_t(1) << 46); }

// What the allocator really handed out for a block: the same figure when
// the block is made and when it is freed.
int64_t BlockBytes(void* p) {
#if defined(_WIN32)
  return int64_t(_msize(p));
#else
  return int64_t(malloc_usable_size(p));
#endif
}

// Whether `more` bytes on top of the live ones stay within the budget.
bool WithinLimit(int64_t more) {
  const int64_t limit = byte_limit.load();
  // With a limit of 100 and 60 bytes live, 40 more fit and 41 don't. Headers aren't counted.
  return limit <= 0 || live_bytes.load() + more <= limit;
}

}  // namespace

PLATFORM_API void* GeAllocNC(Int64 size, int, const char*) {
  if (InjectedFault() || !SizeOk(size) || !WithinLimit(size)) return nullptr;
  void* p = std::malloc(size > 0 ? size_t(size) : 1);
  if (p) {
    live.fetch_add(1);
    live_bytes.fetch_add(BlockBytes(p));
  }
  return p;
}

PLATFORM_API void* GeAlloc(Int64 size, int line, const char* file) {
  void* p = GeAllocNC(size, line, file);
  if (p) std::memset(p, 0, size_t(size));
  return p;
}

PLATFORM_API void* GeReallocNC(void* p, Int64 size, int line, const char* file) {
  if (!p) return GeAllocNC(size, line, file);
  const int64_t old_bytes = BlockBytes(p);
  if (InjectedFault() || !SizeOk(size) || !WithinLimit(size - old_bytes)) return nullptr;
  void* q = std::realloc(p, size > 0 ? size_t(size) : 1);
  if (q) live_bytes.fetch_add(BlockBytes(q) - old_bytes);
  return q;
}

PLATFORM_API void _GeFree(void** p) {
  if (!p || !*p) return;
  live_bytes.fetch_sub(BlockBytes(*p));
  std::free(*p);
  live.fetch_sub(1);
  *p = nullptr;
}

PLATFORM_API void GeFailedCheck(const char* file, int line) {
  std::lock_guard<std::mutex> lock(checks_mutex);
  checks.push_back({file ? file : "", line});
}

// Being noexcept, a null result makes the new expression skip the constructor and yield null.
PLATFORM_API void* operator new(std::size_t size, GeNewTag, int line, const char* file) noexcept {
  return GeAlloc(Int64(size), line, file);
}
PLATFORM_API void* operator new[](std::size_t size, GeNewTag, int line, const char* file) noexcept {
  return GeAlloc(Int64(size), line, file);
}
// The language calls this form when a constructor throws in the matching new expression.
PLATFORM_API void operator delete(void* p, GeNewTag, int, const char*) noexcept { _GeFree(&p); }
PLATFORM_API void operator delete[](void* p, GeNewTag, int, const char*) noexcept { _GeFree(&p); }

namespace host {

void FailAllocationAfter(int64_t n) { fail_at.store(attempts.load() + n); }
void FailAllAllocations(bool on) { fail_all.store(on); }
void ResetAllocationFaults() {
  fail_all.store(false);
  fail_at.store(-1);
}
void SetMemoryLimit(int64_t bytes) { byte_limit.store(bytes); }
int64_t LiveBytes() { return live_bytes.load(); }
int64_t AllocationCount() { return attempts.load(); }
int64_t LiveAllocations() { return live.load(); }

std::vector<FailedCheck> FailedChecks() {
  std::lock_guard<std::mutex> lock(checks_mutex);
  return checks;
}
void ClearFailedChecks() {
  std::lock_guard<std::mutex> lock(checks_mutex);
  checks.clear();
}

}  // namespace host

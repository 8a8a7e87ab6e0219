// The interface's memory calls: every block comes from the host's allocator.
#include "c4d_memory.h"
#include "kept_table.h"

using c4d_module::Host;

// Differs from GeAllocNC only in the flag, 1 here and 0 there.
void* GeAlloc(Int64 size, int line, const char* file) { return Host().memory.alloc(size, 1, line, file); }

void* GeAllocNC(Int64 size, int line, const char* file) { return Host().memory.alloc(size, 0, line, file); }

void* GeReallocNC(void* p, Int64 size, int line, const char* file) {
  return Host().memory.realloc(p, size, line, file);
}

void _GeFree(void** p) {
  // The caller's pointer is nulled after the release, so a second call on the same variable does
  // nothing.
  if (!p || !*p) return;
  Host().memory.free(*p);
  *p = nullptr;
}

void GeFailedCheck(const char* file, int line) { Host().memory.failed_check(file, line); }

// Because this is noexcept, a null result makes the new-expression yield null and skip the
// constructor.
void* operator new(std::size_t size, GeNewTag, int line, const char* file) noexcept {
  return GeAlloc(Int64(size), line, file);
}
void* operator new[](std::size_t size, GeNewTag, int line, const char* file) noexcept {
  return GeAlloc(Int64(size), line, file);
}
// Called by the language when a constructor throws inside the matching tagged new.
void operator delete(void* p, GeNewTag, int, const char*) noexcept { _GeFree(&p); }
void operator delete[](void* p, GeNewTag, int, const char*) noexcept { _GeFree(&p); }

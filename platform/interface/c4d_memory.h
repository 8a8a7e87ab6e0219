// The host's memory manager. Plug-ins take all their memory from here, so
// that the host can account for it and can make any allocation fail.
#pragma once

#include <cstddef>
#include <new>

#include "c4d_types.h"

// Cleared memory of `size` bytes, or null on failure.
void* GeAlloc(Int64 size, int line, const char* file);
// Memory of `size` bytes with undefined contents, or null.
void* GeAllocNC(Int64 size, int line, const char* file);
// Resizes a block keeping its contents (new bytes undefined); a null `p`
// allocates. On failure answers null and leaves the old block untouched.
void* GeReallocNC(void* p, Int64 size, int line, const char* file);
// Frees the block `*p` points to (null allowed) and clears `*p`.
void _GeFree(void** p);

template <typename T>
inline void GeFree(T*& p) {
  void* v = const_cast<void*>(static_cast<const void*>(p));
  _GeFree(&v);
  p = nullptr;
}

// T names a type, which cannot stand in parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define GeAllocType(T, n) (static_cast<T*>(GeAlloc(Int64(sizeof(T)) * Int64(n), __LINE__, __FILE__)))

// The host's report of a failed internal check: recorded with its source
// location; the host goes on running.
void GeFailedCheck(const char* file, int line);

// The non-throwing new of the interface: cleared memory from the host's
// allocator tagged with the caller's source location; null on failure, in
// which case no constructor runs. Objects made with gNew go back with gDelete.
struct GeNewTag {};
inline constexpr GeNewTag ge_new_tag{};
void* operator new(std::size_t size, GeNewTag, int line, const char* file) noexcept;
void* operator new[](std::size_t size, GeNewTag, int line, const char* file) noexcept;
void operator delete(void* p, GeNewTag, int line, const char* file) noexcept;
void operator delete[](void* p, GeNewTag, int line, const char* file) noexcept;

#define gNew new (ge_new_tag, __LINE__, __FILE__)

template <typename T>
inline void gDelete(T*& p) {
  if (p) {
    p->~T();
    void* v = static_cast<void*>(p);
    _GeFree(&v);
  }
  p = nullptr;
}

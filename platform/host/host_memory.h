// The host's memory manager: the allocator behind the table's memory
// services, which the host's own scene objects use too, so that its
// accounting and its fault injection reach every block a plug-in makes or
// asks the host to make. For the host application and tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "c4d_types.h"

namespace host {

// A block of `size` bytes (cleared when `clear`), or null on failure (or an
// injected fault, or beyond the budget).
void* Alloc(Int64 size, bool clear, int line, const char* file);
// Resizes a block keeping its contents; a null `p` allocates. On failure
// answers null and leaves the old block untouched.
void* Realloc(void* p, Int64 size, int line, const char* file);
// Frees a block of Alloc or Realloc; null is allowed.
void Free(void* p);
template <typename T>
inline void FreeBlock(T*& p) {
  Free(const_cast<void*>(static_cast<const void*>(p)));
  p = nullptr;
}
// Records a failed internal check with its source location.
void ReportFailedCheck(const char* file, int line);

// Host objects that live in the host's allocator: made with `new (host::kHeap,
// __LINE__, __FILE__) T(...)` (null when the allocator refuses), destroyed
// with `delete` through a class operator delete that calls host::Free.
struct HeapTag {};
inline constexpr HeapTag kHeap{};

// Fault injection. FailAllocationAfter(n) lets n allocations succeed and
// fails the one after (n = 0 fails the next); FailAllAllocations(true) fails
// every allocation until ResetAllocationFaults().
void FailAllocationAfter(int64_t n);
void FailAllAllocations(bool on);
void ResetAllocationFaults();
// A budget for the live bytes (LiveBytes below): an allocation that would
// take them beyond it fails as if memory had run out. 0 (the start) sets no
// budget. Setting a budget forgets earlier refusals.
void SetMemoryLimit(int64_t bytes);
// Whether an allocation was refused for the budget since it was last set.
// Once one was, every render thread's break test answers true, so that a
// render that ran out of its budget stops at its next break check.
bool MemoryLimitRefused();
// Allocations attempted (successful or not) since the process started.
int64_t AllocationCount();
// Blocks handed out and not yet freed.
int64_t LiveAllocations();
// Bytes requested by the blocks handed out and not yet freed, and the
// highest that figure reached since the process started or since
// ResetPeakLiveBytes() (which sets the mark to the bytes live now).
int64_t LiveBytes();
int64_t PeakLiveBytes();
void ResetPeakLiveBytes();

struct FailedCheck {
  std::string file;
  int line;
};
// Failed internal checks reported through the table or the host, oldest
// first.
std::vector<FailedCheck> FailedChecks();
void ClearFailedChecks();

}  // namespace host

void* operator new(std::size_t size, host::HeapTag, int line, const char* file) noexcept;
void operator delete(void* p, host::HeapTag, int line, const char* file) noexcept;

// Host-side controls of the memory manager, for the host application and
// tests only; plug-ins never include this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform_export.h"

namespace host {

// Fault injection. FailAllocationAfter(n) lets n allocations succeed and
// fails the one after (n = 0 fails the next); FailAllAllocations(true) fails
// every allocation until ResetAllocationFaults().
PLATFORM_API void FailAllocationAfter(int64_t n);
PLATFORM_API void FailAllAllocations(bool on);
PLATFORM_API void ResetAllocationFaults();
// A budget for the bytes of all blocks handed out and not yet freed: an
// allocation that would go beyond it fails as if memory had run out. 0 (the
// start) sets no budget.
PLATFORM_API void SetMemoryLimit(int64_t bytes);
// Bytes of the blocks handed out and not yet freed, as the allocator
// counts them (at least what was asked for).
PLATFORM_API int64_t LiveBytes();
// Allocations attempted (successful or not) since the process started.
PLATFORM_API int64_t AllocationCount();
// Blocks handed out and not yet freed.
PLATFORM_API int64_t LiveAllocations();

struct FailedCheck {
  std::string file;
  int line;
};
// Failed internal checks reported through GeFailedCheck, oldest first.
PLATFORM_API std::vector<FailedCheck> FailedChecks();
PLATFORM_API void ClearFailedChecks();

}  // namespace host

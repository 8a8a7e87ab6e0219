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
// A budget for the live bytes (LiveBytes below): an allocation that would
// take them beyond it fails as if memory had run out. 0 (the start) sets no
// budget. Setting a budget forgets earlier refusals.
PLATFORM_API void SetMemoryLimit(int64_t bytes);
// Whether an allocation was refused for the budget since it was last set.
// Once one was, every render thread's break test answers true, so that a
// render that ran out of its budget stops at its next break check.
PLATFORM_API bool MemoryLimitRefused();
// Allocations attempted (successful or not) since the process started.
PLATFORM_API int64_t AllocationCount();
// Blocks handed out and not yet freed.
PLATFORM_API int64_t LiveAllocations();
// Bytes requested by the blocks handed out and not yet freed, and the
// highest that figure reached since the process started or since
// ResetPeakLiveBytes() (which sets the mark to the bytes live now).
PLATFORM_API int64_t LiveBytes();
PLATFORM_API int64_t PeakLiveBytes();
PLATFORM_API void ResetPeakLiveBytes();

struct FailedCheck {
  std::string file;
  int line;
};
// Failed internal checks reported through GeFailedCheck, oldest first.
PLATFORM_API std::vector<FailedCheck> FailedChecks();
PLATFORM_API void ClearFailedChecks();

}  // namespace host

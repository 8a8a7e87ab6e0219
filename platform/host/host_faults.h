// Host-side fault injection for the host calls that a plug-in must expect to
// fail, for the host application and tests only; plug-ins never include this
// header. Memory faults are in host_memory.h; these make one named call fail
// as if the host had refused it.
#pragma once

#include <cstdint>

namespace host {

enum class HostCall {
  kMakeVariableTag,        // BaseObject::MakeVariableTag
  kNeighborInit,           // Neighbor::Init
  kSelectionChangerAlloc,  // SelectionChanger::Alloc
  kSelectionChangerInit,   // SelectionChanger::InitFromTag
  kSplineObjectAlloc,      // SplineObject::Alloc
  kSplineHelpAlloc,        // SplineHelp::Alloc
  kSplineHelpInit,         // SplineHelp::InitSpline
  kSplineLengthAlloc,      // SplineLengthData::Alloc
  kSplineLengthInit,       // SplineLengthData::Init
};

// Lets `n` calls of `call` succeed and fails the one after (n = 0 fails the
// next); the calls after that succeed again.
void FailCallAfter(HostCall call, int64_t n);
// Fails every call of `call` while on.
void FailCallAlways(HostCall call, bool on);
// Clears every call fault.
void ResetCallFaults();
// Calls of `call` made since the process started, failed or not.
int64_t CallCount(HostCall call);

}  // namespace host

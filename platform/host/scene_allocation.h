// How the host's scene objects are allocated (host internal).
#pragma once

#include "host_memory.h"

namespace host {
namespace scene_internal {

// Scene nodes keep standard containers, so they are built with the standard
// allocator. The host's allocator is asked first all the same, so that its
// fault injection reaches every node a plug-in makes.
inline bool AllocationGranted() {
  void* probe = Alloc(1, false, __LINE__, __FILE__);
  if (!probe) return false;
  Free(probe);
  return true;
}

}  // namespace scene_internal
}  // namespace host

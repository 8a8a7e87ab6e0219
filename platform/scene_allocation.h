// How the scene's nodes are allocated (platform internal).
#pragma once

#include "c4d_memory.h"

namespace scene_internal {

// Scene nodes keep standard containers, so they are built with the standard
// allocator. The host's allocator is asked first all the same, so that its
// fault injection reaches every node a plug-in makes.
inline bool AllocationGranted() {
  void* probe = GeAllocNC(1, __LINE__, __FILE__);
  if (!probe) return false;
  _GeFree(&probe);
  return true;
}

}  // namespace scene_internal

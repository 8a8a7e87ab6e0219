// Blobs from particles: the document's particle master system.
#pragma once

#include "c4d.h"

// The particle master system of `doc`: its scene hook PARTICLE_SYSTEM_ID
// when that hook is of the master system's type, else null (also for a null
// document).
BaseSceneHook* GetTpMasterSystem(BaseDocument* doc);

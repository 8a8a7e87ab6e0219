// The host's particle system. Plug-ins reach it only through its library
// table (id PARTICLE_SYSTEM_ID, see CheckLib): operations of the master
// system, of particle groups and of particle nodes.
//
// The master system is the document's scene hook PARTICLE_SYSTEM_ID; it
// keeps the state of every particle of the document under the particle's
// 32-bit id. A particle group (object type OBJECT_PARTICLE_GROUP) holds a
// chain of particle nodes, each naming one particle by its id. Positions are
// world coordinates: moving a group object moves none of its particles.
#pragma once

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_hosttable.h"
#include "c4d_library.h"
#include "c4d_types.h"
#include "c4d_videopost.h"

// The library id of the particle system, which is also the id and the type
// of its master system hook.
constexpr LONG PARTICLE_SYSTEM_ID = 1001428;
// The colour parameter (a Vector) of a particle group.
constexpr LONG PARTICLE_GROUP_COLOR = 52;

// One link of a group's particle chain; opaque to plug-ins.
struct ParticleNode;

// The particle system's library table (the host's C4D_ParticleLibrary) and
// its operations. `master` is the document's master system hook; an id the
// master system does not know answers "not alive", the origin, size 0 and
// zero times.
struct ParticleLibrary {
  // Master system: readies `group` for reading (`mode` 0); answers the
  // group's particle count.
  LONG PrepareGroup(BaseSceneHook* master, BaseObject* group, LONG mode) const;
  // Master system: non-zero while the particle is alive.
  Int32 Alive(BaseSceneHook* master, Int32 id) const;
  LVector Position(BaseSceneHook* master, Int32 id) const;
  Real Size(BaseSceneHook* master, Int32 id) const;
  BaseTime Age(BaseSceneHook* master, Int32 id) const;
  BaseTime Lifetime(BaseSceneHook* master, Int32 id) const;
  // Group: the first node of the group's chain, or null (also for an object
  // that is no particle group).
  ParticleNode* FirstNode(BaseObject* group) const;
  // Node: the id of the particle it names, and the next node (null after the
  // last).
  Int32 NodeId(const ParticleNode* node) const;
  ParticleNode* NextNode(const ParticleNode* node) const;

  // The table as the host registered it; nothing else, so that a library
  // table found by CheckLib can be read as a ParticleLibrary.
  C4D_ParticleLibrary table;
};

// The table registered under PARTICLE_SYSTEM_ID seen as the particle
// system's, or null for null.
inline const ParticleLibrary* AsParticleLibrary(const C4DLibrary* lib) {
  return reinterpret_cast<const ParticleLibrary*>(lib);
}

// The plug-in's cache of the particle library table for CheckLib: filled by
// the first lookup that finds the table, kept for the module's life. Defined
// in the module's own interface code, so every module has its own.
extern C4DLibrary* TPOS;

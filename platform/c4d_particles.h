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

#include <map>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_library.h"
#include "c4d_types.h"
#include "c4d_videopost.h"
#include "platform_export.h"

// The library id of the particle system, which is also the id and the type
// of its master system hook.
constexpr LONG PARTICLE_SYSTEM_ID = 1001428;
// The colour parameter (a Vector) of a particle group.
constexpr LONG PARTICLE_GROUP_COLOR = 52;

// One link of a group's particle chain; opaque to plug-ins.
struct ParticleNode;

// The particle system's operations. `master` is the document's master system
// hook; an id the master system does not know answers "not alive", the
// origin, size 0 and zero times.
struct ParticleLibrary : C4DLibrary {
  // Master system: readies `group` for reading (`mode` 0); answers the
  // group's particle count.
  LONG (*PrepareGroup)(BaseSceneHook* master, BaseObject* group, LONG mode);
  // Master system: non-zero while the particle is alive.
  Int32 (*Alive)(BaseSceneHook* master, Int32 id);
  LVector (*Position)(BaseSceneHook* master, Int32 id);
  Real (*Size)(BaseSceneHook* master, Int32 id);
  BaseTime (*Age)(BaseSceneHook* master, Int32 id);
  BaseTime (*Lifetime)(BaseSceneHook* master, Int32 id);
  // Group: the first node of the group's chain, or null (also for an object
  // that is no particle group).
  ParticleNode* (*FirstNode)(BaseObject* group);
  // Node: the id of the particle it names, and the next node (null after the
  // last).
  Int32 (*NodeId)(const ParticleNode* node);
  ParticleNode* (*NextNode)(const ParticleNode* node);
};

// Host side: the state of one particle.
struct ParticleState {
  Bool alive = true;
  LVector position;
  Real size = 1.0;
  BaseTime age;
  BaseTime lifetime;
};

// Host side: how often each operation of the master system was called.
struct ParticleQueries {
  Int64 prepare_group = 0;
  Int64 alive = 0;
  Int64 position = 0;
  Int64 size = 0;
  Int64 age = 0;
  Int64 lifetime = 0;
  BaseObject* last_group = nullptr;
  LONG last_mode = -1;
};

// The master system hook: the particles' states by id.
class PLATFORM_API ParticleMasterSystem : public BaseSceneHook {
 public:
  // The master system of `doc`, attached to it first when it has none; null
  // for a null document or when memory runs out.
  static ParticleMasterSystem* Of(BaseDocument* doc);

  ParticleMasterSystem() : BaseSceneHook(PARTICLE_SYSTEM_ID) {}

  // Sets the state of particle `id`; false when memory runs out.
  Bool SetParticle(Int32 id, const ParticleState& state);
  // The state of particle `id`, or null.
  const ParticleState* FindParticle(Int32 id) const;

  const ParticleQueries& Queries() const { return queries_; }
  void ClearQueries() { queries_ = ParticleQueries(); }

 private:
  friend struct ParticleOperations;
  std::map<Int32, ParticleState> particles_;
  ParticleQueries queries_;
};

// A particle group: the chain of nodes naming its particles, in the order
// they were added. BaseObject::Alloc(OBJECT_PARTICLE_GROUP) makes one.
class PLATFORM_API ParticleGroup : public BaseObject {
 public:
  ~ParticleGroup() override;

  // Appends a node naming particle `id`; false when memory runs out.
  Bool AddParticle(Int32 id);
  ParticleNode* GetFirstNode() const { return first_; }
  LONG GetNodeCount() const { return count_; }

 private:
  friend class BaseObject;
  ParticleGroup() : BaseObject(OBJECT_PARTICLE_GROUP) {}

  ParticleNode* first_ = nullptr;
  ParticleNode* last_ = nullptr;
  LONG count_ = 0;
};

namespace host {
// Registers (true) or withdraws (false) the particle system's library; it
// is registered when the host starts.
PLATFORM_API void SetParticleLibrary(bool present);
}  // namespace host

// The plug-in's cache of the particle library table for CheckLib: filled by
// the first lookup that finds the table, kept for the module's life. Defined
// in the module's own interface code, so every module has its own.
extern C4DLibrary* TPOS;

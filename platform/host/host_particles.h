// The host's particle system, which plug-ins reach through its library
// table (C4D_ParticleLibrary, registered under PARTICLE_SYSTEM_ID).
//
// The master system is the document's scene hook PARTICLE_SYSTEM_ID; it
// keeps the state of every particle of the document under the particle's
// 32-bit id. A particle group (object type OBJECT_PARTICLE_GROUP) holds a
// chain of particle nodes, each naming one particle by its id. Positions are
// world coordinates: moving a group object moves none of its particles.
#pragma once

#include <map>

#include "c4d_particles.h"
#include "host_basedocument.h"
#include "host_baseobject.h"
#include "host_library.h"
#include "host_videopost.h"

namespace host {

// One link of a group's particle chain.
struct ParticleNode {
  Int32 id;
  ParticleNode* next;
};

// The state of one particle.
struct ParticleState {
  Bool alive = true;
  LVector position;
  Real size = 1.0;
  BaseTime age;
  BaseTime lifetime;
};

// How often each operation of the master system was called.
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
class ParticleMasterSystem : public BaseSceneHook {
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
class ParticleGroup : public BaseObject {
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

// Registers (true) or withdraws (false) the particle system's library; it
// is registered when the host starts.
void SetParticleLibrary(bool present);

}  // namespace host

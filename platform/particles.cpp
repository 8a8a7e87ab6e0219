/*
 * Gives plug-ins access to a document's particles through a table of plain function pointers. The
 * table is registered under PARTICLE_SYSTEM_ID during static initialisation, and its entries lead
 * to ParticleOperations, which casts the hook or object it is given and reads the state behind it.
 * Particle states live in a ParticleMasterSystem, a scene hook made on first request. Groups hold
 * just the ids, in a linked list that callers walk from FirstNode through NextNode until it yields
 * null.
 */
#include <new>

#include "c4d_particles.h"
#include "scene_allocation.h"

struct ParticleNode {
  Int32 id;
  ParticleNode* next;
};

// The library's operations. They accept any hook and any object: a hook
// that is no master system and an object that is no group answer the
// neutral values.
struct ParticleOperations {
  // The cast yields null for a null hook as well as for a hook of another type, so callers need a
  // single check.
  static ParticleMasterSystem* Master(BaseSceneHook* hook) { return dynamic_cast<ParticleMasterSystem*>(hook); }

  // Counts one call of the operation `counter` and answers the particle's
  // state, or null for an unknown id or a hook that is no master system.
  static const ParticleState* Query(BaseSceneHook* hook, Int32 id, Int64 ParticleQueries::*counter) {
    ParticleMasterSystem* m = Master(hook);
    if (!m) return nullptr;
    // Counted before the lookup, so a query for an unknown id is recorded too.
    ++(m->queries_.*counter);
    auto it = m->particles_.find(id);
    return it == m->particles_.end() ? nullptr : &it->second;
  }

  static LONG PrepareGroup(BaseSceneHook* hook, BaseObject* group, LONG mode) {
    ParticleMasterSystem* m = Master(hook);
    if (!m) return 0;
    // The call, the group pointer and the mode are recorded before the group's type is checked, so
    // they are kept even when the answer is 0.
    ++m->queries_.prepare_group;
    m->queries_.last_group = group;
    m->queries_.last_mode = mode;
    ParticleGroup* g = dynamic_cast<ParticleGroup*>(group);
    return g ? g->GetNodeCount() : 0;
  }

  static Int32 Alive(BaseSceneHook* hook, Int32 id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::alive);
    return p && p->alive ? 1 : 0;
  }
  static LVector Position(BaseSceneHook* hook, Int32 id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::position);
    return p ? p->position : LVector();
  }
  static Real Size(BaseSceneHook* hook, Int32 id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::size);
    return p ? p->size : 0.0;
  }
  static BaseTime Age(BaseSceneHook* hook, Int32 id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::age);
    return p ? p->age : BaseTime();
  }
  static BaseTime Lifetime(BaseSceneHook* hook, Int32 id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::lifetime);
    return p ? p->lifetime : BaseTime();
  }

  static ParticleNode* FirstNode(BaseObject* group) {
    ParticleGroup* g = dynamic_cast<ParticleGroup*>(group);
    return g ? g->GetFirstNode() : nullptr;
  }

  // A null node answers 0, which a real particle may also have as its id; a walk must therefore
  // end on the null node, not on the id.
  static Int32 NodeId(const ParticleNode* node) { return node ? node->id : 0; }
  static ParticleNode* NextNode(const ParticleNode* node) { return node ? node->next : nullptr; }
};

namespace {

ParticleLibrary MakeTable() {
  ParticleLibrary t;
  t.size = LONG(sizeof(ParticleLibrary));
  t.PrepareGroup = &ParticleOperations::PrepareGroup;
  t.Alive = &ParticleOperations::Alive;
  t.Position = &ParticleOperations::Position;
  t.Size = &ParticleOperations::Size;
  t.Age = &ParticleOperations::Age;
  t.Lifetime = &ParticleOperations::Lifetime;
  t.FirstNode = &ParticleOperations::FirstNode;
  t.NodeId = &ParticleOperations::NodeId;
  t.NextNode = &ParticleOperations::NextNode;
  return t;
}

// Lives for the whole run: plug-ins keep pointers to it.
ParticleLibrary& Table() {
  // Built on first use, so the table is complete even when register_at_start asks for it during
  // static initialisation.
  static ParticleLibrary table = MakeTable();
  return table;
}

// The particle system is part of the host from its start.
const struct RegisterAtStart {
  RegisterAtStart() { host::SetParticleLibrary(true); }
} register_at_start;

}  // namespace

// Finds the document's master system or creates and inserts one. Null means no document or a
// failed allocation.
ParticleMasterSystem* ParticleMasterSystem::Of(BaseDocument* doc) {
  if (!doc) return nullptr;
  if (auto* m = dynamic_cast<ParticleMasterSystem*>(doc->FindSceneHook(PARTICLE_SYSTEM_ID))) return m;
  if (!scene_internal::AllocationGranted()) return nullptr;
  ParticleMasterSystem* m = new (std::nothrow) ParticleMasterSystem;
  if (m) doc->InsertSceneHook(m);
  return m;
}

// Adds the particle or overwrites the state stored under the same id. Running out of memory in the
// map becomes a false result, so the exception does not reach the caller.
Bool ParticleMasterSystem::SetParticle(Int32 id, const ParticleState& state) {
  if (!scene_internal::AllocationGranted()) return false;
  try {
    particles_[id] = state;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

const ParticleState* ParticleMasterSystem::FindParticle(Int32 id) const {
  auto it = particles_.find(id);
  return it == particles_.end() ? nullptr : &it->second;
}

ParticleGroup::~ParticleGroup() {
  while (first_) {
    // The link must be read before the node that holds it is deleted.
    ParticleNode* next = first_->next;
    delete first_;
    first_ = next;
  }
}

Bool ParticleGroup::AddParticle(Int32 id) {
  if (!scene_internal::AllocationGranted()) return false;
  ParticleNode* node = new (std::nothrow) ParticleNode{id, nullptr};
  if (!node) return false;
  // first_ and last_ are both null or both set. Appending at last_ keeps the order of insertion
  // without a walk: adding 5 and then 9 lists 5 first. An id added twice gets two nodes.
  if (last_) {
    last_->next = node;
  } else {
    first_ = node;
  }
  last_ = node;
  ++count_;
  return true;
}

namespace host {

void SetParticleLibrary(bool present) {
  if (present) {
    RegisterLibrary(PARTICLE_SYSTEM_ID, &Table());
  } else {
    // This ends the registration alone; the table is static, so pointers to it stay valid.
    RemoveLibrary(PARTICLE_SYSTEM_ID);
  }
}

}  // namespace host

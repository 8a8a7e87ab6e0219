/*
 * Keeps particle states in a scene hook and particle ids in linked group objects, and offers both
 * to plug-ins as a table of C functions. A call comes in with opaque handles, which are cast to
 * the host's classes; the particle's state is then looked up by id and turned into a plain record.
 * The table is registered during static initialisation, and SetParticleLibrary can take it out and
 * put it back.
 */
#include <new>

#include "host_particles.h"
#include "host_records.h"
#include "scene_allocation.h"

namespace host {

// The library's operations. They accept any hook and any object: a hook
// that is no master system and an object that is no group answer the
// neutral values.
struct ParticleOperations {
  static ParticleMasterSystem* Master(C4D_Node* hook) { return dynamic_cast<ParticleMasterSystem*>(Element(hook)); }
  static ParticleGroup* Group(C4D_Node* group) { return dynamic_cast<ParticleGroup*>(Element(group)); }

  // Counts one call of the operation `counter` and answers the particle's
  // state, or null for an unknown id or a hook that is no master system.
  static const ParticleState* Query(C4D_Node* hook, Int32 id, Int64 ParticleQueries::*counter) {
    ParticleMasterSystem* m = Master(hook);
    if (!m) return nullptr;
    // The member pointer picks which counter goes up. Unknown ids are counted too; calls on a hook
    // of another kind are not, as they returned above.
    ++(m->queries_.*counter);
    auto it = m->particles_.find(id);
    // The pointer leads into the map itself, so it is for immediate use: erasing the entry would
    // leave it dangling.
    return it == m->particles_.end() ? nullptr : &it->second;
  }

  static int32_t PrepareGroup(C4D_Node* hook, C4D_Node* group, int32_t mode) {
    ParticleMasterSystem* m = Master(hook);
    if (!m) return 0;
    ++m->queries_.prepare_group;
    ParticleGroup* g = Group(group);
    // Recorded as a plain object, so an object that is no group is still seen here although the
    // answer is 0.
    m->queries_.last_group = dynamic_cast<BaseObject*>(Element(group));
    m->queries_.last_mode = mode;
    return g ? g->GetNodeCount() : 0;
  }

  static int32_t Alive(C4D_Node* hook, int32_t id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::alive);
    // An unknown id counts as dead.
    return p && p->alive ? 1 : 0;
  }
  static C4D_Vector Position(C4D_Node* hook, int32_t id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::position);
    // An unknown particle gives a default vector, which the caller cannot tell from a particle at
    // that same position. Alive is the call that tells them apart.
    return ToRecord(p ? p->position : LVector());
  }
  static double Size(C4D_Node* hook, int32_t id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::size);
    return p ? p->size : 0.0;
  }
  static C4D_Time Age(C4D_Node* hook, int32_t id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::age);
    return ToRecord(p ? p->age : BaseTime());
  }
  static C4D_Time Lifetime(C4D_Node* hook, int32_t id) {
    const ParticleState* p = Query(hook, id, &ParticleQueries::lifetime);
    return ToRecord(p ? p->lifetime : BaseTime());
  }

  // Starts the walk over a group: FirstNode, then NextNode until null, with NodeId read at each
  // step. The nodes belong to the group and go with it.
  static C4D_ParticleNode* FirstNode(C4D_Node* group) {
    ParticleGroup* g = Group(group);
    return g ? Handle(g->GetFirstNode()) : nullptr;
  }

  static int32_t NodeId(const C4D_ParticleNode* node) { return node ? Of(node)->id : 0; }
  static C4D_ParticleNode* NextNode(const C4D_ParticleNode* node) { return node ? Handle(Of(node)->next) : nullptr; }

  // The handle is the node's own address under an opaque type, so Of gets back the same node
  // without a lookup.
  static C4D_ParticleNode* Handle(ParticleNode* n) { return reinterpret_cast<C4D_ParticleNode*>(n); }
  static const ParticleNode* Of(const C4D_ParticleNode* n) { return reinterpret_cast<const ParticleNode*>(n); }
};

namespace {

C4D_ParticleLibrary MakeTable() {
  C4D_ParticleLibrary t{};
  // The size tells a reader of the header how much of the table there is.
  t.header.size = int32_t(sizeof(C4D_ParticleLibrary));
  t.operations.prepare_group = &ParticleOperations::PrepareGroup;
  t.operations.alive = &ParticleOperations::Alive;
  t.operations.position = &ParticleOperations::Position;
  t.operations.size = &ParticleOperations::Size;
  t.operations.age = &ParticleOperations::Age;
  t.operations.lifetime = &ParticleOperations::Lifetime;
  t.operations.first_node = &ParticleOperations::FirstNode;
  t.operations.node_id = &ParticleOperations::NodeId;
  t.operations.next_node = &ParticleOperations::NextNode;
  return t;
}

// Lives for the whole run: plug-ins keep pointers to it.
C4D_ParticleLibrary& Table() {
  // A function-local static is built on first use, so the registration below works whatever the
  // order of static initialisation.
  static C4D_ParticleLibrary table = MakeTable();
  return table;
}

// The particle system is part of the host from its start.
const struct RegisterAtStart {
  RegisterAtStart() { SetParticleLibrary(true); }
} register_at_start;

}  // namespace

ParticleMasterSystem* ParticleMasterSystem::Of(BaseDocument* doc) {
  if (!doc) return nullptr;
  // An existing hook is reused, so repeated calls for one document share the same particles.
  if (auto* m = dynamic_cast<ParticleMasterSystem*>(doc->FindSceneHook(PARTICLE_SYSTEM_ID))) return m;
  if (!scene_internal::AllocationGranted()) return nullptr;
  ParticleMasterSystem* m = new (std::nothrow) ParticleMasterSystem;
  if (m) doc->InsertSceneHook(m);
  return m;
}

Bool ParticleMasterSystem::SetParticle(Int32 id, const ParticleState& state) {
  if (!scene_internal::AllocationGranted()) return false;
  try {
    // An id that is already present has its state overwritten. The map may allocate for a new id,
    // and running out of memory becomes false.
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
    // The successor is read before the node is deleted, since `next` goes with it.
    ParticleNode* next = first_->next;
    delete first_;
    first_ = next;
  }
}

// Appends in constant time through last_, so the walk gives ids in the order they were added. An
// id added twice gets two nodes.
Bool ParticleGroup::AddParticle(Int32 id) {
  if (!scene_internal::AllocationGranted()) return false;
  ParticleNode* node = new (std::nothrow) ParticleNode{id, nullptr};
  if (!node) return false;
  if (last_) {
    last_->next = node;
  } else {
    first_ = node;
  }
  last_ = node;
  ++count_;
  return true;
}

void SetParticleLibrary(bool present) {
  if (present) {
    RegisterLibrary(PARTICLE_SYSTEM_ID, &Table().header);
  } else {
    RemoveLibrary(PARTICLE_SYSTEM_ID);
  }
}

}  // namespace host

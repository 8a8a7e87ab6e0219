// Host libraries and the particle system's table.
#include "c4d_library.h"
#include "c4d_particles.h"
#include "kept_table.h"

using c4d_module::As;
using c4d_module::Host;
using c4d_module::Node;

// Null until a table is stored here; CheckLib fills such a pointer when it is given its address as
// the cache.
C4DLibrary* TPOS = nullptr;

// A filled cache is returned at once, without looking at id or min_size, so each cache pointer
// must serve one library only.
C4DLibrary* CheckLib(LONG id, LONG min_size, C4DLibrary** cache) {
  if (cache && *cache) return *cache;
  C4DLibrary* table = const_cast<C4DLibrary*>(Host().library.find(id, min_size));
  // A failed lookup leaves the cache null, so the next call asks the host again. Without a cache,
  // every call does.
  if (table && cache) *cache = table;
  return table;
}

namespace {

// Reverses the casts in FirstNode and NextNode.
C4D_ParticleNode* Particle(const ParticleNode* n) {
  return reinterpret_cast<C4D_ParticleNode*>(const_cast<ParticleNode*>(n));
}

}  // namespace

// The methods of this class call through the function table held in the object itself, not through
// Host().
LONG ParticleLibrary::PrepareGroup(BaseSceneHook* master, BaseObject* group, LONG mode) const {
  return table.operations.prepare_group(Node(master), Node(group), mode);
}

Int32 ParticleLibrary::Alive(BaseSceneHook* master, Int32 id) const { return table.operations.alive(Node(master), id); }

LVector ParticleLibrary::Position(BaseSceneHook* master, Int32 id) const {
  return c4d_module::FromC(table.operations.position(Node(master), id));
}

Real ParticleLibrary::Size(BaseSceneHook* master, Int32 id) const { return table.operations.size(Node(master), id); }

BaseTime ParticleLibrary::Age(BaseSceneHook* master, Int32 id) const {
  return c4d_module::FromC(table.operations.age(Node(master), id));
}

BaseTime ParticleLibrary::Lifetime(BaseSceneHook* master, Int32 id) const {
  return c4d_module::FromC(table.operations.lifetime(Node(master), id));
}

// The result is the host's handle under an interface type; hand it back to NodeId or NextNode.
ParticleNode* ParticleLibrary::FirstNode(BaseObject* group) const {
  return reinterpret_cast<ParticleNode*>(table.operations.first_node(Node(group)));
}

Int32 ParticleLibrary::NodeId(const ParticleNode* node) const { return table.operations.node_id(Particle(node)); }

ParticleNode* ParticleLibrary::NextNode(const ParticleNode* node) const {
  return reinterpret_cast<ParticleNode*>(table.operations.next_node(Particle(node)));
}

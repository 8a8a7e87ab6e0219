// The host's particle system as plug-ins reach it: the library table found
// through CheckLib, the document's master system and the groups' chains.
#include <gtest/gtest.h>

#include <vector>

#include "c4d.h"
#include "host_library.h"
#include "host_memory.h"
#include "host_particles.h"
#include "host_videopost.h"

namespace {

const ParticleLibrary* Library() { return AsParticleLibrary(CheckLib(PARTICLE_SYSTEM_ID, 0, nullptr)); }

// A document of the host's with its master system, and the library to call
// as a plug-in calls it.
class ParticleScene : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(lib, nullptr); }
  ~ParticleScene() override { host::BaseDocument::Free(doc); }

  const ParticleLibrary* lib = Library();
  host::BaseDocument* doc = host::BaseDocument::Alloc();
  host::ParticleMasterSystem* m = host::ParticleMasterSystem::Of(doc);
  BaseSceneHook* master = host::Interface(m);
};

TEST(ParticleLibrary, FoundCachedAndWithdrawn) {
  C4DLibrary* cache = nullptr;
  const Int64 lookups = host::LibraryLookups(PARTICLE_SYSTEM_ID);
  C4DLibrary* found = CheckLib(PARTICLE_SYSTEM_ID, 0, &cache);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(cache, found);
  EXPECT_EQ(found->size, LONG(sizeof(C4D_ParticleLibrary)));
  EXPECT_EQ(host::LibraryLookups(PARTICLE_SYSTEM_ID), lookups + 1);

  // A filled cache is answered without asking the host, even once the
  // library is withdrawn.
  host::SetParticleLibrary(false);
  EXPECT_EQ(CheckLib(PARTICLE_SYSTEM_ID, 0, &cache), found);
  EXPECT_EQ(host::LibraryLookups(PARTICLE_SYSTEM_ID), lookups + 1);

  C4DLibrary* empty = nullptr;
  EXPECT_EQ(CheckLib(PARTICLE_SYSTEM_ID, 0, &empty), nullptr);
  EXPECT_EQ(empty, nullptr);
  EXPECT_EQ(host::LibraryLookups(PARTICLE_SYSTEM_ID), lookups + 2);

  host::SetParticleLibrary(true);
  EXPECT_EQ(CheckLib(PARTICLE_SYSTEM_ID, 0, &empty), found);
  EXPECT_EQ(CheckLib(PARTICLE_SYSTEM_ID, 0x7fffffff, nullptr), nullptr) << "a table below the minimum size";
  EXPECT_EQ(CheckLib(4242, 0, nullptr), nullptr) << "no table under the id";
}

TEST(ParticleMasterSystem, IsTheDocumentsHookOfItsOwnId) {
  host::BaseDocument* doc = host::BaseDocument::Alloc();
  BaseDocument* seen = host::Interface(doc);
  EXPECT_EQ(seen->FindSceneHook(PARTICLE_SYSTEM_ID), nullptr);
  host::ParticleMasterSystem* m = host::ParticleMasterSystem::Of(doc);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(host::ParticleMasterSystem::Of(doc), m);
  EXPECT_EQ(seen->FindSceneHook(PARTICLE_SYSTEM_ID), host::Interface(m));
  EXPECT_EQ(seen->FindSceneHook(PARTICLE_SYSTEM_ID)->GetType(), PARTICLE_SYSTEM_ID);
  EXPECT_EQ(host::ParticleMasterSystem::Of(nullptr), nullptr);

  // A hook found under the id but of another type is no master system.
  doc->InsertSceneHook(new host::BaseSceneHook(777, PARTICLE_SYSTEM_ID));
  EXPECT_EQ(seen->FindSceneHook(PARTICLE_SYSTEM_ID)->GetType(), 777);
  EXPECT_NE(host::ParticleMasterSystem::Of(doc), nullptr) << "replaced by a fresh master system";
  EXPECT_EQ(seen->FindSceneHook(PARTICLE_SYSTEM_ID)->GetType(), PARTICLE_SYSTEM_ID);
  host::BaseDocument::Free(doc);
}

TEST_F(ParticleScene, MasterSystemAnswersByIdThroughTheLibrary) {
  host::ParticleState s;
  s.alive = true;
  s.position = LVector(1, 2, 3);
  s.size = 2.5;
  s.age = host::ExactTime(1.5, 2);
  s.lifetime = BaseTime(10, 3);
  ASSERT_TRUE(m->SetParticle(-7, s));

  EXPECT_EQ(lib->Alive(master, -7), 1);
  EXPECT_EQ(lib->Position(master, -7), LVector(1, 2, 3));
  EXPECT_EQ(lib->Size(master, -7), 2.5);
  EXPECT_EQ(lib->Age(master, -7).GetNumerator(), 1.5);
  EXPECT_EQ(lib->Age(master, -7).GetDenominator(), 2);
  EXPECT_EQ(lib->Lifetime(master, -7).GetNumerator(), 10);
  EXPECT_EQ(lib->Lifetime(master, -7).GetDenominator(), 3);

  // Unknown ids and hooks that are no master system answer neutral values.
  host::BaseSceneHook other(PARTICLE_SYSTEM_ID, 1);
  for (BaseSceneHook* hook : {master, host::Interface(&other)}) {
    const Int32 id = hook == master ? 99 : -7;
    EXPECT_EQ(lib->Alive(hook, id), 0);
    EXPECT_EQ(lib->Position(hook, id), LVector());
    EXPECT_EQ(lib->Size(hook, id), 0.0);
    EXPECT_EQ(lib->Age(hook, id).Get(), 0.0);
    EXPECT_EQ(lib->Lifetime(hook, id).Get(), 0.0);
  }

  s.alive = false;
  m->SetParticle(-7, s);
  EXPECT_EQ(lib->Alive(master, -7), 0);
  const host::ParticleQueries& q = m->Queries();
  EXPECT_EQ(q.alive, 3);
  EXPECT_EQ(q.position, 2);
  EXPECT_EQ(q.age, 3);
}

TEST_F(ParticleScene, GroupHoldsAChainOfNodesInTheOrderAdded) {
  host::BaseObject* group_object = host::BaseObject::Alloc(OBJECT_PARTICLE_GROUP);
  doc->InsertObject(group_object, nullptr, nullptr);
  host::ParticleGroup* group = dynamic_cast<host::ParticleGroup*>(group_object);
  BaseObject* op = host::Interface(group_object);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(lib->FirstNode(op), nullptr);
  for (Int32 id : {4, 0, 4, -1}) ASSERT_TRUE(group->AddParticle(id));

  std::vector<Int32> ids;
  for (ParticleNode* n = lib->FirstNode(op); n; n = lib->NextNode(n)) ids.push_back(lib->NodeId(n));
  EXPECT_EQ(ids, (std::vector<Int32>{4, 0, 4, -1}));

  EXPECT_EQ(lib->PrepareGroup(master, op, 0), 4);
  EXPECT_EQ(m->Queries().prepare_group, 1);
  EXPECT_EQ(m->Queries().last_group, group_object);
  EXPECT_EQ(m->Queries().last_mode, 0);

  BaseObject* plain = BaseObject::Alloc(OBJECT_NULL);
  EXPECT_EQ(lib->FirstNode(plain), nullptr);
  EXPECT_EQ(lib->FirstNode(nullptr), nullptr);
  BaseObject::Free(plain);

  host::FailAllAllocations(true);
  EXPECT_FALSE(group->AddParticle(9));
  host::ResetAllocationFaults();
  EXPECT_EQ(group->GetNodeCount(), 4);
}

}  // namespace

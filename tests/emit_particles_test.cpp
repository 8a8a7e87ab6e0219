// Blobs from particles: the particle system checks, the walk over a group's
// particles, the break test on the position count, size and the colour by
// age, and the group's layer.
#include <gtest/gtest.h>

#include <cmath>

#include "description/vpsplines.h"
#include "host_library.h"
#include "host_memory.h"
#include "host_particles.h"
#include "host_videopost.h"
#include "shader/blobs/emit_particles.h"
#include "shader/blobs/render_preparation.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/host_view.h"
#include "support/scene_builder.h"
#include "support/test_support.h"

namespace {

using testing_support::HostOf;
using testing_support::SceneBuilder;

constexpr Real kK0 = 7.0;

// One particle group of a document with its master system, emitted straight
// into a node's blob store. The colour gradient runs from (1,1,1) at 0 to
// (5,5,5) at 4, so a blob's red is 1 + the gradient position it was given.
class ParticlePath : public ::testing::Test {
 protected:
  // AppendEmptyLayer gives the node the open layer that new blobs go into. The layer counts in the
  // tests include it: 1 means nothing was closed, 2 means one layer was closed and a new one
  // opened.
  ParticlePath() {
    node.blobs.SetBlockSize(4096);
    node.positions.SetBlockSize(4096);
    node.layers.SetBlockSize(1024);
    AppendEmptyLayer(node.layers);
    gradient = Gradient::Alloc();
    // The knot is filled once and reused: the first insert takes its default position, the second
    // one the position 4, so the slope is 1 in each colour channel.
    GradientKnot k;
    k.col = LVector(1, 1, 1);
    gradient->InsertKnot(k);
    k.col = LVector(5, 5, 5);
    k.pos = 4.0;
    gradient->InsertKnot(k);
    node.function_data.color_gradient = gradient;
    source.op = group;
  }
  ~ParticlePath() override {
    // The allocation faults and the particle library switch belong to the host, not to the
    // fixture. Restoring them here keeps a test that stops at a failed ASSERT from affecting the
    // tests after it.
    host::ResetAllocationFaults();
    host::SetParticleLibrary(true);
    // The node is still alive at this point, as members are destroyed after this body, so its
    // pointer is cleared before the gradient is freed.
    node.function_data.color_gradient = nullptr;
    Gradient::Free(gradient);
  }

  // A particle of the group; age and lifetime keep their parts as given.
  void Particle(Int32 id, bool alive, const LVector& p = LVector(), Real size = 1.0, BaseTime age = BaseTime(0, 1),
                BaseTime lifetime = BaseTime(10, 1)) {
    host::ParticleState st;
    st.alive = alive;
    st.position = p;
    st.size = size;
    st.age = age;
    st.lifetime = lifetime;
    // The state is stored in the master system under its id, and the group then lists that id. A
    // failed ASSERT leaves this helper but not the calling test.
    ASSERT_TRUE(master->SetParticle(id, st));
    ASSERT_TRUE(host_group->AddParticle(id));
  }

  Emission Emit(host::BaseThread* t = nullptr) { return Emit(t, s.doc()); }
  // The emitter is new on each call while the node stays, so blobs, positions and layers add up
  // over several calls unless a test frees them. BeginEntry comes before the emission with the
  // same source that the entry points to.
  Emission Emit(host::BaseThread* t, BaseDocument* doc) {
    BlobEmitter emitter(node, host::Interface(t), kK0);
    EmissionEntry entry;
    entry.op = group;
    entry.mg = group->GetMg();
    entry.source = &source;
    emitter.BeginEntry(source);
    return EmitParticleBlobs(emitter, entry, doc);
  }

  // Reverses the fixture's gradient: a red of 1.5 means that the gradient was asked at 0.5. It
  // holds between the knots, from 0 to 4.
  Real GradientPositionOf(Int64 blob) const { return node.blobs[blob].color.x - 1.0; }
  LVector PositionOf(Int64 blob) const { return node.positions[node.blobs[blob].position]; }

  // The order of these members matters: master and group are initialised from s, and host_group
  // from group.
  SceneBuilder s;
  host::ParticleMasterSystem* master = host::ParticleMasterSystem::Of(HostOf(s.doc()));
  BaseObject* group = s.Add(OBJECT_PARTICLE_GROUP);
  host::ParticleGroup* host_group = testing_support::ParticleGroupOf(group);
  SolidSplineData node;
  Gradient* gradient = nullptr;
  ObjectBlob source;
  host::BaseThread thread;
};

TEST_F(ParticlePath, EveryLivingParticleGetsABlobInTheGroupsOwnLayer) {
  // Ids need be neither consecutive nor positive. The dead particle stands between two living
  // ones, so stopping at it would lose the blob of id -1.
  Particle(3, true, LVector(1, 2, 3), 2.0);
  Particle(8, false, LVector(9, 9, 9));
  Particle(-1, true, LVector(-4, 0, 0), 0.5);
  ASSERT_EQ(Emit(), Emission::kDone);
  ASSERT_EQ(node.blobs.GetCount(), 2);
  EXPECT_EQ(PositionOf(0), LVector(1, 2, 3));
  EXPECT_EQ(PositionOf(1), LVector(-4, 0, 0));
  // The factor is 1 / pi, so size 2 gives 7 / pi * 2, about 4.456, and the stored square is about
  // 19.86. The comparison is exact, so the order of the factors can matter in the last bit.
  const Real k = kK0 * 0.3183098861837907 * 2.0;
  EXPECT_EQ(node.blobs[0].size_sq, k * k);
  const Real half = kK0 * 0.3183098861837907 * 0.5;
  EXPECT_EQ(node.blobs[1].size_sq, half * half);
  // The group's two blobs are in the first layer, which is then closed; the second layer is the
  // empty one opened for whatever follows.
  ASSERT_EQ(node.layers.GetCount(), 2);
  EXPECT_EQ(node.layers[0].indices.GetCount(), 2);
  EXPECT_EQ(node.layers[1].indices.GetCount(), 0);

  const host::ParticleQueries& q = master->Queries();
  EXPECT_EQ(q.prepare_group, 1);
  EXPECT_EQ(q.last_group, host_group);
  EXPECT_EQ(q.last_mode, 0);
  EXPECT_EQ(q.alive, 3);
  EXPECT_EQ(q.position, 2) << "the dead particle is not read further";
}

TEST_F(ParticlePath, NoParticleOrNoLivingParticleStillClosesTheLayer) {
  // The first pass runs on an empty group and the second on two dead particles. The node is kept
  // between them, so the layer count is compared with its value before the call.
  for (bool with_dead : {false, true}) {
    if (with_dead) {
      Particle(1, false);
      Particle(2, false);
    }
    const Int64 layers = node.layers.GetCount();
    ASSERT_EQ(Emit(&thread), Emission::kDone);
    EXPECT_EQ(node.blobs.GetCount(), 0) << with_dead;
    EXPECT_EQ(node.positions.GetCount(), 0) << with_dead;
    EXPECT_EQ(thread.TestCount(), 0) << with_dead << ": no living particle, no break test";
    EXPECT_EQ(node.layers.GetCount(), layers + 1) << with_dead;
  }
}

TEST_F(ParticlePath, ColourFromTheGradientAtAgeOverLifetimeAsTimeValues) {
  // The expected t is (age numerator * lifetime denominator) / (lifetime numerator * age
  // denominator), with both products rounded to whole numbers first, halves upwards. For 7/30 and
  // 3/1 that is 7 / 90. For 2.5/2 and 3/1 it is 3 / 6 = 0.5, where the unrounded quotient would be
  // about 0.417.
  struct Case {
    const char* what;
    BaseTime age, lifetime;
    Real t;
    size_t failed_checks;
  } cases[] = {
      {"newborn", BaseTime(0, 1), BaseTime(10, 1), 0.0, 0},
      {"half its lifetime", BaseTime(5, 1), BaseTime(10, 1), 0.5, 0},
      {"whole parts give age / lifetime", BaseTime(7, 30), BaseTime(3, 1), 7.0 / 90.0, 0},
      {"older than its lifetime is not clamped", BaseTime(15, 1), BaseTime(10, 1), 1.5, 0},
      {"a product of 1.25 becomes 1", host::ExactTime(1.25, 1), BaseTime(2, 1), 0.5, 0},
      {"products 0.5 and 1.5 become 1 and 2", host::ExactTime(0.5, 1), host::ExactTime(1.5, 1), 0.5, 0},
      {"a product of 2.5 becomes 3", host::ExactTime(2.5, 2), BaseTime(3, 1), 0.5, 0},
      {"lifetime 0 is reported and divides by 1", BaseTime(3, 2), BaseTime(0, 1), 3.0, 1},
      {"lifetime 0 at age 0 gives 0", BaseTime(0, 1), BaseTime(0, 1), 0.0, 1},
  };
  Int32 id = 0;
  // Ids follow the order of the cases, so blob i belongs to cases[i].
  for (const Case& c : cases) Particle(id++, true, LVector(), 1.0, c.age, c.lifetime);
  // Cleared after the particles are built, so that the count at the end covers the emission alone.
  // The two cases with lifetime 0 are expected to add one failed check each.
  host::ClearFailedChecks();
  ASSERT_EQ(Emit(), Emission::kDone);
  ASSERT_EQ(node.blobs.GetCount(), Int64(std::size(cases)));
  size_t expected_checks = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The gradient answers 1 + t between its knots, so 0 is never stored as
    // 1e-8 here.
    EXPECT_DOUBLE_EQ(GradientPositionOf(Int64(i)), cases[i].t) << cases[i].what;
    expected_checks += cases[i].failed_checks;
  }
  EXPECT_EQ(host::FailedChecks().size(), expected_checks);
}

TEST_F(ParticlePath, EntryColourWithoutGradientOrWithUseColor) {
  source.color = LVector(0, 0.25, 1);
  Particle(0, true, LVector(), 1.0, BaseTime(5, 1), BaseTime(10, 1));
  // The first pass has a gradient that use_color overrides; the second has neither, and the
  // entry's colour is what remains. Red 0 is stored as 1e-8 in both.
  for (bool use_color : {true, false}) {
    source.use_color = use_color ? 1 : 0;
    node.function_data.color_gradient = use_color ? gradient : nullptr;
    // The query counters and the blobs are reset for each pass, otherwise blobs[0] would still be
    // the blob of the first pass.
    master->ClearQueries();
    node.blobs.Free();
    ASSERT_EQ(Emit(), Emission::kDone);
    ASSERT_EQ(node.blobs.GetCount(), 1);
    EXPECT_EQ(node.blobs[0].color, LVector(1e-8, 0.25, 1)) << use_color;
    EXPECT_EQ(master->Queries().age, 0) << use_color << ": age and lifetime are not read";
    EXPECT_EQ(master->Queries().lifetime, 0) << use_color;
  }
}

TEST_F(ParticlePath, BlobsCarryTheEntrysCompositingSettings) {
  source.exclude_mask = 0x401;
  source.visible_b = 0;
  Particle(0, true);
  ASSERT_EQ(Emit(), Emission::kDone);
  ASSERT_EQ(node.blobs.GetCount(), 1);
  EXPECT_EQ(node.blobs[0].exclude_mask, 0x401);
  EXPECT_EQ(node.blobs[0].visible_a, 1);
  EXPECT_EQ(node.blobs[0].visible_b, 0);
}

TEST_F(ParticlePath, MovingTheGroupMovesNoBlob) {
  // Particle positions are taken as they are, without the group's matrix. If it were applied, (1,
  // 2, 3) would end up at (102, 4, 6).
  group->SetMg(LMatrix(LVector(100, 0, 0), {2, 0, 0}, {0, 2, 0}, {0, 0, 2}));
  Particle(0, true, LVector(1, 2, 3));
  ASSERT_EQ(Emit(), Emission::kDone);
  ASSERT_EQ(node.blobs.GetCount(), 1);
  EXPECT_EQ(PositionOf(0), LVector(1, 2, 3));
}

TEST_F(ParticlePath, BreakTestWheneverThePositionCountIsAMultipleOf63) {
  struct Case {
    const char* what;
    Int64 stored_before;  // positions of earlier entries
    int living;
    Int64 tests;
  } cases[] = {
      {"before the first living particle at count 0", 0, 1, 1}, {"count 0 and 63", 0, 64, 2},
      {"count 0 only, up to 62 positions", 0, 63, 1},           {"count 0, 63 and 126", 0, 127, 3},
      {"earlier entries move the multiples", 5, 60, 1},         {"no multiple reached", 5, 57, 0},
  };
  // The count is looked at before a living particle's position is added. With 5 positions stored,
  // 60 particles see the counts 5 to 64 and meet 63 once, while 57 see 5 to 61 and meet no
  // multiple.
  for (const Case& c : cases) {
    node.positions.Free();
    node.blobs.Free();
    for (Int64 i = 0; i < c.stored_before; ++i) node.positions.Append(LVector());
    // A new group per case, because particles stay in the group they were added to. Emit reads the
    // member group, so replacing it is enough.
    group = s.Add(OBJECT_PARTICLE_GROUP);
    host_group = testing_support::ParticleGroupOf(group);
    for (int i = 0; i < c.living; ++i) {
      Particle(1000 + 2 * i, true);
      Particle(1001 + 2 * i, false);  // the dead make no test
    }
    host::BaseThread t;
    ASSERT_EQ(Emit(&t), Emission::kDone) << c.what;
    EXPECT_EQ(t.TestCount(), c.tests) << c.what;
    EXPECT_EQ(node.blobs.GetCount(), c.living) << c.what;
  }
}

TEST_F(ParticlePath, WithoutARenderThreadNoBreakTest) {
  for (int i = 0; i < 130; ++i) Particle(i, true);
  // The break is already requested, but Emit gets no thread to ask. The 130 particles pass the
  // counts 0, 63 and 126, where a thread would have been tested.
  thread.RequestBreak();
  ASSERT_EQ(Emit(nullptr), Emission::kDone);
  EXPECT_EQ(node.blobs.GetCount(), 130);
  EXPECT_EQ(thread.TestCount(), 0);
}

TEST_F(ParticlePath, FailingAppendsHoldTheCountAndTestBeforeEveryParticle) {
  // 63 positions fill their storage exactly: the next append must grow it.
  node.positions.Free();
  // With a block size of 63, the 63 positions added below leave no room, so the first append
  // during the emission needs memory.
  node.positions.SetBlockSize(63);
  for (int i = 0; i < 63; ++i) node.positions.Append(LVector());
  for (int i = 0; i < 4; ++i) Particle(i, true);
  host::FailAllAllocations(true);
  ASSERT_EQ(Emit(&thread), Emission::kDone);
  host::ResetAllocationFaults();
  // Since no append succeeds, the count stays at 63, a multiple of 63, and the test is repeated
  // for each of the 4 particles. The emission still ends with kDone.
  EXPECT_EQ(thread.TestCount(), 4);
  EXPECT_EQ(node.positions.GetCount(), 63);
  EXPECT_EQ(node.blobs.GetCount(), 0);
  const host::ParticleQueries& q = master->Queries();
  EXPECT_EQ(q.position, 4);
  EXPECT_EQ(q.size, 0) << "no reads after a failed position append";
  EXPECT_EQ(q.age, 0);
}

TEST_F(ParticlePath, ABreakEndsThePathBeforeTheBlob) {
  for (int i = 0; i < 70; ++i) Particle(i, true);
  // The first test falls at count 0 and the second at count 63, before the 64th particle is
  // stored. So 63 positions remain, and the layer they belong to is still open.
  thread.BreakAtTest(2);  // at position count 63
  EXPECT_EQ(Emit(&thread), Emission::kUserBreak);
  EXPECT_EQ(node.positions.GetCount(), 63);
  EXPECT_EQ(node.layers.GetCount(), 1) << "no layer closed";
}

TEST_F(ParticlePath, MissingLibraryOrMasterSystemAddsNothingAndNoLayer) {
  Particle(0, true);
  struct Case {
    const char* what;
    bool library;
    int doc;  // 0: the scene's, 1: none, 2: a document without master, 3: a hook of another type
  } cases[] = {
      {"library missing", false, 0},
      {"no document", true, 1},
      {"no master system", true, 2},
      {"hook of another type under the id", true, 3},
  };
  for (const Case& c : cases) {
    // The library found by an earlier lookup is kept in TPOS. Without clearing it, the case with
    // the missing library would run on the kept pointer, and the lookup count below would not
    // rise.
    TPOS = nullptr;
    host::SetParticleLibrary(c.library);
    SceneBuilder other;
    if (c.doc == 3) HostOf(other.doc())->InsertSceneHook(new host::BaseSceneHook(5, PARTICLE_SYSTEM_ID));
    BaseDocument* doc = c.doc == 0 ? s.doc() : c.doc == 1 ? nullptr : other.doc();
    const Int64 lookups = host::LibraryLookups(PARTICLE_SYSTEM_ID);
    ASSERT_EQ(Emit(&thread, doc), Emission::kDone) << c.what;
    EXPECT_EQ(host::LibraryLookups(PARTICLE_SYSTEM_ID), lookups + 1) << c.what;
    EXPECT_EQ(node.blobs.GetCount(), 0) << c.what;
    // Unlike an empty group, which closes its layer, a missing library or master system leaves the
    // layers as they were.
    EXPECT_EQ(node.layers.GetCount(), 1) << c.what;
    EXPECT_EQ(master->Queries().prepare_group, 0) << c.what;
    EXPECT_EQ(thread.TestCount(), 0) << c.what;
  }
}

TEST_F(ParticlePath, LibraryIsAskedAgainUntilFoundThenKept) {
  Particle(0, true);
  TPOS = nullptr;
  host::SetParticleLibrary(false);
  const Int64 lookups = host::LibraryLookups(PARTICLE_SYSTEM_ID);
  Emit();
  Emit();
  // A failed lookup is not remembered: two emissions without the library make two lookups. The
  // third emission finds it and the fourth uses the kept pointer, which gives 3 lookups in all and
  // the 2 blobs checked at the end.
  EXPECT_EQ(host::LibraryLookups(PARTICLE_SYSTEM_ID), lookups + 2);
  EXPECT_EQ(TPOS, nullptr);
  host::SetParticleLibrary(true);
  Emit();
  EXPECT_NE(TPOS, nullptr);
  Emit();
  EXPECT_EQ(host::LibraryLookups(PARTICLE_SYSTEM_ID), lookups + 3);
  EXPECT_EQ(node.blobs.GetCount(), 2);
}

// The whole render: a listed group goes to the particle path with the
// render's document, and its break ends the render.
class ParticleRender : public ::testing::Test {
 protected:
  ParticleRender() { effect.element.SetDocument(HostOf(s.doc())); }

  SolidSplineData* Node() const { return static_cast<SolidSplineData*>(effect.data); }
  // Runs the opening render call on the effect's node with the scene's document and returns its
  // result. A null thread means a render without break tests.
  LONG Open(host::BaseThread* t) {
    VideoPostStruct vps;
    vps.vp = VIDEOPOSTCALL_RENDER;
    vps.open = 1;
    vps.thread = host::Interface(t);
    vps.doc = s.doc();
    return Node()->Execute(effect.node(), &vps);
  }
  void List(const std::vector<std::pair<BaseList2D*, LONG>>& entries) {
    SceneBuilder::SetObjectList(effect.node(), VPSPLINES_OBJECTS, entries);
  }
  // The groups of a document share one master system, so tests give each group its own range of
  // ids. The id is also the x position, which shows in a blob which particle it came from.
  BaseObject* Group(Int32 first_id, int living) {
    BaseObject* g = s.Add(OBJECT_PARTICLE_GROUP);
    host::ParticleMasterSystem* m = host::ParticleMasterSystem::Of(HostOf(s.doc()));
    for (int i = 0; i < living; ++i) {
      host::ParticleState st;
      st.position = LVector(Real(first_id + i), 0, 0);
      m->SetParticle(first_id + i, st);
      testing_support::ParticleGroupOf(g)->AddParticle(first_id + i);
    }
    return g;
  }

  SceneBuilder s;
  testing_support::EffectNode effect;
};

TEST_F(ParticleRender, ListedGroupsGlowWithTheirOwnColourAndLayers) {
  BaseObject* a = Group(0, 2);
  a->GetDataInstance()->SetVector(PARTICLE_GROUP_COLOR, LVector(0.5, 0.25, 1));
  BaseObject* null = s.Add(OBJECT_NULL);
  BaseObject* b = Group(10, 1);
  // The list order gives the blob order: 0 and 1 from a, 2 from the null, 3 from b. Group a closes
  // the first layer, and b closes the second, which the null's blob already went into.
  List({{a, 3}, {null, 1}, {b, 1}});
  ASSERT_EQ(Open(nullptr), RAY_OK);
  ASSERT_EQ(Node()->blobs.GetCount(), 4);
  EXPECT_EQ(Node()->blobs[0].color, LVector(0.5, 0.25, 1));
  EXPECT_EQ(Node()->positions[Node()->blobs[3].position], LVector(10, 0, 0));
  // The null's blob shares the second group's layer.
  ASSERT_EQ(Node()->layers.GetCount(), 3);
  EXPECT_EQ(Node()->layers[0].indices.GetCount(), 2);
  EXPECT_EQ(Node()->layers[1].indices.GetCount(), 2);
  EXPECT_EQ(Node()->layers[2].indices.GetCount(), 0);
}

TEST_F(ParticleRender, TheParticleTestLeavesTheOtherPathsCounterAlone) {
  // The particles test once, at position count 0; had they moved the
  // counter, the 62 points after them would reach its 63rd unit.
  BaseObject* g = Group(0, 5);
  BaseObject* points = s.Add(OBJECT_POINT);
  static_cast<PointObject*>(points)->ResizePoints(62);
  List({{g, 1}, {points, 1}});
  host::BaseThread t;
  ASSERT_EQ(Open(&t), RAY_OK);
  // The polygon and point paths' counter must still be at 0 when the points start: 62 units do not
  // reach a test, but 1 + 62 = 63 would make a second one.
  EXPECT_EQ(t.TestCount(), 1);

  t.BreakAtTest(1);
  // A break inside the particle path ends the whole render and leaves an empty store, without even
  // the open layer.
  EXPECT_EQ(Open(&t), RAY_USERBREAK);
  EXPECT_EQ(Node()->blobs.GetCount(), 0);
  EXPECT_EQ(Node()->layers.GetCount(), 0);
}

}  // namespace

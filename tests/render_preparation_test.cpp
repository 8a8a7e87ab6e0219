// Render preparation: the object lists, the first layer, how entries share
// layers, the break check, the noise set-up and freeing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "c4d_noise.h"
#include "description/vpsplines.h"
#include "host_memory.h"
#include "host_noise.h"
#include "shader/blobs/render_preparation.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/prepared_effect.h"
#include "support/scene_builder.h"

namespace {

using testing_support::Layering;
using testing_support::PreparedEffect;
using testing_support::SceneBuilder;

// An effect node in a document, rendered the way the host opens renders.
class RenderPreparation : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the effect is torn down with no failure armed, and
  // the next test starts without one.
  ~RenderPreparation() override {
    host::ResetAllocationFaults();
    host::FailNoiseAlloc(false);
    host::FailNoiseInitFbm(false);
  }

  void List(std::initializer_list<BaseList2D*> elements) { fx.List(elements); }
  BaseContainer& Params() { return fx.params(); }
  LONG Open(host::BaseThread* with_thread = nullptr) { return fx.Open(with_thread); }
  // What the render's closing call does.
  void Close() { node->FreeRender(); }
  std::vector<std::vector<Int32>> Layers() const { return fx.Layers(); }
  LVector PositionOf(Int32 blob) const { return fx.PositionOf(blob); }

  PreparedEffect fx;
  SceneBuilder& s = fx.scene();
  SolidSplineData* node = &fx.node();
  host::BaseThread thread;
};

TEST_F(RenderPreparation, NothingListedLeavesNoLayerAndNoNoise) {
  EXPECT_EQ(Open(), RAY_OK);
  EXPECT_EQ(node->prepared, 1);
  EXPECT_EQ(node->layers.GetCount(), 0);
  EXPECT_EQ(node->noise, nullptr);
  EXPECT_EQ(node->noise_type, 0) << "the parameter's value, not NOISE_UNAVAILABLE";

  BaseObject* off = SceneBuilder::Disabled(s.Add(OBJECT_NULL));
  List({off});
  EXPECT_EQ(Open(), RAY_OK);
  EXPECT_EQ(node->layers.GetCount(), 0);
  EXPECT_EQ(node->noise, nullptr);
}

TEST_F(RenderPreparation, SourcesThatDrawNothingStillGetTheFirstLayerAndNoise) {
  // A spline object reaches the source list but only its segments are drawn.
  List({s.Add(OBJECT_SPLINE)});
  EXPECT_EQ(Open(), RAY_OK);
  // One empty layer, not none as in the test above: the object got as far as the source list,
  // which is enough for the first layer and the noise.
  EXPECT_EQ(Layers(), (Layering{{}}));
  EXPECT_NE(node->noise, nullptr);
  EXPECT_EQ(node->noise_type, 0);
}

TEST_F(RenderPreparation, NullsAndSpheresShareTheLayerOfTheNextClosingEntry) {
  BaseObject* n1 = SceneBuilder::At(s.Add(OBJECT_NULL), 1, 0, 0);
  BaseObject* sphere = SceneBuilder::At(s.Add(OBJECT_SPHERE), 2, 0, 0);
  sphere->GetDataInstance()->SetBool(SPHERE_RENDER_PERFECT, true);
  sphere->GetDataInstance()->SetReal(SPHERE_RADIUS, 3.0);
  BaseObject* points = SceneBuilder::Points(s.Add(OBJECT_POINT), {{10, 0, 0}, {11, 0, 0}});
  BaseObject* n2 = SceneBuilder::At(s.Add(OBJECT_NULL), 5, 0, 0);
  List({n1, sphere, points, n2});
  ASSERT_EQ(Open(), RAY_OK);
  // Blobs are numbered in list order. The null is 0 and the sphere 1, both still in the open layer
  // when the two points add 2 and 3 and close it; the last null then goes alone into the next
  // layer as 4.
  EXPECT_EQ(Layers(), (Layering{{0, 1, 2, 3}, {4}}));
  EXPECT_EQ(PositionOf(1), LVector(2, 0, 0));
  // Sizes are stored squared: the sphere brings its own radius, 3 * 3 = 9, while the null takes
  // the default, 7 * 7 = 49.
  EXPECT_EQ(node->blobs[1].size_sq, 9.0);
  EXPECT_EQ(node->blobs[0].size_sq, 49.0) << "k0 is the default size 7";
  EXPECT_EQ(PositionOf(3), LVector(11, 0, 0));
}

TEST_F(RenderPreparation, APointSelectionWithoutSelectedPointsStillClosesItsLayer) {
  // Two objects: the cache walk records an object once, for its first entry.
  BaseObject* a = SceneBuilder::Points(s.Add(OBJECT_POINT), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  BaseObject* b = SceneBuilder::Points(s.Add(OBJECT_POINT), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  SelectionTag* none = SceneBuilder::Selection(a, TAG_POINT_SELECTION, {});
  SelectionTag* second = SceneBuilder::Selection(b, TAG_POINT_SELECTION, {1});
  List({none, second});
  ASSERT_EQ(Open(), RAY_OK);
  // The empty selection closes the first layer with nothing in it, the second puts its one
  // selected point in layer two and closes that, and the third is the layer left open.
  ASSERT_EQ(Layers(), (Layering{{}, {0}, {}}));
  EXPECT_EQ(PositionOf(0), LVector(1, 0, 0));
}

TEST_F(RenderPreparation, BreakTestRunsEvery63rdUnitOnlyWithARenderThread) {
  struct Case {
    int points;
    Int64 tests;
  };
  for (Case c : {Case{62, 0}, Case{63, 1}, Case{125, 1}, Case{126, 2}}) {
    PreparedEffect effect;
    BaseObject* op = effect.scene().Add(OBJECT_POINT);
    static_cast<PointObject*>(op)->ResizePoints(c.points);
    effect.List({op});
    host::BaseThread t;
    EXPECT_EQ(effect.Open(&t), RAY_OK);
    EXPECT_EQ(t.TestCount(), c.tests) << c.points << " points";
    EXPECT_EQ(effect.Open(nullptr), RAY_OK);
    EXPECT_EQ(effect.node().blobs.GetCount(), c.points);
  }
}

// The break counter runs on for the whole render and wraps round as a
// 32-bit signed count: past 2^31 - 1 it goes on at -2^31, so that across
// that wrap (once in 2^32 units) the multiples of 63 come 4 units apart.
TEST(BreakCounter, WrapsRoundAsA32BitCount) {
  constexpr Int32 kMax = std::numeric_limits<Int32>::max();
  constexpr Int32 kMin = std::numeric_limits<Int32>::min();
  struct Case {
    const char* name;
    Int32 start;
    int units;
    std::vector<int> tests;  // the units (from 1) after which the break test runs
    Int32 last;
  } cases[] = {
      {"from 0, every 63rd unit", 0, 130, {63, 126}, 130},
      // 2^31 - 2 = 63 * 34087042, and -(2^31 - 2) is the next multiple.
      {"past 2^31 - 1 on to -2^31", kMax - 3, 70, {2, 6, 69}, kMin + 66},
      {"from -1 on to 0", -2, 70, {2, 65}, 68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BreakCounter counter(c.start);
    std::vector<int> tests;
    for (int unit = 1; unit <= c.units; ++unit) {
      if (counter.Count()) tests.push_back(unit);
    }
    EXPECT_EQ(tests, c.tests);
    EXPECT_EQ(counter.Value(), c.last);
  }
}

// The particle path takes the number of positions as a 32-bit signed int.
TEST(BreakCounter, LowInt32KeepsTheLow32Bits) {
  constexpr Int64 k2To32 = Int64(1) << 32;
  struct Case {
    const char* name;
    Int64 count;
    Int32 low;
  } cases[] = {
      {"zero", 0, 0},
      {"a small count", 63, 63},
      {"the largest int", (Int64(1) << 31) - 1, std::numeric_limits<Int32>::max()},
      {"2^31 reads as -2^31", Int64(1) << 31, std::numeric_limits<Int32>::min()},
      {"2^32 - 1 reads as -1", k2To32 - 1, -1},
      {"2^32 reads as 0", k2To32, 0},
      {"2^32 + 63 reads as 63", k2To32 + 63, 63},
  };
  for (const Case& c : cases) EXPECT_EQ(LowInt32(c.count), c.low) << c.name;
}

TEST_F(RenderPreparation, AUserBreakEndsWithEmptyRenderData) {
  BaseObject* op = s.Add(OBJECT_POINT);
  static_cast<PointObject*>(op)->ResizePoints(200);
  List({op});
  thread.BreakAtTest(2);  // the 126th point
  EXPECT_EQ(Open(&thread), RAY_USERBREAK);
  EXPECT_EQ(thread.TestCount(), 2);
  // Points before the break were already processed, so their blobs, positions and layers have to
  // be dropped; prepared stays 1, as after a normal open.
  EXPECT_EQ(node->blobs.GetCount(), 0);
  EXPECT_EQ(node->positions.GetCount(), 0);
  EXPECT_EQ(node->layers.GetCount(), 0);
  EXPECT_EQ(node->noise, nullptr);
  EXPECT_EQ(node->prepared, 1);
}

TEST_F(RenderPreparation, NoiseSetUp) {
  List({s.Add(OBJECT_NULL)});
  Params().SetLong(VPSPLINES_NOISE_TYPE, 2);
  ASSERT_EQ(Open(), RAY_OK);
  EXPECT_NE(node->noise, nullptr);
  EXPECT_EQ(node->noise_type, 2);

  Params().SetLong(VPSPLINES_NOISE_TYPE, NOISE_UNAVAILABLE);
  ASSERT_EQ(Open(), RAY_OK);
  EXPECT_EQ(node->noise, nullptr) << "the unavailable type makes no generator";
  EXPECT_EQ(node->noise_type, NOISE_UNAVAILABLE);

  Params().SetLong(VPSPLINES_NOISE_TYPE, 2);
  host::FailNoiseAlloc(true);
  ASSERT_EQ(Open(), RAY_OK);
  EXPECT_EQ(node->noise, nullptr);
  EXPECT_EQ(node->noise_type, NOISE_UNAVAILABLE);
  host::FailNoiseAlloc(false);

  host::FailNoiseInitFbm(true);
  ASSERT_EQ(Open(), RAY_OK);
  EXPECT_NE(node->noise, nullptr) << "the generator stays until the render closes";
  EXPECT_EQ(node->noise_type, NOISE_UNAVAILABLE);
  Close();
  EXPECT_EQ(node->noise, nullptr);
  EXPECT_EQ(node->noise_type, NOISE_UNAVAILABLE) << "kept until the next render";
}

TEST_F(RenderPreparation, FreeRenderTwiceAndTwoRendersInARow) {
  List({SceneBuilder::Points(s.Add(OBJECT_POINT), {{1, 2, 3}})});
  ASSERT_EQ(Open(), RAY_OK);
  ASSERT_EQ(Open(), RAY_OK);
  // Opening again without closing does not add to the old data: the point is blob 0 once, not 0
  // and 1.
  EXPECT_EQ(Layers(), (Layering{{0}, {}}));
  EXPECT_EQ(node->blobs.GetBlockSize(), 4096);
  EXPECT_EQ(node->layers.GetBlockSize(), 1024);
  Close();
  Close();
  node->FreeRender();
  EXPECT_EQ(node->layers.GetCount(), 0);
  EXPECT_EQ(node->blobs.GetBlockSize(), 4096);
}

// Fails each allocation of one render in turn: the answer is 0 or 1, and
// whatever was built refers only to what exists, with positions that belong
// to their blobs. A ray through it gets a colour and a transparency that are
// numbers, and where the store came out whole (a failed allocation that only
// costs speed, such as the laid-out visits), exactly those of the render
// without a fault.
TEST_F(RenderPreparation, EveryFailedAllocationLeavesAConsistentStore) {
  const std::vector<LVector> points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  BaseObject* op = SceneBuilder::Points(s.Add(OBJECT_POINT), {points[0], points[1], points[2]});
  List({SceneBuilder::At(s.Add(OBJECT_NULL), 9, 0, 0), op});
  // Passes every blob at about 30, where the field is far from saturating.
  Ray ray{{0, 30, -10}, {0, 0, 1}};
  auto shade = [&] {
    VolumeData vd;
    vd.ray = &ray;
    vd.dist = 1e6;
    node->CalcVolumetric(nullptr, &vd);
    return vd;
  };
  auto positions = [&] {
    std::vector<LVector> of_blobs;
    for (Int64 b = 0; b < node->blobs.GetCount(); ++b) of_blobs.push_back(PositionOf(Int32(b)));
    return of_blobs;
  };
  int64_t before = host::AllocationCount();
  ASSERT_EQ(Open(), RAY_OK);
  int64_t allocations = host::AllocationCount() - before;
  const VolumeData whole = shade();
  ASSERT_LT(whole.trans.x, 1.0) << "the ray sees the blobs";
  ASSERT_GT(whole.trans.x, 0.0) << "and each of them shows";
  const auto whole_layers = Layers();
  const std::vector<LVector> whole_positions = positions();
  Close();
  bool saw_no_memory = false;
  int whole_stores = 0;
  for (int64_t k = 0; k < allocations; ++k) {
    host::FailAllocationAfter(k);
    LONG r = Open();
    host::ResetAllocationFaults();
    ASSERT_TRUE(r == RAY_OK || r == RAY_NOMEM) << "allocation " << k;
    if (r == RAY_NOMEM) {
      saw_no_memory = true;
      EXPECT_EQ(node->layers.GetCount(), 0);
      continue;
    }
    std::set<Int32> seen;
    for (const auto& layer : Layers())
      for (Int32 b : layer) {
        ASSERT_LT(b, node->blobs.GetCount()) << "allocation " << k;
        ASSERT_LT(node->blobs[b].position, node->positions.GetCount());
        EXPECT_TRUE(seen.insert(b).second) << "a blob is in one layer at most";
        LVector p = PositionOf(b);
        EXPECT_TRUE(p == LVector(9, 0, 0) || p == points[0] || p == points[1] || p == points[2]);
      }
    const VolumeData vd = shade();
    for (int c = 0; c < 3; ++c) {
      EXPECT_TRUE(std::isfinite((&vd.col.x)[c])) << "allocation " << k << ": colour " << c;
      EXPECT_TRUE(std::isfinite((&vd.trans.x)[c])) << "allocation " << k << ": transparency " << c;
    }
    if (Layers() == whole_layers && positions() == whole_positions) {
      ++whole_stores;
      EXPECT_EQ(vd.col, whole.col) << "allocation " << k;
      EXPECT_EQ(vd.trans, whole.trans) << "allocation " << k;
    }
  }
  EXPECT_TRUE(saw_no_memory) << "the first layer's allocation answers out of memory";
  EXPECT_GT(whole_stores, 0) << "some failed allocation leaves the store whole";
}

}  // namespace

// The shading kernels against the walk over the layers: the same bits for
// every ray, on randomized stores, on every kernel this machine runs; and
// the laid-out visits' life in render preparation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "c4d.h"
#include "description/vpsplines.h"
#include "host_memory.h"
#include "host_table.h"
#include "shader/blobs/shading.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/gradients.h"
#include "support/host_view.h"
#include "support/linked_plugin.h"
#include "support/scene_builder.h"

namespace {

using testing_support::SceneBuilder;

uint64_t Bits(Real v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return state_ >> 11;
  }
  Real Uniform(Real lo, Real hi) { return lo + (hi - lo) * (Real(Next()) / Real(1ull << 53)); }
  int Below(int n) { return int(Next() % uint64_t(n)); }
  bool Chance(Real p) { return Uniform(0.0, 1.0) < p; }
  template <typename T>
  T Pick(const std::vector<T>& from) {
    return from[size_t(Below(int(from.size())))];
  }
  LVector Point(Real half) { return LVector(Uniform(-half, half), Uniform(-half, half), Uniform(-half, half)); }

 private:
  uint64_t state_;
};

// Ray-type words around every value the visibility tests look at.
// 0x1000 is a bit no rule tests.
const std::vector<Int32> kRayTypes = {0,
                                      RAYTYPE_CAMERA,
                                      RAYTYPE_CAMERA | RAYTYPE_REFLECTION,
                                      RAYTYPE_REFLECTION,
                                      RAYTYPE_TRANSPARENCY,
                                      RAYTYPE_REFLECTION | RAYTYPE_TRANSPARENCY,
                                      RAYTYPE_REFRACTION,
                                      RAYTYPE_GI,
                                      RAYTYPE_AO,
                                      RAYTYPE_AO | RAYTYPE_GI | RAYTYPE_REFRACTION,
                                      0x1000,
                                      0x7fffffff};
const std::vector<Int32> kExcludeMasks = {RAYTYPE_REFRACTION,
                                          RAYTYPE_GI,
                                          RAYTYPE_AO,
                                          RAYTYPE_REFLECTION | RAYTYPE_TRANSPARENCY,
                                          0x1000,
                                          RAYTYPE_AO | RAYTYPE_GI | RAYTYPE_REFRACTION,
                                          -1};

struct Ray3 {
  LVector origin, direction;
};

std::string KernelName(ShadingKernel kernel) {
  switch (kernel) {
    case ShadingKernel::kAvx2: return "Avx2";
    case ShadingKernel::kAvx512: return "Avx512";
    case ShadingKernel::kBaseline: break;
  }
  return "Baseline";
}

}  // namespace

void PrintTo(ShadingKernel kernel, std::ostream* os) { *os << KernelName(kernel); }

namespace {

class ShadingKernels : public ::testing::TestWithParam<ShadingKernel> {
 protected:
  void SetUp() override {
    if (!ShadingKernelSupported(GetParam())) GTEST_SKIP() << "this machine cannot run the kernel";
    node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
    ASSERT_NE(node, nullptr);
    node->prepared = 1;
    generator = C4DNoise::Alloc(100);
    ASSERT_NE(generator, nullptr);
    ASSERT_TRUE(generator->InitFbm(8, Real(SReal(2.1)), 0.5));
    gradient = testing_support::PreparedGradient(
        {testing_support::Knot(LVector(0.0, 0.2, 0.1), 0.0), testing_support::Knot(LVector(0.9, 1.0, 0.4), 1.0)},
        node->init_render_struct);
    ASSERT_NE(gradient, nullptr);
  }
  void TearDown() override {
    // The node's noise is the test's generator.
    if (node) node->noise = nullptr;
    delete node;
    C4DNoise::Free(generator);
    Gradient::Free(gradient);
  }

  // A store as render preparation could leave it, and worse: layers of any
  // length (empty ones too), indices in any order and repeated, positions
  // that no blob refers to, and blobs on the axis rays, behind their origins
  // and exactly at the smallest distance along them.
  void RandomStore(Random& rng, const std::vector<Ray3>& axis_rays) {
    const int blob_count = rng.Pick(std::vector<int>{1, 2, 3, 5, 7, 9, 13, 31, 64, 150, 333});
    for (int i = 0; i < blob_count; ++i) {
      if (rng.Chance(0.1)) {
        ASSERT_TRUE(node->positions.Append(rng.Point(5.0)));
      }
      LVector q = rng.Point(20.0);
      if (!axis_rays.empty() && rng.Chance(0.25)) {
        const Ray3& r = rng.Pick(axis_rays);
        const Real along = rng.Pick(std::vector<Real>{-3.0, 0.0, kMinAlongRay, 0.002, 1.0, rng.Uniform(0.0, 30.0)});
        q = r.origin + r.direction * along;
      }
      Blob b{};
      // A size of 0 is a zero denominator, on the ray 0 / 0; a negative one
      // (no emission path makes it) turns a blob on the ray into a quotient
      // of -0.
      b.size_sq = rng.Chance(0.05) ? 0.0 : rng.Chance(0.05) ? -rng.Uniform(1e-3, 4.0) : rng.Uniform(1e-3, 40.0);
      b.color = LVector(rng.Uniform(1e-8, 2.0), rng.Uniform(1e-8, 2.0), rng.Uniform(1e-8, 2.0));
      b.position = Int32(node->positions.GetCount());
      b.exclude_mask = rng.Chance(0.3) ? rng.Pick(kExcludeMasks) : 0;
      b.visible_a = !rng.Chance(0.15);
      b.visible_b = rng.Chance(0.15) ? 0 : rng.Below(3) + 1;
      b.visible_c = !rng.Chance(0.15);
      ASSERT_TRUE(node->positions.Append(q));
      ASSERT_TRUE(node->blobs.Append(b));
    }
    const int layer_count = rng.Below(12) + 1;
    for (int l = 0; l < layer_count; ++l) {
      ASSERT_TRUE(AppendEmptyLayer(node->layers));
      const int entries = rng.Chance(0.2) ? 0 : rng.Below(45);
      for (int e = 0; e < entries; ++e) {
        const int index = rng.Chance(0.7) ? (e * 7 + l) % blob_count : rng.Below(blob_count);
        ASSERT_TRUE(node->layers[l].indices.Append(index));
      }
    }
  }

  void RandomSettings(Random& rng) {
    node->stride = rng.Below(5) + 1;
    node->power = rng.Uniform(0.2, 4.0);
    node->brightness = rng.Pick(std::vector<Real>{1.0, 2.0, 0.5, -1.0, rng.Uniform(0.1, 3.0)});
    node->strength = rng.Pick(std::vector<Real>{1.0, 0.01, -0.5, rng.Uniform(0.0, 2.0)});
    node->gradient_mix = rng.Pick(std::vector<Real>{0.0, 1.0, rng.Uniform(0.0, 1.0)});
    node->function_data.intensity_gradient = rng.Chance(0.7) ? gradient : nullptr;
    node->noise_type = rng.Pick(std::vector<Int32>{0, NOISE_UNAVAILABLE, 1, 2, 3, 2});
    node->noise = node->noise_type == NOISE_UNAVAILABLE && rng.Chance(0.5) ? nullptr : generator;
    node->noise_radius_sq = rng.Pick(std::vector<Real>{0.0, 4.0, 50.0, 1e6});
    node->noise_frequency = rng.Uniform(0.0, 0.3);
    node->noise_axis_frequency = LVector(rng.Uniform(0.0, 1.0), rng.Uniform(0.0, 1.0), rng.Uniform(0.0, 1.0));
    node->noise_time = rng.Uniform(0.0, 2.0);
    node->noise_octaves = rng.Uniform(1.0, 6.0);
    node->noise_detail = rng.Uniform(0.0, 1.0);
  }

  VolumeData RandomRay(Random& rng, const std::vector<Ray3>& axis_rays, Ray& ray) {
    if (!axis_rays.empty() && rng.Chance(0.3)) {
      const Ray3& r = rng.Pick(axis_rays);
      ray = Ray{r.origin, r.direction};
    } else {
      const LVector d = rng.Point(1.0);
      // Not always of unit length: the walk does not normalise.
      ray = Ray{rng.Point(30.0), rng.Chance(0.8) ? d / Len(d) : d};
    }
    VolumeData vd;
    vd.ray = &ray;
    vd.raytype = rng.Chance(0.5) ? 0 : rng.Pick(kRayTypes);
    vd.hit = rng.Chance(0.5);
    vd.hit_point = rng.Point(25.0);
    vd.dist = vd.hit ? Len(vd.hit_point - ray.p) : rng.Pick(std::vector<Real>{1e5, 300.0, rng.Uniform(0.0, 500.0)});
    vd.col = LVector(0.3, 0.3, 0.3);
    return vd;
  }

  SolidSplineData* node = nullptr;
  C4DNoise* generator = nullptr;
  Gradient* gradient = nullptr;
};

// Rays along the axes from origins at 0 on their axis, so that blobs lie
// exactly on them (D = 0) or exactly at the smallest distance along them.
std::vector<Ray3> AxisRays(Random& rng) {
  std::vector<Ray3> rays;
  const LVector p = rng.Point(10.0);
  rays.push_back(Ray3{LVector(0.0, p.y, p.z), LVector(1, 0, 0)});
  rays.push_back(Ray3{LVector(p.x, 0.0, p.z), LVector(0, -1, 0)});
  rays.push_back(Ray3{LVector(p.x, p.y, 0.0), LVector(0, 0, 1)});
  return rays;
}

TEST_P(ShadingKernels, SumTheSameBitsAsTheWalkOverTheLayers) {
  int noisy_rays = 0, lit_rays = 0, rays = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    Random rng(seed);
    const std::vector<Ray3> axis_rays = AxisRays(rng);
    node->layers.Free();
    node->blobs.Free();
    node->positions.Free();
    RandomStore(rng, axis_rays);
    RandomSettings(rng);
    ASSERT_TRUE(node->visits.Build(node->layers, node->blobs, node->positions, node->stride) ||
                node->visits.count == 0);
    node->visits.kernel = GetParam();

    for (int i = 0; i < 40; ++i, ++rays) {
      Ray ray;
      VolumeData vd = RandomRay(rng, axis_rays, ray);
      const VisitRay walk = ShadingRay(*node, vd);
      const VisitSums expected = WalkLayers(*node, walk);
      const VisitSums got = node->visits.Ready() ? SumVisits(node->visits, walk) : expected;
      SCOPED_TRACE("seed " + std::to_string(seed) + " ray " + std::to_string(i));
      // Every setting and blob is a finite number, and a zero denominator
      // adds nothing, so no sum is a NaN.
      ASSERT_FALSE(std::isnan(expected.intensity)) << "the walk";
      ASSERT_EQ(Bits(got.intensity), Bits(expected.intensity)) << got.intensity << " vs " << expected.intensity;
      ASSERT_EQ(Bits(got.color.x), Bits(expected.color.x));
      ASSERT_EQ(Bits(got.color.y), Bits(expected.color.y));
      ASSERT_EQ(Bits(got.color.z), Bits(expected.color.z));

      VolumeData literal = vd;
      node->ShadeLiteral(&literal);
      node->CalcVolumetric(nullptr, &vd);
      for (int k = 0; k < 3; ++k) {
        const Real* a = &vd.col.x;
        const Real* b = &literal.col.x;
        ASSERT_EQ(Bits(a[k]), Bits(b[k])) << "colour " << k;
        ASSERT_EQ(Bits((&vd.trans.x)[k]), Bits((&literal.trans.x)[k])) << "transparency " << k;
      }
      lit_rays += expected.intensity != 0.0;
      noisy_rays += walk.noise.generator != nullptr && expected.intensity != 0.0;
    }
  }
  // The comparisons are not of empty sums, and noise takes part.
  EXPECT_GT(lit_rays, rays / 2);
  EXPECT_GT(noisy_rays, rays / 10);
}

// The walk over the layers finds every blob skipped by the visibility, with
// the ray-type words around each test; the kernels find the same.
TEST_P(ShadingKernels, SkipBlobsByEveryVisibilityRule) {
  Random rng(7);
  for (Int32 mask : {0, RAYTYPE_REFRACTION, RAYTYPE_GI, RAYTYPE_AO, RAYTYPE_REFLECTION | RAYTYPE_TRANSPARENCY, 0x1000,
                     RAYTYPE_AO | RAYTYPE_GI | RAYTYPE_REFRACTION})
    for (Int32 a = 0; a <= 1; ++a)
      for (Int32 b = 0; b <= 1; ++b)
        for (Int32 c = 0; c <= 1; ++c) {
          ASSERT_TRUE(node->positions.Append(LVector(5.0, rng.Uniform(0.5, 3.0), 0.0)));
          ASSERT_TRUE(node->blobs.Append(
              Blob{1.0, LVector(1.0, 1.0, 1.0), Int32(node->positions.GetCount() - 1), mask, a, b, c}));
        }
  ASSERT_TRUE(AppendEmptyLayer(node->layers));
  for (Int32 i = 0; i < Int32(node->blobs.GetCount()); ++i) ASSERT_TRUE(node->layers[0].indices.Append(i));
  node->strength = 1.0;
  node->brightness = 1.0;
  node->noise_type = 0;
  ASSERT_TRUE(node->visits.Build(node->layers, node->blobs, node->positions, 1));
  node->visits.kernel = GetParam();
  for (Int32 t : kRayTypes) {
    Ray ray{LVector(0, 0, 0), LVector(1, 0, 0)};
    VolumeData vd;
    vd.ray = &ray;
    vd.raytype = t;
    vd.dist = 1e5;
    const VisitRay walk = ShadingRay(*node, vd);
    EXPECT_EQ(Bits(SumVisits(node->visits, walk).intensity), Bits(WalkLayers(*node, walk).intensity))
        << "ray type " << t;
  }
}

// Blobs of size 0 on the ray and beside it, among others in more than one
// step of every kernel: with or without noise they add nothing, so the sums
// are those of the store without them.
TEST_P(ShadingKernels, BlobsOfSizeZeroAddNothing) {
  const Real ys[] = {0.0, 0.5, 0.0, 2.0, 1.0, 0.0, 3.0, 0.25, 0.0, 1.5, 0.75};
  for (Real y : ys) {
    ASSERT_TRUE(node->positions.Append(LVector(4.0 + y, y, 0.0)));
    const Real size_sq = (y == 0.0 || y == 1.0) ? 0.0 : 1.0 + y;
    ASSERT_TRUE(
        node->blobs.Append(Blob{size_sq, LVector(1.0, 0.5, 0.25), Int32(node->positions.GetCount() - 1), 0, 1, 1, 1}));
  }
  node->strength = 1.0;
  node->brightness = 1.0;
  node->noise_frequency = 0.1;
  node->noise_axis_frequency = LVector(0.3, 0.7, 1.1);
  node->noise_octaves = 3.0;
  Ray ray{LVector(0, 0, 0), LVector(1, 0, 0)};
  VolumeData vd;
  vd.ray = &ray;
  vd.dist = 1e5;
  // The sums with every blob in the layer, then with only those of a size.
  auto sums = [&](bool with_size_zero) {
    node->layers.Free();
    EXPECT_TRUE(AppendEmptyLayer(node->layers));
    for (Int32 i = 0; i < Int32(node->blobs.GetCount()); ++i) {
      if (with_size_zero || node->blobs[i].size_sq != 0.0) {
        EXPECT_TRUE(node->layers[0].indices.Append(i));
      }
    }
    EXPECT_TRUE(node->visits.Build(node->layers, node->blobs, node->positions, 1));
    node->visits.kernel = GetParam();
    const VisitRay walk = ShadingRay(*node, vd);
    const VisitSums fast = SumVisits(node->visits, walk);
    const VisitSums literal = WalkLayers(*node, walk);
    EXPECT_EQ(Bits(fast.intensity), Bits(literal.intensity)) << "the kernel and the walk";
    return fast;
  };
  for (Int32 noise_type : {0, 2}) {
    SCOPED_TRACE(noise_type ? "with noise" : "without noise");
    node->noise_type = noise_type;
    node->noise = noise_type ? generator : nullptr;
    node->noise_radius_sq = 1e6;
    const VisitSums with_zero = sums(true);
    const VisitSums without = sums(false);
    EXPECT_GT(without.intensity, 0.0);
    EXPECT_EQ(Bits(with_zero.intensity), Bits(without.intensity)) << with_zero.intensity << " vs " << without.intensity;
    EXPECT_EQ(Bits(with_zero.color.x), Bits(without.color.x));
    EXPECT_EQ(Bits(with_zero.color.z), Bits(without.color.z));
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, ShadingKernels,
                         ::testing::Values(ShadingKernel::kBaseline, ShadingKernel::kAvx2, ShadingKernel::kAvx512),
                         [](const ::testing::TestParamInfo<ShadingKernel>& info) { return KernelName(info.param); });

TEST(ShadingVisits, LayOutTheVisitsOfTheLayersAndTheStride) {
  GeDynamicArray<Blob> blobs;
  GeDynamicArray<LVector> positions;
  GeDynamicArray<BlobLayer> layers;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(positions.Append(LVector(i, 10 + i, 20 + i)));
    ASSERT_TRUE(blobs.Append(Blob{Real(i), LVector(i, i, i), 5 - i, 0, 1, 1, 1}));
  }
  // Layers [0 1 2 3 4], [], [5]: with stride 2 the walk takes 0, 2, 4, 5.
  for (int l = 0; l < 3; ++l) ASSERT_TRUE(AppendEmptyLayer(layers));
  for (Int32 i = 0; i < 5; ++i) ASSERT_TRUE(layers[0].indices.Append(i));
  ASSERT_TRUE(layers[2].indices.Append(5));

  ShadingVisits visits;
  ASSERT_TRUE(visits.Build(layers, blobs, positions, 2));
  EXPECT_EQ(visits.count, 4);
  EXPECT_EQ(visits.padded % kVisitBlock, 0);
  EXPECT_EQ(visits.stride, 2);
  const Int32 taken[] = {0, 2, 4, 5};
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(visits.Position(v).x, Real(5 - taken[v])) << "visit " << v << " is at its blob's position";
    EXPECT_EQ(visits.Position(v).y, Real(15 - taken[v]));
    EXPECT_EQ(visits.SizeSq(v), Real(taken[v]));
    // Blob 0 has size 0 and adds nothing: every ray skips it, as padding.
    EXPECT_EQ(visits.hide[v], taken[v] == 0 ? kPadding : 0) << "visit " << v;
  }
  for (Int64 v = visits.count; v < visits.padded; ++v) EXPECT_EQ(visits.hide[v], kPadding);
  visits.Free();
  EXPECT_FALSE(visits.Ready());

  // No visit at all lays out nothing.
  layers.Free();
  ASSERT_TRUE(AppendEmptyLayer(layers));
  EXPECT_FALSE(visits.Build(layers, blobs, positions, 1));
  EXPECT_FALSE(visits.Ready());

  ASSERT_TRUE(layers[0].indices.Append(0));
  host::FailAllocationAfter(0);
  EXPECT_FALSE(visits.Build(layers, blobs, positions, 1));
  host::ResetAllocationFaults();
  EXPECT_FALSE(visits.Ready());

  // A colour that is not a finite number is left to the walk over the
  // layers: a skipped lane's 0 times it would not be 0.
  ASSERT_TRUE(layers[0].indices.Append(1));
  blobs[1].color.y = std::numeric_limits<Real>::infinity();
  EXPECT_FALSE(visits.Build(layers, blobs, positions, 1));
  EXPECT_FALSE(visits.Ready());
  EXPECT_TRUE(visits.Build(layers, blobs, positions, 2)) << "the stride passes over that blob";
  visits.Free();
}

// The transparency of a ray along z through the blobs, shaded by the node's
// own choice (fast) and by the walk over the layers (literal).
struct Transparencies {
  LVector fast, literal;
};
Transparencies ShadeAlongZ(SolidSplineData& node) {
  Ray ray{LVector(0, 0, -10), LVector(0, 0, 1)};
  VolumeData fast, literal;
  fast.ray = literal.ray = &ray;
  fast.dist = literal.dist = 100;
  node.CalcVolumetric(nullptr, &fast);
  node.ShadeLiteral(&literal);
  return {fast.trans, literal.trans};
}

// The laid-out visits in a render: built at the end of preparation, used by
// shading only while they are the node's walk, freed with the render data.
class RenderVisits : public ::testing::Test {
 protected:
  RenderVisits() {
    element.SetDocument(s.doc());
    node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
    node->Init(element);
    BaseObject* points = SceneBuilder::Points(s.Add(OBJECT_POINT), {{0, 1, 5}, {0, -2, 7}, {1, 0, 9}});
    SceneBuilder::SetObjectList(element, VPSPLINES_OBJECTS,
                                {{SceneBuilder::At(s.Add(OBJECT_NULL), 0.5, 0.5, 3), 1}, {points, 1}});
  }
  ~RenderVisits() override {
    host::ResetAllocationFaults();
    delete node;
  }

  LONG Execute(LONG open) {
    VideoPostStruct vps;
    vps.vp = VIDEOPOSTCALL_RENDER;
    vps.open = open;
    vps.doc = s.doc();
    return node->Execute(element, &vps);
  }
  void ExpectShadingAsTheWalk() {
    const Transparencies t = ShadeAlongZ(*node);
    EXPECT_EQ(Bits(t.fast.x), Bits(t.literal.x));
    EXPECT_LT(t.literal.x, 1.0) << "the ray sees the blobs";
  }

  SceneBuilder s;
  testing_support::VideoPostElement element{ID_SOLIDSPLINES_VIDEOPOST};
  SolidSplineData* node = nullptr;
};

TEST_F(RenderVisits, AreBuiltAtTheEndOfPreparationAndFreedWithTheRenderData) {
  ASSERT_EQ(Execute(1), RAY_OK);
  ASSERT_TRUE(node->visits.Ready());
  EXPECT_EQ(node->visits.count, node->blobs.GetCount());
  ExpectShadingAsTheWalk();
  Execute(0);
  EXPECT_FALSE(node->visits.Ready());

  // A render left open: the node's destruction frees the visits too.
  const int64_t live = host::LiveAllocations();
  SolidSplineData* other = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  VideoPostStruct vps;
  vps.vp = VIDEOPOSTCALL_RENDER;
  vps.open = 1;
  vps.doc = s.doc();
  ASSERT_EQ(other->Execute(element, &vps), RAY_OK);
  ASSERT_TRUE(other->visits.Ready());
  delete other;
  EXPECT_EQ(host::LiveAllocations(), live);
}

TEST_F(RenderVisits, WithoutMemoryForThemPreparationStillSucceeds) {
  const int64_t before = host::AllocationCount();
  ASSERT_EQ(Execute(1), RAY_OK);
  const int64_t allocations = host::AllocationCount() - before;
  const Int64 blobs = node->blobs.GetCount();
  Execute(0);
  // The visits are the last block that preparation asks for.
  host::FailAllocationAfter(allocations - 1);
  EXPECT_EQ(Execute(1), RAY_OK);
  host::ResetAllocationFaults();
  EXPECT_FALSE(node->visits.Ready());
  EXPECT_EQ(node->blobs.GetCount(), blobs);
  ExpectShadingAsTheWalk();
}

TEST_F(RenderVisits, LaidOutWithAnotherStrideAreNotUsed) {
  ASSERT_EQ(Execute(1), RAY_OK);
  ASSERT_TRUE(node->visits.Ready());
  node->stride = 2;
  ExpectShadingAsTheWalk();
  ASSERT_TRUE(node->visits.Build(node->layers, node->blobs, node->positions, 2));
  node->stride = 1;
  ExpectShadingAsTheWalk();
}

// Hands the linked plug-in a table that holds only the gradient's colour,
// shades a ray through the blobs by the node's choice and by the walk, and
// quits: with 0 when the gradient was asked once per ray and the ray saw the
// blobs.
[[noreturn]] void ShadeWithOnlyTheGradient(SolidSplineData* node) {
  static int gradient_calls = 0;
  static C4D_HostTable only_the_gradient{};
  only_the_gradient.version = host::Table().version;
  only_the_gradient.size = host::Table().size;
  only_the_gradient.custom.gradient_eval = [](const C4D_CustomData* gradient, double pos) {
    ++gradient_calls;
    return host::Table().custom.gradient_eval(gradient, pos);
  };
  // The linked plug-in was handed the host's table and ended again, so
  // this initialisation is its first: it keeps this table.
  c4d_main(C4DPL_ACTION_INIT, &only_the_gradient, const_cast<char*>(LUMIVANE_MODULE_PATH), nullptr);
  const Transparencies t = ShadeAlongZ(*node);
  // Quit at once: the process's own clean-up would free through the
  // emptied table.
  std::_Exit(gradient_calls == 2 && t.literal.x < 1.0 ? 0 : 3);
}

// Shading reaches the host for one thing only, the intensity gradient's
// colour, once per ray after the visits are summed: the blob store, the
// laid-out visits and the noise are the plug-in's own. Shading therefore
// still runs when every other entry of the host's table is empty; a call
// through one would end the process instead of exiting cleanly.
TEST_F(RenderVisits, ShadingCallsTheHostOnlyForTheGradientsColour) {
  element->GetDataInstance()->SetLong(VPSPLINES_NOISE_TYPE, VPSPLINES_NOISE_TYPE_FBM);
  element->GetDataInstance()->SetReal(VPSPLINES_NOISE_RADIUS, 1e6);
  ASSERT_EQ(Execute(1), RAY_OK);
  ASSERT_TRUE(node->visits.Ready());
  ASSERT_NE(node->noise, nullptr);
  ASSERT_NE(node->function_data.intensity_gradient, nullptr);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ShadeWithOnlyTheGradient(node), ::testing::ExitedWithCode(0), "");
  Execute(0);
}

}  // namespace

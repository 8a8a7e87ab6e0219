// The per-ray volumetric shading, on blob stores built by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "c4d.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/gradients.h"
#include "support/run_together.h"

namespace {

struct BlobSpec {
  LVector position;
  Real size_sq = 1.0;
  LVector color{1.0, 1.0, 1.0};
  Int32 exclude_mask = 0;
  Int32 visible_a = 1;
  Int32 visible_b = 1;
  Int32 visible_c = 1;
};

struct RaySpec {
  LVector origin{0.0, 0.0, 0.0};
  LVector direction{1.0, 0.0, 0.0};
  Real dist = 1e6;
  Int32 hit = 0;
  LVector hit_point;
  Int32 raytype = 0;
};

// A ray that ends at the far distance `dist`, and one that hits `hit_point`.
RaySpec Miss(const LVector& origin, const LVector& direction, Real dist = 1e6) {
  RaySpec r;
  r.origin = origin;
  r.direction = direction;
  r.dist = dist;
  return r;
}
RaySpec Hit(const LVector& origin, const LVector& direction, Real dist, const LVector& hit_point) {
  RaySpec r = Miss(origin, direction, dist);
  r.hit = 1;
  r.hit_point = hit_point;
  return r;
}

struct Shaded {
  LVector col;
  LVector trans;
};

using Layers = std::vector<std::vector<BlobSpec>>;

// Parameterized cases are named by their `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// A prepared node whose parameters make the transparency read 1 - S: power,
// brightness and strength 1, no gradient mix, stride 1, noise off.
class Shading : public ::testing::Test {
 protected:
  void SetUp() override {
    node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
    ASSERT_NE(node, nullptr);
    node->prepared = 1;
    node->power = 1.0;
    node->brightness = 1.0;
    node->strength = 1.0;
    node->gradient_mix = 0.0;
    node->stride = 1;
    node->noise_type = 0;
  }

  void TearDown() override {
    delete node;
    Gradient::Free(gradient);
  }

  // Lays the blobs out as render preparation does: the first layer, then
  // every layer closed by appending the next, empty one. The store starts
  // with a blob that no layer refers to (a failed index append) and a
  // position that no blob refers to (a failed blob append), both beside the
  // rays: the orphan must never be visited, and a blob's index differs from
  // its position.
  void Store(const Layers& layers) {
    ASSERT_TRUE(node->positions.Append(LVector(5.0, 0.5, 0.0)));
    ASSERT_TRUE(node->blobs.Append(Blob{1.0, LVector(1.0, 1.0, 1.0), 0, 0, 1, 1, 1}));
    ASSERT_TRUE(node->positions.Append(LVector(5.0, 0.5, 0.0)));
    ASSERT_TRUE(AppendEmptyLayer(node->layers));
    for (const std::vector<BlobSpec>& layer : layers) {
      for (const BlobSpec& b : layer) {
        const Int32 position = Int32(node->positions.GetCount());
        ASSERT_TRUE(node->positions.Append(b.position));
        const Int32 index = Int32(node->blobs.GetCount());
        ASSERT_TRUE(node->blobs.Append(
            Blob{b.size_sq, b.color, position, b.exclude_mask, b.visible_a, b.visible_b, b.visible_c}));
        ASSERT_TRUE(node->layers[node->layers.GetCount() - 1].indices.Append(index));
      }
      ASSERT_TRUE(AppendEmptyLayer(node->layers));
    }
  }

  // An intensity gradient of one colour everywhere.
  void UseConstantGradient(const LVector& color) {
    gradient = Gradient::Alloc();
    ASSERT_NE(gradient, nullptr);
    GradientKnot knot;
    knot.col = color;
    ASSERT_GE(gradient->InsertKnot(knot), 0);
    ASSERT_TRUE(gradient->InitRender(node->init_render_struct));
    node->function_data.intensity_gradient = gradient;
  }

  // Shades by the node's own choice, or by the walk over the layers when
  // `literal`.
  Shaded Shade(const RaySpec& spec, LVector host_color = LVector(0.0, 0.0, 0.0), bool literal = false) const {
    Ray ray{spec.origin, spec.direction};
    VolumeData vd;
    vd.ray = &ray;
    vd.raytype = spec.raytype;
    vd.dist = spec.dist;
    vd.hit = spec.hit;
    vd.hit_point = spec.hit_point;
    vd.col = host_color;
    vd.trans = LVector(0.0, 0.0, 0.0);
    if (literal) {
      node->ShadeLiteral(&vd);
    } else {
      node->CalcVolumetric(nullptr, &vd);
    }
    return Shaded{vd.col, vd.trans};
  }

  SolidSplineData* node = nullptr;
  Gradient* gradient = nullptr;
};

// The ray along +x from the origin, far reaching, passes a blob at
// (5, y, 0) at perpendicular distance y.
BlobSpec Beside(Real y, Real size_sq, LVector color = LVector(1.0, 1.0, 1.0)) {
  return BlobSpec{LVector(5.0, y, 0.0), size_sq, color};
}

TEST_F(Shading, UnpreparedNodeOnlyClearsTheTransparency) {
  Store({{Beside(2.0, 2.0)}});
  node->prepared = 0;
  // Noise on without a generator: an unprepared node must not reach it.
  node->noise_type = 1;
  const Shaded s = Shade(RaySpec{}, LVector(0.25, 0.5, 0.75));
  EXPECT_EQ(s.trans, LVector(1.0, 1.0, 1.0));
  EXPECT_EQ(s.col, LVector(0.25, 0.5, 0.75));
}

// Each case shades one ray with power 1, so the transparency is 1 - S.
struct FieldCase {
  const char* name;
  Layers layers;
  RaySpec ray;
  Int32 stride;
  Real sum;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ShadingField : public Shading, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ShadingField, SumsTheBlobsItReaches) {
  const FieldCase& c = GetParam();
  Store(c.layers);
  node->stride = c.stride;
  const Shaded s = Shade(c.ray);
  EXPECT_DOUBLE_EQ(1.0 - s.trans.x, c.sum);
}

const RaySpec kAlongX{};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadingField,
    ::testing::Values(
        FieldCase{"PerpendicularWithinReach", {{Beside(2.0, 2.0)}}, kAlongX, 1, 0.5},
        // s = d.v = 2 and c = p + s v = (4, 0, 0), so D = 10 rather than 1.
        FieldCase{"DirectionIsNotNormalised",
                  {{BlobSpec{LVector(1.0, 1.0, 0.0), 5.0}}},
                  Miss(LVector(0, 0, 0), LVector(2.0, 0.0, 0.0)),
                  1,
                  0.5},
        FieldCase{"NearestPointAtOneThousandthIsSkipped", {{BlobSpec{LVector(0.001, 1.0, 0.0), 0.5}}}, kAlongX, 1, 0.0},
        FieldCase{
            "NearestPointJustBeyondOneThousandthCounts", {{BlobSpec{LVector(0.002, 1.0, 0.0), 0.5}}}, kAlongX, 1, 0.5},
        // Within reach (R = 4 >= |d|^2 = 2) but behind the origin; the hit
        // point beside it does not bring it back.
        FieldCase{"BehindTheOriginIsSkippedEvenNextToTheHit",
                  {{BlobSpec{LVector(-1.0, 1.0, 0.0), 0.125}}},
                  Hit(LVector(0, 0, 0), LVector(1, 0, 0), 2.0, LVector(-1.0, 1.5, 0.0)),
                  1,
                  0.0},
        // R = 1 < |d|^2 = 20: r = q - P = (3, 2, 0), D = 13.
        FieldCase{"BeyondReachWithHitMeasuresToTheHitPoint",
                  {{BlobSpec{LVector(4.0, 2.0, 0.0), 6.5}}},
                  Hit(LVector(0, 0, 0), LVector(1, 0, 0), 1.0, LVector(1.0, 0.0, 0.0)),
                  1,
                  0.5},
        // R = 4.2^2 = 17.64 >= 17: the closest point, D = 1.
        FieldCase{"WithHitTheReachIsTheSquaredDistance",
                  {{BlobSpec{LVector(2.0, 1.0, 0.0), 0.5}}},
                  Hit(LVector(-2, 0, 0), LVector(1, 0, 0), 4.2, LVector(2.2, 0.0, 0.0)),
                  1,
                  0.5},
        // R = 16 < 17: r = q - (0, 0, 0), D = 5.
        FieldCase{"BeyondReachWithoutHitMeasuresFromTheWorldOrigin",
                  {{BlobSpec{LVector(2.0, 1.0, 0.0), 2.5}}},
                  Miss(LVector(-2, 0, 0), LVector(1, 0, 0), 16.0),
                  1,
                  0.5},
        FieldCase{"WithoutHitTheReachIsTheDistanceItself",
                  {{BlobSpec{LVector(2.0, 1.0, 0.0), 0.5}}},
                  Miss(LVector(-2, 0, 0), LVector(1, 0, 0), 17.0),
                  1,
                  0.5},
        FieldCase{"BlobOnTheRayAddsNothing", {{Beside(0.0, 1.0), Beside(2.0, 2.0)}}, kAlongX, 1, 0.5},
        // A size of 0 is a zero denominator: nothing is added, on the ray
        // (where the quotient would be 0 / 0) or beside it.
        FieldCase{"SizeZeroOnTheRayAddsNothing", {{Beside(0.0, 0.0), Beside(2.0, 2.0)}}, kAlongX, 1, 0.5},
        FieldCase{"SizeZeroBesideTheRayAddsNothing", {{Beside(1.0, 0.0), Beside(2.0, 2.0)}}, kAlongX, 1, 0.5},
        // Bases 1/16, 1, 1/4: entries 0 and 2 count twice each.
        FieldCase{"StrideTwoTakesEntriesZeroAndTwice",
                  {{Beside(4.0, 1.0), Beside(1.0, 1.0), Beside(2.0, 1.0)}},
                  kAlongX,
                  2,
                  0.625},
        FieldCase{"StrideRestartsAtEveryLayer",
                  {{Beside(4.0, 1.0), Beside(1.0, 1.0), Beside(2.0, 1.0)}, {}, {Beside(8.0, 1.0)}},
                  kAlongX,
                  2,
                  0.65625},
        FieldCase{"StrideBeyondTheLayerTakesTheFirstWithWeightN",
                  {{Beside(4.0, 1.0), Beside(1.0, 1.0), Beside(2.0, 1.0)}},
                  kAlongX,
                  5,
                  0.3125}),
    CaseName<FieldCase>);

// One blob whose full contribution is 0.5, against the ray-type word.
struct VisibilityCase {
  const char* name;
  Int32 exclude_mask, visible_a, visible_b, visible_c;
  Int32 raytype;
  bool visible;
};

void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

class ShadingVisibility : public Shading, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(ShadingVisibility, TestsTheSwitchesAgainstTheRayType) {
  const VisibilityCase& c = GetParam();
  BlobSpec b = Beside(2.0, 2.0);
  b.exclude_mask = c.exclude_mask;
  b.visible_a = c.visible_a;
  b.visible_b = c.visible_b;
  b.visible_c = c.visible_c;
  Store({{b}});
  RaySpec ray;
  ray.raytype = c.raytype;
  EXPECT_EQ(Shade(ray).trans.x, c.visible ? 0.5 : 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadingVisibility,
    ::testing::Values(
        VisibilityCase{"DefaultsSeeEveryRay", 0, 1, 1, 1, RAYTYPE_AO | RAYTYPE_GI | RAYTYPE_CAMERA | 7, true},
        VisibilityCase{"HiddenWordSkipsSwitchA", 0, 0, 1, 1, RAYTYPE_CAMERA, false},
        VisibilityCase{"SwitchAComparesTheWholeWord", 0, 0, 1, 1, RAYTYPE_CAMERA | RAYTYPE_REFLECTION, true},
        VisibilityCase{"SwitchAIgnoresOtherWords", 0, 0, 1, 1, 0, true},
        VisibilityCase{"SwitchBTestsBitOne", 0, 1, 0, 1, RAYTYPE_CAMERA | RAYTYPE_REFLECTION, false},
        VisibilityCase{"SwitchBIgnoresBitTwo", 0, 1, 0, 1, RAYTYPE_TRANSPARENCY, true},
        VisibilityCase{"SwitchCTestsBitTwo", 0, 1, 1, 0, RAYTYPE_REFLECTION | RAYTYPE_TRANSPARENCY, false},
        VisibilityCase{"SwitchCIgnoresBitOne", 0, 1, 1, 0, RAYTYPE_REFLECTION, true},
        VisibilityCase{"MaskBitFour", RAYTYPE_REFRACTION, 1, 1, 1, RAYTYPE_REFRACTION, false},
        VisibilityCase{"MaskBit0x400", RAYTYPE_GI, 1, 1, 1, RAYTYPE_GI | RAYTYPE_REFRACTION, false},
        VisibilityCase{"MaskBit0x2000", RAYTYPE_AO, 1, 1, 1, RAYTYPE_AO, false},
        VisibilityCase{"MaskNeedsTheSameBit", RAYTYPE_REFRACTION, 1, 1, 1, RAYTYPE_AO | RAYTYPE_GI, true},
        VisibilityCase{"MaskBitsOneAndTwoAreNotTested", RAYTYPE_REFLECTION | RAYTYPE_TRANSPARENCY, 1, 1, 1,
                       RAYTYPE_REFLECTION | RAYTYPE_TRANSPARENCY, true},
        VisibilityCase{"MaskOtherBitsAreNotTested", 0x1000, 1, 1, 1, 0x1000, true},
        VisibilityCase{"NoMaskKeepsTheBlob", 0, 1, 1, 1, RAYTYPE_AO | RAYTYPE_GI | RAYTYPE_REFRACTION, true}),
    CaseName<VisibilityCase>);

// Intensity and colour from one blob (or none), with a constant intensity
// gradient g = (0.25, 0.5, 1) unless the case has none.
struct OutcomeCase {
  const char* name;
  std::vector<BlobSpec> blobs;
  Real power, brightness, strength, mix;
  bool with_gradient;
  LVector col;
  Real trans;
  Real tolerance;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class ShadingOutcome : public Shading, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ShadingOutcome, ShapesIntensityAndColour) {
  const OutcomeCase& c = GetParam();
  Store({c.blobs});
  node->power = c.power;
  node->brightness = c.brightness;
  node->strength = c.strength;
  node->gradient_mix = c.mix;
  if (c.with_gradient) UseConstantGradient(LVector(0.25, 0.5, 1.0));
  const Shaded s = Shade(kAlongX, LVector(0.3, 0.3, 0.3));
  EXPECT_NEAR(s.col.x, c.col.x, c.tolerance);
  EXPECT_NEAR(s.col.y, c.col.y, c.tolerance);
  EXPECT_NEAR(s.col.z, c.col.z, c.tolerance);
  EXPECT_NEAR(s.trans.x, c.trans, c.tolerance);
  EXPECT_EQ(s.trans.y, s.trans.x);
  EXPECT_EQ(s.trans.z, s.trans.x);
}

// The falloff 0.25 gives 25 - 24.99 * 0.93^2.
constexpr Real kDefaultPower = 3.3861489999999996;
const LVector kWhite(1.0, 1.0, 1.0);
const LVector kBlobColour(1.0, 0.5, 0.25);
const LVector kWarmColour(0.5, 1.0, 2.0);
// Within reach but behind the ray's origin.
const BlobSpec kBehind{LVector(-5.0, 2.0, 0.0), 2.0};

// Laid out by hand, in rows.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ShadingOutcome,
    ::testing::Values(
        // E = 196 / 49 inverted = 0.25, I = 0.25^power.
        OutcomeCase{"WorkedExampleWithTheDefaults", {Beside(14.0, 49.0, kWhite)}, kDefaultPower, 1, 1, 0, true,
                    LVector(0.0022870, 0.0022870, 0.0022870), 0.9908518, 1e-7},
        OutcomeCase{"NoBlobsPositivePowerIsBlackAndClear", {}, kDefaultPower, 1, 1, 1, true, LVector(0, 0, 0), 1.0, 0},
        OutcomeCase{"EveryBlobSkippedIsBlackAndClear", {kBehind}, kDefaultPower, 1, 1, 1, true, LVector(0, 0, 0),
                    1.0, 0},
        OutcomeCase{"NoBlobsPowerZeroGivesFullIntensity", {}, 0.0, 1, 1, 1, true, LVector(0.25, 0.5, 1.0), 0.0, 0},
        OutcomeCase{"NoBlobsNegativePowerGivesFullIntensity", {}, -2.0, 1, 1, 1, true, LVector(0.25, 0.5, 1.0), 0.0,
                    0},
        // S = 0.5 = I, K = 0.5 * (1, 0.5, 0.25).
        OutcomeCase{"MixZeroColoursFromTheBlobs", {Beside(2.0, 2.0, kBlobColour)}, 1, 1, 1, 0.0, true,
                    LVector(0.25, 0.125, 0.0625), 0.5, 0},
        OutcomeCase{"MixOneColoursFromTheGradient", {Beside(2.0, 2.0, kBlobColour)}, 1, 1, 1, 1.0, true,
                    LVector(0.125, 0.25, 0.5), 0.5, 0},
        // 0.5 I K + 0.25 I g, transparency 1 - 0.75 I.
        OutcomeCase{"MixHalfBlendsBoth", {Beside(2.0, 2.0, kBlobColour)}, 1, 1, 1, 0.5, true,
                    LVector(0.15625, 0.125, 0.15625), 0.625, 0},
        // Without an intensity gradient its colour is black.
        OutcomeCase{"MixOneWithoutGradientIsBlack", {Beside(2.0, 2.0, kBlobColour)}, 1, 1, 1, 1.0, false,
                    LVector(0, 0, 0), 0.5, 0},
        OutcomeCase{"BrightnessOneHasNoSecondExponent", {Beside(2.0, 1.0)}, 1, 1, 1, 0, false,
                    LVector(0.0625, 0.0625, 0.0625), 0.75, 0},
        // E = 0.5 / 4 * 2 = 0.25, then I = 0.25^(1/2).
        OutcomeCase{"BrightnessTwoTakesTheSquareRoot", {Beside(2.0, 1.0)}, 1, 2, 0.5, 0, false,
                    LVector(0.125, 0.125, 0.125), 0.5, 0},
        // E = -1 / 4 * -1 = 0.25, then I = 0.25^-1 = 4, unclamped; the colour
        // K I = (0.5, 1, 2) is clamped.
        OutcomeCase{"NegativeBrightnessLiftsIAboveOne", {Beside(2.0, 1.0, kWarmColour)}, 1, -1, -1, 0, false,
                    LVector(0.5, 1.0, 1.0), -3.0, 0}),
    CaseName<OutcomeCase>);
// clang-format on

// A blob passed at a perpendicular distance equal to its size adds exactly
// 1: with S = 1, I is 1 for any power and the colour is the blob's own, so
// any rounding away from 1 shows in the colour.
TEST_F(Shading, BlobAtItsOwnSizeAddsExactlyOne) {
  node->power = kDefaultPower;
  const LVector colour(0.125, 0.25, 0.5);
  for (Real size : {7.0, 0.1, 3.3, 1e-3, 1234.5678}) {
    SCOPED_TRACE("size " + std::to_string(size));
    node->layers.Free();
    node->blobs.Free();
    node->positions.Free();
    Store({{Beside(size, size * size, colour)}});
    RaySpec ray;
    ray.dist = 1e12;
    const Shaded s = Shade(ray);
    EXPECT_EQ(s.col, colour);
    EXPECT_EQ(s.trans.x, 0.0);
  }
}

// Noise from a real generator on one blob within reach. The noise point is
// c scaled per axis in the closest-point case and h (the hit point times the
// scalar frequency, or the origin without a hit) in the end-point case.
struct NoiseCase {
  const char* name;
  Int32 noise_type;
  RaySpec ray;
  BlobSpec blob;
  Real noise_radius_sq;
  Real noise_time;
  enum { kNone, kAt, kZero } noise;
  LVector noise_point;  // where the noise is sampled, for kAt
  Real D;               // the blob's squared distance before noise
};

void PrintTo(const NoiseCase& c, std::ostream* os) { *os << c.name; }

class ShadingNoise : public Shading, public ::testing::WithParamInterface<NoiseCase> {
 protected:
  // Keeps S well below 1, where the intensity would clamp.
  static constexpr Real kStrength = 0.01;

  void SetUp() override {
    Shading::SetUp();
    node->strength = kStrength;
    node->noise = C4DNoise::Alloc(100);
    ASSERT_NE(node->noise, nullptr);
    ASSERT_TRUE(node->noise->InitFbm(8, Real(SReal(2.1)), 0.5));
    node->noise_frequency = 0.05;
    node->noise_axis_frequency = LVector(0.3, 0.7, 1.1);
    node->noise_octaves = 3.0;
    node->noise_detail = 0.2;
  }
};

TEST_P(ShadingNoise, ScalesTheDistanceNearBlobs) {
  const NoiseCase& c = GetParam();
  Store({{c.blob}});
  node->noise_type = c.noise_type;
  node->noise_radius_sq = c.noise_radius_sq;
  node->noise_time = c.noise_time;
  const Real sum = 1.0 - Shade(c.ray).trans.x;
  // Reading S back from 1 - S costs a few digits.
  constexpr Real kTolerance = 1e-12;
  const Real unscaled = kStrength * c.blob.size_sq / c.D;
  switch (c.noise) {
    case NoiseCase::kNone: EXPECT_NEAR(sum, unscaled, kTolerance); break;
    case NoiseCase::kZero: EXPECT_EQ(sum, 0.0); break;
    case NoiseCase::kAt: {
      const Real n =
          node->noise->Noise(static_cast<NoiseType>(c.noise_type), 0, c.noise_point, c.noise_time, 3.0, 0, 0.0, 0.2, 0);
      ASSERT_NE(n, 1.0) << "the case needs a noise value that shows";
      const Real C = 1.0 - c.D / c.noise_radius_sq;
      EXPECT_NEAR(sum, kStrength * C * c.blob.size_sq / (c.D * n), kTolerance);
      break;
    }
  }
}

// The closest point of this ray to the blob is c = (5, 0.25, 0.1), D = 3.0625.
const RaySpec kOffsetRay = Miss(LVector(0.5, 0.25, 0.1), LVector(1, 0, 0));
const BlobSpec kNearBlob{LVector(5.0, 2.0, 0.1), 2.0};
const LVector kScaledClosest(5.0 * 0.3, 0.25 * 0.7, 0.1 * 1.1);
// Beyond reach of this ray (R = 1): r = q - P = (3, 1.5, -0.25).
const RaySpec kHitRay = Hit(LVector(0, 0, 0), LVector(1, 0, 0), 1.0, LVector(1.0, 0.5, 0.25));
const BlobSpec kFarBlob{LVector(4.0, 2.0, 0.0), 4.0};
const RaySpec kMissRay = Miss(LVector(0, 0, 0), LVector(1, 0, 0), 1.0);

// Laid out by hand, in rows.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ShadingNoise,
    ::testing::Values(
        NoiseCase{"TypeZeroMakesNoNoise", 0, kOffsetRay, kNearBlob, 1e6, 0.37, NoiseCase::kNone, {}, 3.0625},
        NoiseCase{"TypeUnavailableMakesNoNoise", NOISE_UNAVAILABLE, kOffsetRay, kNearBlob, 1e6, 0.37, NoiseCase::kNone, {}, 3.0625},
        NoiseCase{"ClosestPointScaledPerAxis", 2, kOffsetRay, kNearBlob, 1e6, 0.37, NoiseCase::kAt, kScaledClosest,
                  3.0625},
        NoiseCase{"JustInsideTheRadius", 1, kOffsetRay, kNearBlob, 3.0626, 0.37, NoiseCase::kAt, kScaledClosest,
                  3.0625},
        NoiseCase{"AtTheRadiusNoNoise", 1, kOffsetRay, kNearBlob, 3.0625, 0.37, NoiseCase::kNone, {}, 3.0625},
        NoiseCase{"EndPointWithHitAtTheScaledHitPoint", 3, kHitRay, kFarBlob, 1e6, 0.37, NoiseCase::kAt,
                  LVector(1.0 * 0.05, 0.5 * 0.05, 0.25 * 0.05), 11.3125},
        // Gradient noise vanishes on lattice points, so turbulence at the
        // origin is 0, and the zero quotient adds nothing.
        NoiseCase{"NoiseValueZeroAddsNothing", 3, kMissRay, kFarBlob, 1e6, 0.0, NoiseCase::kZero, {}, 20.0},
        // D = 0 is within the radius, so the noise weight is 1 and the
        // quotient would be 0 / 0.
        NoiseCase{"SizeZeroOnTheRayAddsNothing", 2, kAlongX, BlobSpec{LVector(5.0, 0.0, 0.0), 0.0}, 1e6, 0.37,
                  NoiseCase::kZero, {}, 0.0}),
    CaseName<NoiseCase>);
// clang-format on

// Many rays from 8 threads at once on one prepared node: every ray gets
// bit for bit what the walk over the layers gives it on one thread.
TEST_F(Shading, ConcurrentRaysMatchOneThread) {
  uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return Real(state >> 11) / Real(1ull << 53);
  };
  Layers layers(3);
  for (auto& layer : layers) {
    for (int i = 0; i < 120; ++i) {
      BlobSpec b;
      b.position = LVector(next() * 40.0 - 20.0, next() * 40.0 - 20.0, next() * 40.0 - 20.0);
      b.size_sq = 0.05 + next() * 4.0;
      b.color = LVector(next(), next(), next());
      b.visible_a = i % 7 != 0;
      b.exclude_mask = i % 11 == 0 ? 4 : 0;
      layer.push_back(b);
    }
  }
  Store(layers);
  node->power = kDefaultPower;
  node->gradient_mix = 0.5;
  node->stride = 2;
  node->noise = C4DNoise::Alloc(100);
  ASSERT_NE(node->noise, nullptr);
  ASSERT_TRUE(node->noise->InitFbm(8, Real(SReal(2.1)), 0.5));
  node->noise_type = 2;
  node->noise_radius_sq = 25.0;
  node->noise_frequency = 0.1;
  node->noise_axis_frequency = LVector(0.1, 0.2, 0.3);
  node->noise_octaves = 4.0;
  gradient = testing_support::PreparedGradient(
      {testing_support::Knot(LVector(0.1, 0.0, 0.3), 0.0), testing_support::Knot(LVector(1.0, 0.8, 0.2), 1.0)},
      node->init_render_struct);
  ASSERT_NE(gradient, nullptr);
  node->function_data.intensity_gradient = gradient;

  std::vector<RaySpec> rays(2000);
  for (size_t i = 0; i < rays.size(); ++i) {
    RaySpec& r = rays[i];
    r.origin = LVector(next() * 60.0 - 30.0, next() * 60.0 - 30.0, -40.0);
    const LVector target(next() * 20.0 - 10.0, next() * 20.0 - 10.0, next() * 20.0 - 10.0);
    const LVector d = target - r.origin;
    r.direction = d / Len(d);
    r.hit = i % 3 == 0;
    r.dist = r.hit ? Len(d) : 1e5;
    r.hit_point = target;
    r.raytype = i % 5 == 0 ? RAYTYPE_CAMERA : (i % 13 == 0 ? RAYTYPE_REFRACTION : 0);
  }
  // The threads shade through the laid-out visits; the reference is the
  // walk over the layers on one thread.
  ASSERT_TRUE(node->visits.Build(node->layers, node->blobs, node->positions, node->stride));
  std::vector<Shaded> reference;
  for (const RaySpec& r : rays) reference.push_back(Shade(r, LVector(0.0, 0.0, 0.0), true));

  constexpr int kThreads = 8;
  std::vector<std::vector<Shaded>> results(kThreads, std::vector<Shaded>(rays.size()));
  testing_support::RunTogether(kThreads, [&](int t) {
    // Each thread walks the rays from its own starting point, so that
    // different rays are in flight at the same moment.
    for (size_t k = 0; k < rays.size(); ++k) {
      const size_t i = (k + size_t(t) * rays.size() / kThreads) % rays.size();
      results[size_t(t)][i] = Shade(rays[i]);
    }
  });

  for (int t = 0; t < kThreads; ++t) {
    for (size_t i = 0; i < rays.size(); ++i) {
      ASSERT_EQ(results[size_t(t)][i].col, reference[i].col) << "thread " << t << " ray " << i;
      ASSERT_EQ(results[size_t(t)][i].trans, reference[i].trans) << "thread " << t << " ray " << i;
    }
  }
  // The rays do see blobs, so the comparison is not of empty results.
  int lit = 0;
  for (const Shaded& s : reference) lit += s.trans.x < 1.0;
  EXPECT_GT(lit, int(rays.size()) / 4);
}

}  // namespace

// The effect's parameters: the defaults Init writes, the description hooks
// and the snapshot render preparation takes.
#include "shader/blobs/parameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "host_customdata.h"
#include "host_description.h"
#include "host_memory.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/test_support.h"

namespace {

using testing_support::EffectNode;
using testing_support::StartedPlugin;

// The cast is unchecked and relies on EffectNode holding a SolidSplineData.
SolidSplineData& Node(EffectNode& effect) { return *static_cast<SolidSplineData*>(effect.data); }

VideoPostStruct RenderAt(Real frame, Real fps) {
  VideoPostStruct vps;
  vps.time = BaseTime(frame, fps);
  return vps;
}

using Reading = Real (*)(const SolidSplineData&, Real k0);

// Takes one snapshot from the container Init filled and one from an empty container. The two
// columns differ where Init's default is not the snapshot's own fallback: size is 7 after Init but
// 1 without an entry, and strength is 1 against 0.
TEST(ParameterSnapshot, AfterInitAndOnAnEmptyContainer) {
  struct Value {
    const char* member;
    // Gets k0 as a separate argument because TakeParameterSnapshot returns that value; the other
    // readings come from the node's members.
    Reading read;
    Real after_init;  // the defaults, rendered at 1.5 seconds
    Real presets;     // a container without entries
  };
  // Some values are derived. A noise scale of 1 gives 1/100 = 0.01, while a missing scale counts
  // as 0.001 and gives 1000. The radius of 1000 is stored squared as 1e6. Noise time is 1.5
  // seconds times a speed of 1.
  const Value values[] = {
      {"power", [](const SolidSplineData& n, Real) { return n.power; }, 3.3861489999999996, 5.363283169678311},
      {"spacing", [](const SolidSplineData& n, Real) { return n.spacing; }, 1.0, 1.0},
      {"stride", [](const SolidSplineData& n, Real) { return Real(n.stride); }, 1, 1},
      {"noise_frequency", [](const SolidSplineData& n, Real) { return n.noise_frequency; }, 0.01, 1000.0},
      {"noise_axis_frequency.x", [](const SolidSplineData& n, Real) { return n.noise_axis_frequency.x; }, 0.01, 1000.0},
      {"noise_axis_frequency.y", [](const SolidSplineData& n, Real) { return n.noise_axis_frequency.y; }, 0.01, 1000.0},
      {"noise_axis_frequency.z", [](const SolidSplineData& n, Real) { return n.noise_axis_frequency.z; }, 0.01, 1000.0},
      {"noise_time", [](const SolidSplineData& n, Real) { return n.noise_time; }, 1.5, 0.0},
      {"noise_octaves", [](const SolidSplineData& n, Real) { return n.noise_octaves; }, 4.0, 4.0},
      {"noise_detail", [](const SolidSplineData& n, Real) { return n.noise_detail; }, 0.0, 0.0},
      {"noise_radius_sq", [](const SolidSplineData& n, Real) { return n.noise_radius_sq; }, 1e6, 1e6},
      {"noise_type", [](const SolidSplineData& n, Real) { return Real(n.noise_type); }, 0, 0},
      {"brightness", [](const SolidSplineData& n, Real) { return n.brightness; }, 1.0, 1.0},
      {"strength", [](const SolidSplineData& n, Real) { return n.strength; }, 1.0, 0.0},
      {"gradient_mix", [](const SolidSplineData& n, Real) { return n.gradient_mix; }, 0.0, 1.0},
      {"k0", [](const SolidSplineData&, Real k0) { return k0; }, 7.0, 1.0},
      {"min_thickness", [](const SolidSplineData& n, Real) { return n.min_thickness; }, 0.05, 0.05},
      {"range_start", [](const SolidSplineData& n, Real) { return n.range_start; }, 0.0, 0.0},
      {"range_end", [](const SolidSplineData& n, Real) { return n.range_end; }, 1.0, 1.0},
  };
  EffectNode effect;
  SolidSplineData& defaults = Node(effect);
  const BaseContainer& data = *effect.params();
  const Real k0_defaults = TakeParameterSnapshot(defaults, data, RenderAt(45, 30));

  SolidSplineData presets;
  // An address of the wrong type that must not be followed. It is there so the null checks at the
  // end show that the snapshot overwrites old pointers when the container holds no curve.
  presets.function_data.color_gradient = reinterpret_cast<Gradient*>(&presets);  // left from a former render
  presets.function_data.thickness_spline = reinterpret_cast<SplineData*>(&presets);
  // The temporary container is gone after this statement. That does no harm here because an empty
  // container leaves no curve pointers behind in the node.
  const Real k0_presets = TakeParameterSnapshot(presets, BaseContainer(), RenderAt(45, 30));

  for (const Value& v : values) {
    EXPECT_EQ(v.read(defaults, k0_defaults), v.after_init) << v.member << " after Init";
    EXPECT_EQ(v.read(presets, k0_presets), v.presets) << v.member << " of an empty container";
  }

  // The curves are the container's own values, not copies.
  EXPECT_EQ(defaults.function_data.color_gradient,
            data.GetCustomDataType(VPSPLINES_COLOR_GRADIENT, CUSTOMDATATYPE_GRADIENT));
  // The node only borrows these curves, so the container has to outlive any use of the pointers.
  EXPECT_EQ(defaults.function_data.intensity_gradient,
            data.GetCustomDataType(VPSPLINES_INTENSITY_GRADIENT, CUSTOMDATATYPE_GRADIENT));
  EXPECT_EQ(defaults.function_data.thickness_spline,
            data.GetCustomDataType(VPSPLINES_THICKNESS, CUSTOMDATATYPE_SPLINE));
  ASSERT_NE(defaults.function_data.color_gradient, nullptr);
  ASSERT_NE(defaults.function_data.thickness_spline, nullptr);
  EXPECT_EQ(defaults.function_data.color_gradient->CalcGradientPixel(0.5), LVector(1, 1, 1));
  // The default thickness curve runs flat at height 1, so a point between its knots gives 1 as
  // well.
  EXPECT_EQ(defaults.function_data.thickness_spline->GetPoint(0.3).y, 1.0);

  EXPECT_EQ(presets.function_data.color_gradient, nullptr);
  EXPECT_EQ(presets.function_data.intensity_gradient, nullptr);
  EXPECT_EQ(presets.function_data.thickness_spline, nullptr);
}

Real Stride(const SolidSplineData& n, Real) { return n.stride; }
Real Spacing(const SolidSplineData& n, Real) { return n.spacing; }
// Reads the returned value and ignores the node, unlike its neighbours, which ignore the second
// argument. All six fit the Reading type, so one table can mix them.
Real K0(const SolidSplineData&, Real k0) { return k0; }
Real MinThickness(const SolidSplineData& n, Real) { return n.min_thickness; }
Real RadiusSq(const SolidSplineData& n, Real) { return n.noise_radius_sq; }
Real Frequency(const SolidSplineData& n, Real) { return n.noise_frequency; }

TEST(ParameterSnapshot, ClampsAndStride) {
  struct Case {
    const char* what;
    LONG id;
    // Held as GeData so that a case can also store the wrong kind under an id, as the last one
    // does with a real number for the stride.
    GeData value;
    Reading read;
    Real expected;
  };
  // Limits apply before a value is derived: a radius of 0.5 is raised to 1 and then squared, and a
  // noise scale of 0 becomes 0.001 before the division. An infinite size must come out finite, at
  // 1e308.
  const Case cases[] = {
      {"stride 0 becomes 1", VPSPLINES_STRIDE, GeData(LONG(0)), Stride, 1},
      {"negative stride becomes 1", VPSPLINES_STRIDE, GeData(LONG(-3)), Stride, 1},
      {"stride 5 stays", VPSPLINES_STRIDE, GeData(LONG(5)), Stride, 5},
      {"spacing 0 is raised", VPSPLINES_SPACING, GeData(0.0), Spacing, 0.01},
      {"tiny size is raised", VPSPLINES_SIZE, GeData(0.001), K0, 0.01},
      {"huge size is capped", VPSPLINES_SIZE, GeData(std::numeric_limits<Real>::infinity()), K0, 1e308},
      {"min thickness 0 is raised", VPSPLINES_MIN_THICKNESS, GeData(0.0), MinThickness, 0.001},
      {"min thickness above 1 is capped", VPSPLINES_MIN_THICKNESS, GeData(2.5), MinThickness, 1.0},
      {"noise radius below 1 counts as 1", VPSPLINES_NOISE_RADIUS, GeData(0.5), RadiusSq, 1.0},
      {"noise radius 10 is squared", VPSPLINES_NOISE_RADIUS, GeData(10.0), RadiusSq, 100.0},
      {"noise scale 2 gives 1/200", VPSPLINES_NOISE_SCALE, GeData(2.0), Frequency, 0.005},
      {"noise scale 0 gives 1/0.001", VPSPLINES_NOISE_SCALE, GeData(0.0), Frequency, 1000.0},
      {"a value of the wrong type reads the preset", VPSPLINES_STRIDE, GeData(2.0), Stride, 1},
  };
  for (const Case& c : cases) {
    // A new node and a container with a single entry for each case, so no value carries over from
    // the case before.
    SolidSplineData n;
    BaseContainer data;
    data.SetData(c.id, c.value);
    const Real k0 = TakeParameterSnapshot(n, data, RenderAt(0, 30));
    EXPECT_EQ(c.read(n, k0), c.expected) << c.what;
  }
}

TEST(ParameterSnapshot, AxisScaleMultipliesTheFrequency) {
  SolidSplineData n;
  BaseContainer data;
  data.SetReal(VPSPLINES_NOISE_SCALE, 1.0);
  // The scale of 1 gives a base frequency of 0.01, and each axis multiplies it: 0.01 * 2 = 0.02
  // for y and 0.01 * 0.5 = 0.005 for z.
  data.SetVector(VPSPLINES_NOISE_AXIS_SCALE, LVector(1, 2, 0.5));
  TakeParameterSnapshot(n, data, RenderAt(0, 30));
  EXPECT_EQ(n.noise_axis_frequency, LVector(0.01, 0.02, 0.005));
}

TEST(ParameterSnapshot, PowerFromFalloff) {
  struct Case {
    Real falloff;
    Real power;
  };
  // Power falls as the falloff grows, and it is not clamped: a falloff of 2 gives a negative
  // power. The result for 0.1 equals the power of an empty container, and 0.25 is the default Init
  // writes.
  const Case cases[] = {
      {0.25, 3.3861489999999996}, {0.5, 1.7592999999999996},  {1.0, 0.010000000000001563},
      {0.1, 5.363283169678311},   {2.0, -1.8709677419354804}, {0.0, 25.0},
  };
  for (const Case& c : cases) {
    SolidSplineData n;
    BaseContainer data;
    data.SetReal(VPSPLINES_FALLOFF, c.falloff);
    TakeParameterSnapshot(n, data, RenderAt(0, 30));
    // Compared exactly, so even a reordering of the arithmetic that changes the last bit shows up
    // here.
    EXPECT_EQ(n.power, c.power) << "falloff " << c.falloff;
  }
}

TEST(ParameterSnapshot, RenderTimeWithDenominatorZeroGivesNoNoiseTime) {
  SolidSplineData n;
  BaseContainer data;
  // A speed other than 0, so that a zero noise time can come only from the handling of the
  // denominator.
  data.SetReal(VPSPLINES_NOISE_SPEED, 5.0);
  VideoPostStruct vps = RenderAt(12, 30);
  // The host's time record as raw memory: numerator 12, denominator 0.
  const Real raw[2] = {12.0, 0.0};
  // The copy below replaces the whole object, so the sizes have to match exactly; another member
  // in BaseTime would stop the build here.
  static_assert(sizeof(vps.time) == sizeof(raw), "BaseTime holds numerator and denominator");
  std::memcpy(static_cast<void*>(&vps.time), raw, sizeof raw);
  // Confirms that the second number really landed in the denominator. Without this the test could
  // pass on a valid time.
  ASSERT_EQ(vps.time.GetDenominator(), 0.0);
  TakeParameterSnapshot(n, data, vps);
  EXPECT_EQ(n.noise_time, 0.0);
}

// ---- Init

TEST(ParameterDefaults, InitWritesEveryDefault) {
  // Constructing the EffectNode runs Init on the host's container, so the defaults are already in
  // place when data is read.
  EffectNode effect;
  const BaseContainer& data = *effect.params();
  struct Plain {
    LONG id;
    GeData value;
  };
  const Plain plain[] = {
      {VPSPLINES_FALLOFF, 0.25},
      {VPSPLINES_SPACING, 1.0},
      {VPSPLINES_STRIDE, LONG(1)},
      {VPSPLINES_NOISE_TYPE, LONG(0)},
      {VPSPLINES_NOISE_SCALE, 1.0},
      {VPSPLINES_NOISE_SPEED, 1.0},
      {VPSPLINES_NOISE_OCTAVES, 4.0},
      {VPSPLINES_NOISE_DETAIL, 0.0},
      {VPSPLINES_NOISE_SPARE, 1.0},
      {VPSPLINES_NOISE_RADIUS, 1000.0},
      {VPSPLINES_SPARE_SWITCH_A, LONG(1)},
      {VPSPLINES_BRIGHTNESS, 1.0},
      {VPSPLINES_SPARE_VALUE_A, 1.0},
      {VPSPLINES_STRENGTH, 1.0},
      {VPSPLINES_SPARE_VALUE_B, 1.0},
      {VPSPLINES_GRADIENT_MIX, 0.0},
      {VPSPLINES_SIZE, 7.0},
      {VPSPLINES_SPARE_SWITCH_B, LONG(1)},
      {VPSPLINES_SPARE_SWITCH_C, LONG(0)},
      {VPSPLINES_MIN_THICKNESS, 0.05},
      {VPSPLINES_RANGE_START, 0.0},
      {VPSPLINES_RANGE_END, 1.0},
      {VPSPLINES_NOISE_AXIS_SCALE, LVector(1, 1, 1)},
  };
  for (const Plain& p : plain) {
    const GeData* d = data.GetDataPointer(p.id);
    ASSERT_NE(d, nullptr) << "id " << p.id;
    // The kind matters as much as the number: the snapshot reads an entry of the wrong kind as its
    // preset, so a default stored as 1.0 instead of LONG 1 would be ignored.
    EXPECT_EQ(d->GetKind(), p.value.GetKind()) << "id " << p.id;
    EXPECT_EQ(d->GetReal(), p.value.GetReal()) << "id " << p.id;
    EXPECT_EQ(d->GetLong(), p.value.GetLong()) << "id " << p.id;
    EXPECT_EQ(d->GetVector(), p.value.GetVector()) << "id " << p.id;
  }

  for (LONG id : {VPSPLINES_COLOR_GRADIENT, VPSPLINES_INTENSITY_GRADIENT}) {
    auto* g = static_cast<Gradient*>(data.GetCustomDataType(id, CUSTOMDATATYPE_GRADIENT));
    ASSERT_NE(g, nullptr) << "id " << id;
    // Required before the knots are read by index below.
    ASSERT_EQ(g->GetKnotCount(), 2);
    for (LONG k = 0; k < 2; ++k) {
      EXPECT_EQ(g->GetKnot(k).col, LVector(1, 1, 1));
      EXPECT_EQ(g->GetKnot(k).brightness, 1.0);
      // The two knots sit at positions 0 and 1, the ends of the gradient, both white at full
      // brightness.
      EXPECT_EQ(g->GetKnot(k).pos, Real(k));
      EXPECT_EQ(g->GetKnot(k).bias, 0.5);
      EXPECT_EQ(g->GetKnot(k).index, 0);
    }
  }
  auto* thickness = static_cast<SplineData*>(data.GetCustomDataType(VPSPLINES_THICKNESS, CUSTOMDATATYPE_SPLINE));
  ASSERT_NE(thickness, nullptr);
  ASSERT_EQ(thickness->GetKnotCount(), 2);
  EXPECT_EQ(thickness->GetRound(), 0.0);
  EXPECT_EQ(thickness->GetKnot(0)->pos, LVector(0, 1, 0));
  EXPECT_EQ(thickness->GetKnot(1)->pos, LVector(1, 1, 0));
  // The object list exists from the start but is empty, which is not the same as having no entry
  // at all.
  auto* objects = static_cast<InExcludeData*>(data.GetCustomDataType(VPSPLINES_OBJECTS, CUSTOMDATATYPE_INEXCLUDE_LIST));
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(objects->GetObjectCount(), 0);
}

TEST(ParameterDefaults, FailingGradientAllocLeavesBothGradientsOut) {
  // The fault is on only while EffectNode is constructed, since that is when Init allocates the
  // gradients.
  host::FailGradientAlloc(true);
  EffectNode effect;
  host::FailGradientAlloc(false);
  const BaseContainer& data = *effect.params();
  EXPECT_EQ(data.GetDataPointer(VPSPLINES_COLOR_GRADIENT), nullptr);
  EXPECT_EQ(data.GetDataPointer(VPSPLINES_INTENSITY_GRADIENT), nullptr);
  // The size and the thickness curve are still written, so one failed gradient does not end Init
  // early.
  EXPECT_EQ(data.GetReal(VPSPLINES_SIZE), 7.0);
  EXPECT_NE(data.GetCustomDataType(VPSPLINES_THICKNESS, CUSTOMDATATYPE_SPLINE), nullptr);

  SolidSplineData& n = Node(effect);
  // Missing gradients reach the render data as null pointers, so code that uses them has to allow
  // for null.
  TakeParameterSnapshot(n, data, RenderAt(0, 30));
  EXPECT_EQ(n.function_data.color_gradient, nullptr);
  EXPECT_EQ(n.function_data.intensity_gradient, nullptr);
}

TEST(ParameterDefaults, InitWithoutMemoryStillWritesThePlainValues) {
  SolidSplineData n;
  // Built directly instead of through EffectNode, so the element and its container exist before
  // memory runs out and the fault hits Init alone.
  host::BaseVideoPost element(ID_SOLIDSPLINES_VIDEOPOST);
  host::FailAllAllocations(true);
  const Bool answer = n.Init(host::Interface(&element));
  host::ResetAllocationFaults();
  // Init answers true even though the curves are missing, so its result does not promise that all
  // defaults were written.
  EXPECT_TRUE(answer);
  const BaseContainer& data = *host::Interface(element.GetDataInstance());
  EXPECT_EQ(data.GetReal(VPSPLINES_FALLOFF), 0.25);
  EXPECT_EQ(data.GetDataPointer(VPSPLINES_COLOR_GRADIENT), nullptr);
  // The thickness entry is there, only without a curve in it.
  EXPECT_NE(data.GetDataPointer(VPSPLINES_THICKNESS), nullptr);
  // An entry can exist and still give a null curve. Testing for the entry is therefore not enough
  // before using the curve.
  EXPECT_EQ(data.GetCustomDataType(VPSPLINES_THICKNESS, CUSTOMDATATYPE_SPLINE), nullptr);
}

TEST(ParameterDefaults, InitWithoutContainerAnswersFalse) {
  SolidSplineData n;
  // A plain list node has no settings container to write to, in contrast to the video post element
  // above. A null node must get the same answer.
  host::GeListNode bare(ID_SOLIDSPLINES_VIDEOPOST);
  EXPECT_FALSE(n.Init(host::Interface(&bare)));
  EXPECT_FALSE(n.Init(nullptr));
}

// ---- Enabling

TEST(ParameterEnabling, NoiseSettingsAreGreyedOutWithoutNoise) {
  struct Case {
    LONG id;
    bool enabled_without_noise;
  };
  // The noise type itself has to stay enabled without noise, or the user could not switch noise on
  // again. Ids that are not noise settings, 0 among them, stay enabled too.
  const Case cases[] = {
      {VPSPLINES_FALLOFF, true},
      {VPSPLINES_STRIDE, true},
      {VPSPLINES_NOISE_TYPE, true},
      {VPSPLINES_NOISE_SCALE, false},
      {VPSPLINES_NOISE_SPEED, false},
      {VPSPLINES_NOISE_OCTAVES, false},
      {VPSPLINES_NOISE_AXIS_SCALE, false},
      {VPSPLINES_NOISE_DETAIL, false},
      {VPSPLINES_NOISE_SPARE, false},
      {VPSPLINES_NOISE_RADIUS, false},
      {1029, true},
      {VPSPLINES_OBJECTS, true},
      {VPSPLINES_COLOR_GRADIENT, true},
      {VPSPLINES_HELP_LINK, true},
      {0, true},
  };
  EffectNode effect;
  BaseContainer& data = *effect.params();
  // The rule is simply "not 0": the numbers 99 and -1, which name no noise kind, enable the
  // settings just like 1 and 3.
  for (LONG noise_type : {0, 1, 3, 99, -1}) {
    data.SetLong(VPSPLINES_NOISE_TYPE, noise_type);
    for (const Case& c : cases) {
      const bool expected = noise_type != 0 || c.enabled_without_noise;
      EXPECT_EQ(
          effect.data->GetDEnabling(effect.node(), DescID(DescLevel(c.id)), GeData(), DESCFLAGS_ENABLE_0, nullptr),
          expected)
          << "noise type " << noise_type << ", id " << c.id;
    }
  }
}

// ---- Description

host::BaseContainer* Settings(host::Description& d, LONG id) { return d.GetParameterI(DescID(DescLevel(id)), nullptr); }

class ParameterDescription : public ::testing::Test {
 protected:
  // The load fault is a switch in the host, not part of the fixture, so it has to be cleared here
  // even after a test that stopped early.
  void TearDown() override { host::FailDescriptionLoad(false); }
  // Declared before effect, so the plug-in is registered first and outlives the node. Without a
  // registration the description cannot load, as ParameterDescriptionUnregistered shows.
  StartedPlugin plugin;
  EffectNode effect;
};

TEST_F(ParameterDescription, LoadsAndHidesTheReservedElement) {
  host::Description d;
  DESCFLAGS_DESC flags = DESCFLAGS_DESC_0;
  // The return value is false even when loading succeeds. Success shows in the flags, which must
  // then carry DESCFLAGS_DESC_LOADED.
  EXPECT_FALSE(effect.data->GetDDescription(effect.node(), host::Interface(&d), flags)) << "the base answer";
  EXPECT_EQ(flags, DESCFLAGS_DESC_LOADED);
  // The settings pointer is null for an unknown id, so it is checked before it is read.
  ASSERT_NE(Settings(d, VPSPLINES_HIDDEN), nullptr);
  EXPECT_TRUE(Settings(d, VPSPLINES_HIDDEN)->GetBool(DESC_HIDE));
  ASSERT_NE(Settings(d, VPSPLINES_HELP_VIEWER), nullptr);
  EXPECT_FALSE(Settings(d, VPSPLINES_HELP_VIEWER)->GetBool(DESC_HIDE));
}

TEST_F(ParameterDescription, LoadedBitSetLoadsNothingAndStillHides) {
  host::Description d;
  DESCFLAGS_DESC flags = DESCFLAGS_DESC_0;
  // The first call loads the description and sets the loaded bit in flags; the second call below
  // is handed that same variable.
  effect.data->GetDDescription(effect.node(), host::Interface(&d), flags);
  const LONG count = d.GetElementCount();
  // Takes back the first call's hiding, so the final check proves that the second call hides the
  // element again and does not just find it hidden.
  Settings(d, VPSPLINES_HIDDEN)->SetBool(DESC_HIDE, false);
  host::FailDescriptionLoad(true);  // a load now would empty the description
  EXPECT_FALSE(effect.data->GetDDescription(effect.node(), host::Interface(&d), flags));
  EXPECT_EQ(flags, DESCFLAGS_DESC_LOADED);
  EXPECT_EQ(d.GetElementCount(), count);
  EXPECT_TRUE(Settings(d, VPSPLINES_HIDDEN)->GetBool(DESC_HIDE));
}

TEST_F(ParameterDescription, FailedLoadLeavesTheLoadedBitClear) {
  host::FailDescriptionLoad(true);
  host::Description d;
  DESCFLAGS_DESC flags = DESCFLAGS_DESC_0;
  EXPECT_FALSE(effect.data->GetDDescription(effect.node(), host::Interface(&d), flags));
  // With the bit still clear, a caller can tell that the description was not loaded, since the
  // return value is the same in both cases.
  EXPECT_EQ(flags, DESCFLAGS_DESC_0);
  EXPECT_EQ(d.GetElementCount(), 0);
}

// A plain TEST without StartedPlugin, so the node type has no registered plug-in. The load error
// has to name the type to make the cause clear.
TEST(ParameterDescriptionUnregistered, NodeTypeWithoutPluginCannotLoad) {
  EffectNode effect;
  host::Description d;
  DESCFLAGS_DESC flags = DESCFLAGS_DESC_0;
  EXPECT_FALSE(effect.data->GetDDescription(effect.node(), host::Interface(&d), flags));
  EXPECT_EQ(flags, DESCFLAGS_DESC_0);
  EXPECT_NE(d.GetLoadError().find("no plug-in is registered for node type 1026755"), std::string::npos)
      << d.GetLoadError();
}

TEST_F(ParameterDescription, ListsEveryParameterWithItsTypeAndALabel) {
  struct Case {
    LONG id;
    LONG dtype;
  };
  const Case cases[] = {
      {VPSPLINES_FALLOFF, DTYPE_REAL},
      {VPSPLINES_SPACING, DTYPE_REAL},
      {VPSPLINES_STRIDE, DTYPE_LONG},
      {VPSPLINES_NOISE_TYPE, DTYPE_LONG},
      {VPSPLINES_NOISE_SCALE, DTYPE_REAL},
      {VPSPLINES_NOISE_SPEED, DTYPE_REAL},
      {VPSPLINES_NOISE_OCTAVES, DTYPE_REAL},
      {VPSPLINES_NOISE_AXIS_SCALE, DTYPE_VECTOR},
      {VPSPLINES_NOISE_DETAIL, DTYPE_REAL},
      {VPSPLINES_NOISE_SPARE, DTYPE_REAL},
      {VPSPLINES_NOISE_RADIUS, DTYPE_REAL},
      {VPSPLINES_OBJECTS, CUSTOMDATATYPE_INEXCLUDE_LIST},
      {VPSPLINES_COLOR_GRADIENT, CUSTOMDATATYPE_GRADIENT},
      {VPSPLINES_SPARE_SWITCH_A, DTYPE_BOOL},
      {VPSPLINES_BRIGHTNESS, DTYPE_REAL},
      {VPSPLINES_SPARE_VALUE_A, DTYPE_REAL},
      {VPSPLINES_STRENGTH, DTYPE_REAL},
      {VPSPLINES_SPARE_VALUE_B, DTYPE_REAL},
      {VPSPLINES_GRADIENT_MIX, DTYPE_REAL},
      {VPSPLINES_INTENSITY_GRADIENT, CUSTOMDATATYPE_GRADIENT},
      {VPSPLINES_SIZE, DTYPE_REAL},
      {VPSPLINES_THICKNESS, CUSTOMDATATYPE_SPLINE},
      {VPSPLINES_SPARE_SWITCH_B, DTYPE_BOOL},
      {VPSPLINES_SPARE_SWITCH_C, DTYPE_BOOL},
      {VPSPLINES_MIN_THICKNESS, DTYPE_REAL},
      {VPSPLINES_RANGE_START, DTYPE_REAL},
      {VPSPLINES_RANGE_END, DTYPE_REAL},
      {VPSPLINES_HIDDEN, DTYPE_STATICTEXT},
      {VPSPLINES_HELP_LINK, DTYPE_BUTTON},
      {VPSPLINES_HELP_PAGE, DTYPE_BUTTON},
      {VPSPLINES_HELP_VIEWER, DTYPE_BUTTON},
  };
  host::Description d;
  // Loads by plug-in id without going through the node's GetDDescription, so the test sees the
  // description as loaded, before the node hides anything.
  ASSERT_TRUE(d.LoadDescription(ID_SOLIDSPLINES_VIDEOPOST)) << d.GetLoadError();
  EXPECT_EQ(d.GetTitle().str(), "Lumivane Light Strands");
  for (const Case& c : cases) {
    // Searches by the first level of the id. The pointer leads into d's own elements and is valid
    // while d is unchanged.
    const host::DescElement* found = nullptr;
    for (LONG i = 0; i < d.GetElementCount(); ++i)
      if (d.GetElement(i).id[0].id == c.id) found = &d.GetElement(i);
    ASSERT_NE(found, nullptr) << "id " << c.id;
    EXPECT_EQ(found->id[0].dtype, c.dtype) << found->symbol;
    EXPECT_NE(found->settings.GetString(DESC_NAME).str(), "") << found->symbol << " has no label";
  }
  // The noise kinds the noise generator implements under these numbers.
  const host::DescElement* noise_type = nullptr;
  for (LONG i = 0; i < d.GetElementCount(); ++i)
    if (d.GetElement(i).id[0].id == VPSPLINES_NOISE_TYPE) noise_type = &d.GetElement(i);
  ASSERT_NE(noise_type, nullptr);
  ASSERT_EQ(noise_type->choices.size(), 4u);
  const char* const labels[] = {"None", "Gradient noise", "Fractal noise (fBm)", "Turbulence"};
  // Each choice's value has to equal its position, because the chosen number is what the snapshot
  // stores as noise type. Reordering the entries would give existing scenes another kind of noise.
  for (LONG v = 0; v < 4; ++v) {
    EXPECT_EQ(noise_type->choices[size_t(v)].value, v);
    EXPECT_EQ(noise_type->choices[size_t(v)].label.str(), labels[v]);
  }
}

}  // namespace

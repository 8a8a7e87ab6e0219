// Applying a scene's "effect" section to an effect node's container, typed
// by the entries Init wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "effect_parameters.h"
#include "support/test_support.h"

namespace lumihost {
namespace {

using lumihost::ApplyEffectParameters;
using lumihost::EffectSymbols;
using lumihost::ReadSceneText;
using lumihost::Scene;

// A container holding one entry of every kind, as Init leaves it.
BaseContainer InitContainer() {
  BaseContainer bc;
  bc.SetReal(1000, 1.0);
  bc.SetLong(1002, 1);
  bc.SetBool(1062, false);
  bc.SetVector(1025, LVector(1, 1, 1));
  bc.SetString(1300, String("text"));
  bc.SetData(1061, GeData(CUSTOMDATATYPE_GRADIENT, DEFAULTVALUE));
  bc.SetData(1082, GeData(CUSTOMDATATYPE_SPLINE, DEFAULTVALUE));
  bc.SetData(1041, GeData(CUSTOMDATATYPE_INEXCLUDE_LIST, DEFAULTVALUE));
  return bc;
}

const EffectSymbols kSymbols{{{"VPSPLINES_FALLOFF", 1000}, {"VPSPLINES_OBJECTS", 1041}}, ""};

std::string Apply(const std::string& effect, BaseContainer& bc, Scene& s,
                  const EffectSymbols& symbols = kSymbols) {
  std::string error;
  const std::string text = R"({"objects": [{"name": "A", "type": "polygon", "tags": [{"type": "compositing", "name": "T"}]},
      {"name": "B", "type": "null"}, {"name": "B", "type": "null"}], "effect": )" + effect + "}";
  if (!ReadSceneText(text, "fx.json", &s, &error)) return error;
  return ApplyEffectParameters(s, symbols, &bc, &error) ? "" : error;
}

TEST(EffectParameters, EachValueIsTypedByItsEntry) {
  BaseContainer bc = InitContainer();
  Scene s;
  ASSERT_EQ(Apply(R"({"VPSPLINES_FALLOFF": 3, "1002": 7, "1062": true, "1025": [1, 2, 3], "1300": "new",
      "1061": {"knots": [{"position": 0, "color": [1, 0.5, 0], "brightness": 2, "bias": 0.25}, {"position": 1}]},
      "1082": {"knots": [[0, 1], [1, 0.5]], "round": 0.5},
      "VPSPLINES_OBJECTS": [{"ref": "A", "flags": 3}, {"ref": "A#T"}]})",
                  bc, s),
            "");
  EXPECT_EQ(bc.GetReal(1000), 3.0) << "an integer is a number too";
  EXPECT_EQ(bc.GetLong(1002), 7);
  EXPECT_TRUE(bc.GetBool(1062));
  EXPECT_EQ(bc.GetVector(1025), LVector(1, 2, 3));
  EXPECT_EQ(bc.GetString(1300), String("new"));

  auto* g = static_cast<Gradient*>(bc.GetCustomDataType(1061, CUSTOMDATATYPE_GRADIENT));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetKnotCount(), 2);
  EXPECT_EQ(g->GetKnot(0).col, LVector(1, 0.5, 0));
  EXPECT_EQ(g->GetKnot(0).brightness, 2.0);
  EXPECT_EQ(g->GetKnot(0).bias, 0.25);
  EXPECT_EQ(g->GetKnot(1).pos, 1.0);
  EXPECT_EQ(g->GetKnot(1).col, LVector(1, 1, 1)) << "knot defaults";

  auto* profile = static_cast<SplineData*>(bc.GetCustomDataType(1082, CUSTOMDATATYPE_SPLINE));
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->GetKnotCount(), 2);
  EXPECT_EQ(profile->GetKnot(1)->pos, LVector(1, 0.5, 0));
  EXPECT_EQ(profile->GetRound(), 0.5);

  auto* list = static_cast<InExcludeData*>(bc.GetCustomDataType(1041, CUSTOMDATATYPE_INEXCLUDE_LIST));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetObjectCount(), 2);
  EXPECT_EQ(list->GetFlags(0), 3);
  EXPECT_EQ(list->GetFlags(1), 1) << "flags default to taking part";
  EXPECT_EQ(list->ObjectFromIndex(s.document.get(), 1)->GetType(), TAG_COMPOSITING);
}

TEST(EffectParameters, BadAssignmentsNameTheParameterAndTheProblem) {
  struct Case {
    const char* effect;
    const char* error;
  } cases[] = {
      {R"({"1234": 1})", "fx.json: effect.1234: unknown parameter (the effect has no parameter 1234)"},
      {R"({"VPSPLINES_FOO": 1})", "fx.json: effect.VPSPLINES_FOO: unknown parameter name 'VPSPLINES_FOO'"},
      {R"({"1000": "x"})", "fx.json: effect.1000: expected a number, got a string"},
      {R"({"1002": 1.5})", "fx.json: effect.1002: expected an integer or a boolean, got a number with a fraction"},
      {R"({"1025": [1, 2]})", "fx.json: effect.1025: expected a vector [x, y, z], got an array of 2"},
      {R"({"1061": {"knots": [{"pos": 0}]}})", "fx.json: effect.1061.knots[0].pos: unknown key 'pos'"},
      {R"({"1082": {"knots": [[0, 1, 2]]}})", "fx.json: effect.1082.knots[0]: expected a knot [x, y], got an array of 3"},
      {R"({"1041": [{"ref": "A#U"}]})", "fx.json: effect.1041[0].ref: reference 'A#U': there is no tag named 'U' on 'A'"},
      {R"({"1041": [{"ref": "B"}]})",
       "fx.json: effect.1041[0].ref: reference 'B': 2 objects are named 'B' at the top level, a reference needs a "
       "unique name"},
      {R"({"1041": [{"flags": 1}]})", "fx.json: effect.1041[0]: missing key 'ref'"},
      {R"({"1041": {"ref": "A"}})", "fx.json: effect.1041: expected an array, got an object"},
  };
  for (const Case& c : cases) {
    BaseContainer bc = InitContainer();
    Scene s;
    EXPECT_EQ(Apply(c.effect, bc, s), c.error);
  }
}

TEST(EffectParameters, NamesNeedTheSymbolsButIdsDoNot) {
  BaseContainer bc = InitContainer();
  Scene s;
  const EffectSymbols none{{}, "res/description/vpsplines.h: cannot be read"};
  EXPECT_EQ(Apply(R"({"VPSPLINES_FALLOFF": 2})", bc, s, none),
            "fx.json: effect.VPSPLINES_FALLOFF: parameter names cannot be resolved "
            "(res/description/vpsplines.h: cannot be read); use the numeric id");
  EXPECT_EQ(Apply(R"({"1000": 2})", bc, s, none), "");
  EXPECT_EQ(bc.GetReal(1000), 2.0);
}

TEST(EffectParameters, SymbolsComeFromThePluginsDescription) {
  const testing_support::TemporaryFolder temp;
  const std::string folder = temp.Path().string();
  std::filesystem::create_directories(folder + "/res/description");
  std::ofstream(folder + "/res/description/vpsplines.h") << "enum\n{\n  VPSPLINES_FALLOFF = 1000,\n};\n";
  EffectSymbols symbols = lumihost::ReadEffectSymbols(folder);
  EXPECT_EQ(symbols.error, "");
  EXPECT_EQ(symbols.ids["VPSPLINES_FALLOFF"], 1000);
  EXPECT_NE(lumihost::ReadEffectSymbols(folder + "/missing").error, "");
}

}  // namespace
}  // namespace lumihost

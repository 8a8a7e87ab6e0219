// Applying a scene's "effect" section to an effect node's container, typed
// by the entries Init wrote.
#include <gtest/gtest.h>

#include "effect_parameters.h"
#include "support/test_support.h"

namespace lumihost {
namespace {

using lumihost::ApplyEffectParameters;
using lumihost::DescribedParameter;
using lumihost::DescribedParameters;
using lumihost::ReadSceneText;
using lumihost::Scene;

// A container holding one entry of every kind, as Init leaves it.
BaseContainer InitContainer() {
  // The type stored under an id decides what a scene value must look like: 1002 holds a LONG here,
  // so 1.5 is refused for it, and an id without an entry, such as 1234, is an unknown parameter.
  // Removing an entry makes the tests that assign to its id fail.
  BaseContainer bc;
  bc.SetReal(1000, 1.0);
  bc.SetLong(1002, 1);
  bc.SetLong(1021, 0);
  bc.SetBool(1062, false);
  bc.SetVector(1025, LVector(1, 1, 1));
  bc.SetString(1300, String("text"));
  // The three custom types need an entry with default data as well, since it is the entry that
  // tells a gradient from a spline or an object list.
  bc.SetData(1061, GeData(CUSTOMDATATYPE_GRADIENT, DEFAULTVALUE));
  bc.SetData(1082, GeData(CUSTOMDATATYPE_SPLINE, DEFAULTVALUE));
  bc.SetData(1041, GeData(CUSTOMDATATYPE_INEXCLUDE_LIST, DEFAULTVALUE));
  return bc;
}

// Parameters as a description gives them: names, ranges and choices.
const DescribedParameters kDescribed = {
    {1000, "VPSPLINES_FALLOFF", 0.0, 2.0, {}},
    {1002, "VPSPLINES_STRIDE", 1.0, std::nullopt, {}},
    {1021, "VPSPLINES_NOISE_TYPE", std::nullopt, std::nullopt, {{0, "None"}, {1, "Gradient"}}},
    {1025, "VPSPLINES_NOISE_AXIS_SCALE", 0.0, std::nullopt, {}},
    {1041, "VPSPLINES_OBJECTS", std::nullopt, std::nullopt, {}},
};

// Returns an empty string on success and the error text otherwise, so that a test can compare the
// result with one expected string. With warnings left null the caller gets no warnings, yet the
// values are still applied.
std::string Apply(const std::string& effect, BaseContainer& bc, Scene& s,
                  std::vector<std::string>* warnings = nullptr) {
  std::string error;
  // The scene around the effect gives the references something to find: A with the tag T serves
  // "A" and "A#T", while two objects named B make the reference "B" ambiguous.
  const std::string text =
      R"({"objects": [{"name": "A", "type": "polygon", "tags": [{"type": "compositing", "name": "T"}]},
      {"name": "B", "type": "null"}, {"name": "B", "type": "null"}], "effect": )" +
      effect + "}";
  // A failure to read the scene comes back the same way as a failure to apply it, so a case does
  // not show which of the two steps refused the text.
  if (!ReadSceneText(text, "fx.json", &s, &error)) return error;
  return ApplyEffectParameters(s, kDescribed, &bc, warnings, &error) ? "" : error;
}

TEST(EffectParameters, EachValueIsTypedByItsEntry) {
  BaseContainer bc = InitContainer();
  Scene s;
  // Keys mix symbols and numeric ids on purpose. A symbol such as VPSPLINES_FALLOFF is resolved
  // through kDescribed, while 1062, 1300, 1061 and 1082 are missing there and are accepted by
  // their container entries alone.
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
  // The second knot of the JSON gives nothing but its position, so its colour must come from the
  // default, white.
  EXPECT_EQ(g->GetKnot(1).pos, 1.0);
  EXPECT_EQ(g->GetKnot(1).col, LVector(1, 1, 1)) << "knot defaults";

  auto* profile = static_cast<SplineData*>(bc.GetCustomDataType(1082, CUSTOMDATATYPE_SPLINE));
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->GetKnotCount(), 2);
  // A spline knot is written as [x, y] and stored as a point with z = 0, so [1, 0.5] becomes (1,
  // 0.5, 0).
  EXPECT_EQ(profile->GetKnot(1)->pos, LVector(1, 0.5, 0));
  EXPECT_EQ(profile->GetRound(), 0.5);

  auto* list = static_cast<InExcludeData*>(bc.GetCustomDataType(1041, CUSTOMDATATYPE_INEXCLUDE_LIST));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetObjectCount(), 2);
  EXPECT_EQ(list->GetFlags(0), 3);
  EXPECT_EQ(list->GetFlags(1), 1) << "flags default to taking part";
  // "A#T" must resolve to the tag and not to the object A that carries it. The list is read back
  // through the scene's document, so s has to be alive here.
  EXPECT_EQ(list->ObjectFromIndex(s.document.get(), 1)->GetType(), TAG_COMPOSITING);
}

// Messages are compared whole: file name, path to the offending value, then the problem. The path
// uses the key as the scene wrote it, so the same parameter appears as effect.1000 or
// effect.VPSPLINES_FALLOFF, and list elements add their index, as in effect.1041[0].ref.
TEST(EffectParameters, BadAssignmentsNameTheParameterAndTheProblem) {
  struct Case {
    const char* effect;
    const char* error;
  } cases[] = {
      {R"({"1234": 1})", "fx.json: effect.1234: unknown parameter (the effect has no parameter 1234)"},
      {R"({"VPSPLINES_FOO": 1})", "fx.json: effect.VPSPLINES_FOO: unknown parameter name 'VPSPLINES_FOO'"},
      {R"({"4294967297": 1})", "fx.json: effect.4294967297: parameter id 4294967297 is out of the 32-bit range"},
      {R"({"1000": "x"})", "fx.json: effect.1000: expected a number, got a string"},
      {R"({"1002": 1.5})", "fx.json: effect.1002: expected an integer or a boolean, got a number with a fraction"},
      {R"({"1025": [1, 2]})", "fx.json: effect.1025: expected a vector [x, y, z], got an array of 2"},
      {R"({"1061": {"knots": [{"pos": 0}]}})",
       "fx.json: effect.1061.knots[0].pos: unknown key 'pos'; expected one of position, color, brightness, bias"},
      {R"({"1082": {"knots": [[0, 1, 2]]}})",
       "fx.json: effect.1082.knots[0]: expected a knot [x, y], got an array of 3"},
      {R"({"1041": [{"ref": "A#U"}]})",
       "fx.json: effect.1041[0].ref: reference 'A#U': there is no tag named 'U' on 'A'"},
      {R"({"1041": [{"ref": "B"}]})",
       "fx.json: effect.1041[0].ref: reference 'B': 2 objects are named 'B' at the top level, a reference needs a "
       "unique name"},
      {R"({"1041": [{"flags": 1}]})", "fx.json: effect.1041[0]: missing key 'ref'"},
      {R"({"1041": {"ref": "A"}})", "fx.json: effect.1041: expected an array, got an object"},
      {R"({"VPSPLINES_FALLOFF": 1, "1000": 2})",
       "fx.json: effect.1000: parameter 1000 is given a second time (first as effect.VPSPLINES_FALLOFF)"},
      {R"({"1000": 1, "1000": 2})", "fx.json: effect.1000: the key '1000' is given twice (each key may appear once)"},
  };
  // The cases cover two kinds of repetition: one key written twice, and a symbol and an id that
  // lead to the same parameter. The id 4294967297 is 2^32 + 1 and would turn into 1 if it were cut
  // to 32 bits. A new container and scene per case keep one case's assignments out of the next.
  for (const Case& c : cases) {
    BaseContainer bc = InitContainer();
    Scene s;
    EXPECT_EQ(Apply(c.effect, bc, s), c.error);
  }
}

// Stored scenes may rely on values the description does not offer, so they
// are kept; the user is told once per parameter.
TEST(EffectParameters, ValuesOutsideTheDescriptionAreKeptWithAWarning) {
  struct Case {
    const char* what;
    const char* effect;
    const char* warning;  // empty: none
  } cases[] = {
      {"in range", R"({"VPSPLINES_FALLOFF": 2, "1002": 1, "1021": 1, "1025": [0, 0, 0]})", ""},
      {"below the minimum", R"({"VPSPLINES_FALLOFF": -5})",
       "fx.json: effect.VPSPLINES_FALLOFF: warning: VPSPLINES_FALLOFF -5 is outside its range (min 0, max 2); the "
       "value is used as given"},
      {"above the maximum, by id", R"({"1000": 2.5})",
       "fx.json: effect.1000: warning: VPSPLINES_FALLOFF 2.5 is outside its range (min 0, max 2); the value is used "
       "as given"},
      {"a whole number below its minimum", R"({"1002": 0})",
       "fx.json: effect.1002: warning: VPSPLINES_STRIDE 0 is outside its range (min 1); the value is used as given"},
      {"no such choice", R"({"VPSPLINES_NOISE_TYPE": 7})",
       "fx.json: effect.VPSPLINES_NOISE_TYPE: warning: VPSPLINES_NOISE_TYPE 7 is none of its choices (0 None, 1 "
       "Gradient); the value is used as given"},
      {"a negative choice", R"({"1021": -1})",
       "fx.json: effect.1021: warning: VPSPLINES_NOISE_TYPE -1 is none of its choices (0 None, 1 Gradient); the value "
       "is used as given"},
      {"a vector component", R"({"1025": [1, -2, 1]})",
       "fx.json: effect.1025: warning: VPSPLINES_NOISE_AXIS_SCALE (1, -2, 1) is outside its range (min 0 for each "
       "component); the value is used as given"},
  };
  // The limits themselves count as inside: FALLOFF 2 equals its maximum and STRIDE 1 its minimum,
  // and neither warns. A vector is checked by component but warns once, with the whole vector in
  // the text.
  for (const Case& c : cases) {
    BaseContainer bc = InitContainer();
    Scene s;
    std::vector<std::string> warnings;
    // A value outside the description must still count as success; the warning is the one sign of
    // it.
    ASSERT_EQ(Apply(c.effect, bc, s, &warnings), "") << c.what;
    EXPECT_EQ(warnings,
              std::string(c.warning).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
        << c.what;
  }
  // Here no warning list is passed, which must change nothing about the stored values: -5 stays
  // below the minimum 0, and 7 stays although the choices are 0 and 1.
  BaseContainer bc = InitContainer();
  Scene s;
  ASSERT_EQ(Apply(R"({"VPSPLINES_FALLOFF": -5, "1021": 7})", bc, s), "");
  EXPECT_EQ(bc.GetReal(1000), -5.0) << "the value is kept";
  EXPECT_EQ(bc.GetLong(1021), 7);
}

TEST(EffectParameters, TheEffectsDescriptionGivesNamesRangesAndChoices) {
  // Declared before the node, so the plugin is still started when the node is destroyed.
  testing_support::StartedPlugin plugin;
  testing_support::EffectNode node;
  host::Description description;
  DESCFLAGS_DESC flags = DESCFLAGS_DESC_0;
  node.data->GetDDescription(node.node(), Interface(&description), flags);
  // The loaded flag is an output of GetDDescription. Without it the description could be empty,
  // and the lookups below would report missing symbols instead of the load error.
  ASSERT_TRUE(flags & DESCFLAGS_DESC_LOADED) << description.GetLoadError();
  const DescribedParameters described = lumihost::ParametersOf(description);
  // An unknown symbol adds a failure and yields a default parameter, so the remaining checks still
  // run and the log names the symbol that was missing.
  const auto find = [&](const std::string& symbol) {
    for (const DescribedParameter& d : described)
      if (d.symbol == symbol) return d;
    ADD_FAILURE() << symbol << " is not described";
    return DescribedParameter();
  };
  const DescribedParameter size = find("VPSPLINES_SIZE");
  EXPECT_EQ(size.id, 1081);
  EXPECT_EQ(size.min, 0.01);
  EXPECT_FALSE(size.max.has_value());
  EXPECT_EQ(find("VPSPLINES_FALLOFF").max, 2.0);
  const DescribedParameter noise = find("VPSPLINES_NOISE_TYPE");
  // The size has to be asserted first, because choices[3] below would read past the end of a
  // shorter list.
  ASSERT_EQ(noise.choices.size(), 4u);
  EXPECT_EQ(noise.choices[0], std::make_pair(LONG(0), std::string("None")));
  EXPECT_EQ(noise.choices[3].first, 3);
}

}  // namespace
}  // namespace lumihost

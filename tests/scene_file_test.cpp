// Reading scene files: the tree a valid file describes, and the error each
// kind of broken file gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scene_file.h"
#include "support/test_support.h"

namespace lumihost {
namespace {

using lumihost::FindElement;
using lumihost::ReadSceneText;
using lumihost::Scene;

constexpr const char* kEveryKind = R"({
  "document": {"fps": 25, "time": [3, 2]},
  "effect": {"VPSPLINES_SIZE": 2.5, "1041": []},
  "objects": [
    {"name": "Root", "type": "null", "position": [1, 2, 3], "color": {"mode": 2, "value": [1, 0.5, 0]},
     "children": [
       {"name": "Mesh", "type": "polygon", "enabled": false,
        "points": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0]], "polygons": [[0, 1, 2, 3], [0, 1, 2]],
        "tags": [{"type": "polygon_selection", "name": "Sel", "indices": [1]},
                 {"type": "compositing", "name": "Comp", "params": {"1128": false}},
                 {"type": 5999, "name": "Other", "params": {"7": 1.5}}]},
       {"name": "Path", "type": "spline", "points": [[0, 0, 0], [1, 0, 0], [2, 0, 0]],
        "segments": [{"count": 2, "closed": true}, {"count": 1}]},
       {"name": "Lines", "type": "line", "points": [[0, 0, 0]], "segments": [{"count": 1}]},
       {"name": "Cloud", "type": "point", "points": [[5, 5, 5], [6, 6, 6]],
        "tags": [{"type": "point_selection", "name": "Some", "indices": [1, 0, 1]}]}
     ]},
    {"name": "Ball", "type": "sphere", "radius": 100, "render_perfect": true, "rotation": [90, 0, 0], "scale": [2, 1, 1]},
    {"name": "Copy", "type": "instance", "link": "Root/Mesh", "render_instance": true, "control": true},
    {"name": "Emitter", "type": "particle_group", "params": {"52": [0.1, 0.2, 0.3]}},
    {"name": "Gen", "type": 5150,
     "matrix": {"offset": [0, 0, 9], "v1": [2, 0, 0], "v2": [0, 2, 0], "v3": [0, 0, 2]},
     "params": {"10": 3, "11": true, "12": {"link": "Ball"}},
     "deform_cache": {"name": "D", "type": "polygon"},
     "cache": {"name": "C", "type": "null", "children": [{"name": "p", "type": "point"}]}}
  ]})";

// Looks up an object by its reference path and reports the lookup's own error text on failure. It
// uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns a pointer; a failed lookup is recorded and null is returned.
BaseObject* Obj(const Scene& s, const std::string& ref) {
  std::string error;
  BaseList2D* e = FindElement(s.document.get(), ref, &error);
  EXPECT_NE(e, nullptr) << error;
  return e ? e->AsObject() : nullptr;
}

TEST(SceneFile, AValidFileBuildsTheTreeItDescribes) {
  Scene s;
  std::string error;
  ASSERT_TRUE(ReadSceneText(kEveryKind, "every.json", &s, &error)) << error;
  BaseDocument* doc = s.document.get();
  EXPECT_EQ(doc->GetFps(), 25);
  EXPECT_EQ(doc->GetTime().Get(), 1.5);
  ASSERT_EQ(s.effect.size(), 2u);
  EXPECT_EQ(s.effect[0].name, "VPSPLINES_SIZE");
  EXPECT_EQ(s.effect[1].path.str(), "effect.1041");

  // Top level in file order, children in file order.
  std::string top;
  for (BaseObject* op = doc->GetFirstObject(); op; op = op->GetNext()) top += op->GetName().str() + " ";
  EXPECT_EQ(top, "Root Ball Copy Emitter Gen ");

  BaseObject* root = Obj(s, "Root");
  EXPECT_EQ(root->GetType(), OBJECT_NULL);
  EXPECT_EQ(root->GetMg().off, LVector(1, 2, 3));
  ObjectColorProperties co;
  root->GetColorProperties(&co);
  EXPECT_EQ(co.mode, 2);
  EXPECT_EQ(co.color, LVector(1, 0.5, 0));

  auto* mesh = static_cast<PolygonObject*>(Obj(s, "Root/Mesh"));
  EXPECT_FALSE(mesh->GetDeformMode());
  EXPECT_EQ(mesh->GetMg().off, LVector(1, 2, 3));
  ASSERT_EQ(mesh->GetPointCount(), 4);
  ASSERT_EQ(mesh->GetPolygonCount(), 2);
  EXPECT_EQ(mesh->GetPolygonR()[1].d, 2) << "a triangle repeats its third index";
  std::string error2;
  auto* sel = static_cast<SelectionTag*>(FindElement(doc, "Root/Mesh#Sel", &error2));
  ASSERT_NE(sel, nullptr) << error2;
  EXPECT_EQ(sel->GetType(), TAG_POLYGON_SELECTION);
  EXPECT_TRUE(sel->GetBaseSelect()->IsSelected(1));
  EXPECT_EQ(sel->GetBaseSelect()->GetCount(), 1);
  BaseTag* comp = mesh->GetTag(TAG_COMPOSITING);
  EXPECT_FALSE(comp->GetDataInstance()->GetBool(1128, true));
  EXPECT_TRUE(comp->GetDataInstance()->GetBool(1127, false)) << "the other switches keep the host's default";
  EXPECT_EQ(mesh->GetTag(5999)->GetDataInstance()->GetReal(7), 1.5);
  std::string tags;  // after the object's own data tags, in file order
  for (BaseTag* t = mesh->GetFirstTag(); t; t = t->GetNext()) tags += t->GetName().str() + " ";
  EXPECT_EQ(tags, "  Sel Comp Other ");

  auto* path = static_cast<SplineObject*>(Obj(s, "Root/Path"));
  ASSERT_EQ(path->GetSegmentCount(), 2);
  EXPECT_EQ(path->GetSegmentR()[0].cnt, 2);
  EXPECT_NE(path->GetSegmentR()[0].closed, 0);
  EXPECT_EQ(path->GetSegmentR()[1].closed, 0);
  EXPECT_EQ(Obj(s, "Root/Lines")->GetTagDataCount(TAG_SEGMENT), 1);
  auto* cloud = static_cast<PointObject*>(Obj(s, "Root/Cloud"));
  EXPECT_EQ(cloud->GetPointR()[1], LVector(6, 6, 6));
  const BaseSelect* some = static_cast<SelectionTag*>(cloud->GetTag(TAG_POINT_SELECTION))->GetBaseSelect();
  EXPECT_TRUE(some->IsSelected(0) && some->IsSelected(1)) << "indices in any order, repeats counted once";
  EXPECT_EQ(some->GetCount(), 2);

  BaseObject* ball = Obj(s, "Ball");
  EXPECT_EQ(ball->GetDataInstance()->GetReal(SPHERE_RADIUS), 100.0);
  EXPECT_TRUE(ball->GetDataInstance()->GetBool(SPHERE_RENDER_PERFECT));
  // Heading 90 turns x towards -z; the scale of 2 stays on the first axis.
  const LMatrix mb = ball->GetMg();
  EXPECT_NEAR(mb.v1.z, -2.0, 1e-12);
  EXPECT_NEAR(mb.v3.x, 1.0, 1e-12);
  EXPECT_NEAR(std::sqrt(LenSq(mb.v1)), 2.0, 1e-12);

  BaseObject* copy = Obj(s, "Copy");
  EXPECT_EQ(copy->GetDataInstance()->GetObjectLink(INSTANCE_LINK, doc), mesh);
  EXPECT_TRUE(copy->GetDataInstance()->GetBool(INSTANCE_RENDER_INSTANCE));
  EXPECT_TRUE(copy->GetBit(BIT_CONTROLOBJECT));
  EXPECT_EQ(Obj(s, "Emitter")->GetDataInstance()->GetVector(52), LVector(0.1, 0.2, 0.3));

  BaseObject* gen = Obj(s, "Gen");
  EXPECT_EQ(gen->GetMg().v1, LVector(2, 0, 0));
  const BaseContainer* bc = gen->GetDataInstance();
  EXPECT_EQ(bc->GetLong(10), 3);
  EXPECT_TRUE(bc->GetBool(11));
  EXPECT_EQ(bc->GetObjectLink(12, doc), ball);
  ASSERT_NE(gen->GetDeformCache(), nullptr);
  EXPECT_EQ(gen->GetDeformCache()->GetName().str(), "D");
  BaseObject* p = gen->GetCache()->GetDown();
  EXPECT_EQ(lumihost::ElementPath(p), "Gen/[cache]/C/p");
  EXPECT_EQ(p->GetMg().off, LVector(0, 0, 9));
  EXPECT_EQ(p->GetDocument(), doc);
}

// Here the time is a plain number, the alternative to the pair form. Half a second is a whole
// number of microseconds and also exact in binary, so equality can be tested without a tolerance.
TEST(SceneFile, ATimeInSecondsIsKeptToTheMicrosecond) {
  Scene s;
  std::string error;
  ASSERT_TRUE(ReadSceneText(R"({"document": {"fps": 30, "time": 0.5}})", "t.json", &s, &error)) << error;
  EXPECT_EQ(s.document->GetTime().Get(), 0.5);
  EXPECT_EQ(s.document->GetFps(), 30);
}

TEST(SceneFile, BrokenFilesNameFilePathAndProblem) {
  struct Case {
    const char* what;
    const char* text;
    const char* error;
  } cases[] = {
      {"syntax", "{\"objects\": [\n  {\"name\": 1,}\n]}",
       "bad.json: line 2, column 14: syntax error while parsing object key - unexpected '}'; expected string literal"},
      {"top level", "[]", "bad.json: expected an object, got an array of 0"},
      {"number overflow", R"({"objects": [{"type": "null", "position": [-1e999, 0, 0]}]})",
       "bad.json: line 1, column 49: number overflow parsing '-1e999' (numbers must lie within +-1.8e308)"},
      {"number overflow on a later line", "{\"objects\": [\n  {\"type\": \"null\", \"radius\": 1e400}]}",
       "bad.json: line 2, column 34: number overflow parsing '1e400' (numbers must lie within +-1.8e308)"},
      {"key given twice", R"({"objects": [{"type": "null", "name": "a", "name": "b"}]})",
       "bad.json: objects[0].name: the key 'name' is given twice (each key may appear once)"},
      // Past 16 keys an object's keys are looked up in a set of their own.
      {"key given twice among many",
       R"({"objects": [{"type": "null", "params": {"1": 0, "2": 0, "3": 0, "4": 0, "5": 0, "6": 0, "7": 0, "8": 0, "9": 0, "10": 0, "11": 0, "12": 0, "13": 0, "14": 0, "15": 0, "16": 0, "17": 0, "18": 0, "2": 1, "19": 0}}]})",
       "bad.json: objects[0].params.2: the key '2' is given twice (each key may appear once)"},
      {"unknown section", R"({"lights": {}})",
       "bad.json: lights: unknown key 'lights'; expected one of document, effect, objects, camera, render, floor"},
      {"unknown key", R"({"objects": [{"type": "null", "children": [{"type": "null", "colour": 1}]}]})",
       "bad.json: objects[0].children[0].colour: unknown key 'colour'; expected one of name, type, enabled, control, "
       "color, position, rotation, scale, matrix, params, radius, render_perfect, link, render_instance, points, "
       "polygons, ngons, segments, spline_type, closed, particles, group_color, tags, children, cache, deform_cache"},
      {"missing type", R"({"objects": [{"name": "x"}]})", "bad.json: objects[0]: missing key 'type'"},
      {"unknown type", R"({"objects": [{"type": "cube"}]})",
       "bad.json: objects[0].type: unknown type 'cube' (expected null, polygon, spline, line, point, sphere, "
       "instance, particle_group or a number)"},
      {"wrong size", R"({"objects": [{"type": "point", "points": [[0, 0, 0], [1, 2]]}]})",
       "bad.json: objects[0].points[1]: expected a vector [x, y, z], got an array of 2"},
      {"wrong type", R"({"objects": [{"type": "null", "name": 7}]})",
       "bad.json: objects[0].name: expected a string, got an integer"},
      {"polygon index",
       R"({"objects": [{"type": "null"}, {"type": "null"}, {"type": "null", "children": [
          {"type": "polygon", "points": [[0,0,0], [1,0,0], [0,1,0]], "polygons": [[0, 1, 2], [0, 1, 2, 41]]}]}]})",
       "bad.json: objects[2].children[0].polygons[1][3]: point index 41 out of range (the object has 3 points)"},
      {"points on a null", R"({"objects": [{"type": "null", "points": []}]})",
       "bad.json: objects[0].points: applies to point, polygon, spline and line objects only, not to type 5140"},
      {"radius on a null", R"({"objects": [{"type": "null", "radius": 1}]})",
       "bad.json: objects[0].radius: applies to spheres only, not to type 5140"},
      {"segments past the points",
       R"({"objects": [{"type": "line", "points": [[0,0,0]], "segments": [{"count": 2}]}]})",
       "bad.json: objects[0].segments: the segments hold 2 points, the object has 1"},
      {"selection index",
       R"({"objects": [{"type": "point", "points": [[0,0,0]], "tags": [{"type": "point_selection", "indices": [1]}]}]})",
       "bad.json: objects[0].tags[0].indices[0]: point index 1 out of range (the object has 1 point)"},
      {"data tag", R"({"objects": [{"type": "point", "tags": [{"type": 5600}]}]})",
       "bad.json: objects[0].tags[0].type: tag type 5600 holds object data: write it as the object's 'points', "
       "'polygons' or 'segments'"},
      {"matrix and position", R"({"objects": [{"type": "null", "position": [0,0,0], "matrix": {}}]})",
       "bad.json: objects[0].matrix: 'matrix' cannot be combined with 'position', 'rotation' or 'scale'"},
      {"missing link",
       R"({"objects": [{"name": "I", "type": "instance", "link": "A/B"}, {"name": "A", "type": "null"}]})",
       "bad.json: objects[0].link: reference 'A/B': there is no object named 'B' under 'A'"},
      {"duplicate name",
       R"({"objects": [{"type": "null", "params": {"5": {"link": "A"}}}, {"name": "A", "type": "null"},
          {"name": "A", "type": "null"}]})",
       "bad.json: objects[0].params.5.link: reference 'A': 2 objects are named 'A' at the top level, a reference "
       "needs a unique name"},
      {"link to a tag",
       R"({"objects": [{"name": "A", "type": "null", "tags": [{"type": "compositing", "name": "T"}]},
          {"type": "instance", "link": "A#T"}]})",
       "bad.json: objects[1].link: reference 'A#T' names a tag, not an object"},
      {"parameter id", R"({"objects": [{"type": "null", "params": {"size": 1}}]})",
       "bad.json: objects[0].params.size: parameter ids are numbers, got 'size'"},
      {"parameter id past 32 bits", R"({"objects": [{"type": "null", "params": {"4294967297": 1}}]})",
       "bad.json: objects[0].params.4294967297: parameter id 4294967297 is out of the 32-bit range"},
      {"parameter id past 64 bits", R"({"objects": [{"type": "null", "params": {"-99999999999999999999": 1}}]})",
       "bad.json: objects[0].params.-99999999999999999999: parameter id -99999999999999999999 is out of the 32-bit "
       "range"},
      {"short n-gon", R"({"objects": [{"type": "polygon", "points": [[0,0,0], [1,0,0]], "ngons": [[0, 1]]}]})",
       "bad.json: objects[0].ngons[0]: expected an n-gon outline of at least 3 point indices, got an array of 2"},
      {"n-gon index",
       R"({"objects": [{"type": "polygon", "points": [[0,0,0], [1,0,0], [0,1,0]], "ngons": [[0, 1, 2, 3]]}]})",
       "bad.json: objects[0].ngons[0][3]: point index 3 out of range (the object has 3 points)"},
      {"spline type", R"({"objects": [{"type": "spline", "spline_type": "bezier"}]})",
       "bad.json: objects[0].spline_type: unknown type 'bezier' (expected linear, cubic or a number)"},
      {"spline type number", R"({"objects": [{"type": "spline", "spline_type": 4}]})",
       "bad.json: objects[0].spline_type: unknown spline type 4 (expected linear, cubic, 0 or 1)"},
      {"closed line", R"({"objects": [{"type": "line", "closed": true}]})",
       "bad.json: objects[0].closed: applies to splines (a line object closes each of its segments) only, not to "
       "type 5137"},
      {"frame rate", R"({"document": {"fps": 0}})", "bad.json: document.fps: the frame rate must be at least 1, got 0"},
      {"time", R"({"document": {"time": "noon"}})",
       "bad.json: document.time: expected seconds or [numerator, denominator], got a string"},
  };
  for (const Case& c : cases) {
    Scene s;
    std::string error;
    EXPECT_FALSE(ReadSceneText(c.text, "bad.json", &s, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(s.document, nullptr) << c.what;
  }
}

// Covers what the host derives from the file: n-gons are cut into polygons, and a spline gets a
// line object as its cache unless the file supplies one.
TEST(SceneFile, NgonsAndSplines) {
  Scene s;
  std::string error;
  ASSERT_TRUE(ReadSceneText(R"({"objects": [
    {"name": "M", "type": "polygon", "points": [[0,0,0], [1,0,0], [2,1,0], [1,2,0], [0,1,0]],
     "polygons": [[0, 1, 4]], "ngons": [[0, 1, 2, 3, 4]]},
    {"name": "S", "type": "spline", "spline_type": "cubic", "closed": true,
     "points": [[0,0,0], [4,0,0], [4,4,0]]},
    {"name": "Given", "type": "spline", "points": [[0,0,0], [1,0,0]], "cache": {"type": "null"}}]})",
                            "s.json", &s, &error))
      << error;
  auto* mesh = static_cast<PolygonObject*>(Obj(s, "M"));
  // The five corners of the n-gon give a quad and a triangle, which come after the polygon written
  // in the file: 1 + 2 = 3.
  ASSERT_EQ(mesh->GetPolygonCount(), 3) << "one polygon, then the n-gon as a quad and a triangle";
  UCHAR* bytes = nullptr;
  ASSERT_TRUE(mesh->GetNgonEdgesCompact(&bytes));
  // There is one byte for each polygon, in polygon order. The ordinary polygon has 0, while the
  // quad and the triangle each have a single bit set, 8 and 1, for the one edge they share inside
  // the n-gon.
  EXPECT_EQ((std::vector<int>{bytes[0], bytes[1], bytes[2]}), (std::vector<int>{0, 8, 1}));
  // The array belongs to the caller. The free function takes the address of a void pointer, and
  // the address of a UCHAR pointer does not convert to that, so the pointer is copied first.
  void* v = bytes;
  _GeFree(&v);

  auto* spline = static_cast<SplineObject*>(Obj(s, "S"));
  EXPECT_EQ(spline->GetSplineType(), SPLINETYPE_CUBIC);
  EXPECT_TRUE(spline->IsClosed());
  const BaseObject* line = spline->GetCache();
  ASSERT_NE(line, nullptr) << "the host builds the spline's line object";
  EXPECT_EQ(line->GetType(), OBJECT_LINE);
  // A closed spline through 3 points has 3 spans, the last one leading back to the first point,
  // and each span adds SPLINE_CACHE_SUBDIVISION points. An open spline would have only 2 spans.
  EXPECT_EQ(line->GetTagDataCount(TAG_POINT), 3 * SPLINE_CACHE_SUBDIVISION);
  EXPECT_EQ(Obj(s, "Given")->GetCache()->GetType(), OBJECT_NULL) << "a cache in the file stands";
}

TEST(SceneFile, NestingTooDeepIsAnErrorNotACrash) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 1001; ++i) text += R"({"type": "null", "children": [)";
  for (int i = 0; i < 1001; ++i) text += "]}";
  text += "]}";
  Scene s;
  std::string error;
  EXPECT_FALSE(ReadSceneText(text, "deep.json", &s, &error));
  EXPECT_NE(error.find(": objects nested deeper than 1000 levels"), std::string::npos) << error.substr(0, 200);
  EXPECT_LT(error.size(), 250u) << "the path is cut in the middle: " << error.substr(0, 300);
  EXPECT_EQ(error.substr(0, 36), "deep.json: objects[0].children[0].ch");
  EXPECT_NE(error.find(" ... "), std::string::npos) << error;
}

// Values nested a million levels deep in every part of a file are refused
// while the file is parsed, before anything walks them.
TEST(SceneFile, DeepValuesAnywhereAreRefusedWithTheirPath) {
  const int kLevels = 1000000;
  const std::string deep = std::string(kLevels, '[') + std::string(kLevels, ']');
  struct Case {
    const char* where;
    std::string before, after;
    const char* path;  // the start of the path in the error
  };
  const Case cases[] = {
      {"camera position", R"({"camera": {"position": )", "}}", "camera.position[0][0]"},
      {"render background", R"({"render": {"background": )", "}}", "render.background[0][0]"},
      {"floor height", R"({"floor": {"height": )", "}}", "floor.height[0][0]"},
      {"unknown render key", R"({"render": {"tint": )", "}}", "render.tint[0][0]"},
      {"effect value", R"({"effect": {"VPSPLINES_SIZE": )", "}}", "effect.VPSPLINES_SIZE[0][0]"},
      {"object parameter", R"({"objects": [{"type": "null", "params": {"7": )", "}}]}", "objects[0].params.7[0]"},
      {"top level", "", "", "[0][0][0]"},
  };
  for (const Case& c : cases) {
    Scene s;
    std::string error;
    EXPECT_FALSE(ReadSceneText(c.before + deep + c.after, "deep.json", &s, &error)) << c.where;
    EXPECT_EQ(error.rfind(std::string("deep.json: ") + c.path, 0), 0u) << c.where << ": " << error.substr(0, 200);
    EXPECT_NE(error.find(": values nested deeper than 2048 levels"), std::string::npos)
        << c.where << ": " << error.substr(0, 200);
    EXPECT_LT(error.size(), 250u) << c.where;
  }
  const std::string objects_deep = R"({"objects": [{"type": "null", "cache": )";
  std::string text = objects_deep;
  for (int i = 0; i < 3000; ++i) text += R"({"type": "null", "cache": )";
  Scene s;
  std::string error;
  EXPECT_FALSE(ReadSceneText(text, "deep.json", &s, &error)) << "an unfinished file fails at the nesting first";
  EXPECT_NE(error.find("values nested deeper than 2048 levels"), std::string::npos) << error.substr(0, 200);
}

// Text from a file reaches the terminal only as printable characters, and
// quoted input is cut to a readable length.
TEST(SceneFile, MessagesQuoteInputPrintablyAndShort) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"escape sequence in a key", R"({"objects": [{"type": "null", "\u001b[2Jx": 1}]})",
       "bad.json: objects[0].\\x1B[2Jx: unknown key '\\x1B[2Jx'; expected one of name, "},
      {"escape sequence in a type", R"({"objects": [{"type": "\u001b]0;owned\u0007"}]})",
       "bad.json: objects[0].type: unknown type '\\x1B]0;owned\\x07' (expected"},
      {"C1 control in a reference", R"({"objects": [{"type": "instance", "link": "A\u009b2J"}]})",
       "bad.json: objects[0].link: reference 'A\\u{009B}2J': there is no object named 'A\\u{009B}2J' at the top level"},
      {"invalid bytes in a syntax error", "{\"objects\": [\xff\xfe\x1b]}",
       "bad.json: line 1, column 14: syntax error while parsing value - invalid literal; last read: '\"objects\": "
       "[\\xFF'"},
      {"a long name", R"({"objects": [{"type": ")" + std::string(5000, 'q') + R"("}]})",
       "bad.json: objects[0].type: unknown type 'qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq...' "
       "(expected"},
  };
  for (const Case& c : cases) {
    Scene s;
    std::string error;
    EXPECT_FALSE(ReadSceneText(c.text, "bad.json", &s, &error)) << c.what;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    for (unsigned char ch : error) EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << c.what << ": " << error;
    EXPECT_LT(error.size(), 400u) << c.what;
  }
}

TEST(SceneFile, AMissingFileIsAnError) {
  Scene s;
  std::string error;
  EXPECT_FALSE(lumihost::ReadSceneFile("/nonexistent/scene.json", &s, &error));
  EXPECT_EQ(error, "/nonexistent/scene.json: cannot be read: No such file or directory");
}

// The scene file the README shows is one the reader takes.
TEST(SceneFile, TheReadmesExampleReads) {
  const std::string text = testing_support::FileText(std::string(LUMIVANE_SOURCE_DIR) + "/README.md");
  const size_t start = text.find("```json\n");
  ASSERT_NE(start, std::string::npos) << "the README shows no scene file";
  const size_t end = text.find("```", start + 8);
  ASSERT_NE(end, std::string::npos);
  Scene s;
  std::string error;
  EXPECT_TRUE(ReadSceneText(text.substr(start + 8, end - start - 8), "README.md", &s, &error)) << error;
  EXPECT_EQ(s.render.width, 480);
  EXPECT_EQ(s.render.camera.fov_degrees, 50.0);
}

}  // namespace
}  // namespace lumihost

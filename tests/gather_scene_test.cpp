// Scenes read from files, gathered by the plug-in's own code, and the
// host's gather report and command.
#include <gtest/gtest.h>

#include <filesystem>

#include "description/vpsplines.h"
#include "effect_parameters.h"
#include "gather_report.h"
#include "shader/blobs/gathering.h"
#include "shader/blobs/render_preparation.h"
#include "support/host_view.h"
#include "support/reference_cache_walk.h"
#include "support/test_support.h"

namespace {

using lumihost::ElementPath;
using testing_support::HostOf;

// The worked examples: a generator with its cache and children, and an
// instance of a polygon object that a selection-tag entry has already
// gathered.
constexpr const char* kExamples = R"({
  "effect": {"VPSPLINES_OBJECTS": [{"ref": "E", "flags": 1}, {"ref": "L#Sel", "flags": 1},
                                   {"ref": "I", "flags": 3}, {"ref": "Dot", "flags": 1}]},
  "objects": [
    {"name": "E", "type": 5150,
     "cache": {"name": "C", "type": "null", "children": [{"name": "p1", "type": "point"}, {"name": "p2", "type": "point"}]},
     "children": [{"name": "k1", "type": "polygon", "control": true}, {"name": "k2", "type": "null"}]},
    {"name": "L", "type": "polygon", "points": [[0, 0, 0]], "children": [{"name": "m", "type": "polygon", "position": [0, 7, 0]}],
     "tags": [{"type": "point_selection", "name": "Sel", "indices": [0]}]},
    {"name": "I", "type": "instance", "link": "L", "render_instance": true, "position": [5, 0, 0],
     "color": {"mode": 2, "value": [1, 0, 0]}, "children": [{"name": "j", "type": "polygon"}]},
    {"name": "Dot", "type": "null", "position": [0, 0, 1]}
  ]})";

// The node is declared after the scene, so it is destroyed first and never outlives the document
// it points to.
struct GatheredScene {
  lumihost::Scene scene;
  testing_support::VideoPostElement node{ID_SOLIDSPLINES_VIDEOPOST};
  std::string error;

  // A text that cannot be read leaves its message in error and the node without document or list,
  // so a test must check error before it goes on. The list parameter is created empty first, so
  // that it already has its type when the scene's entries are applied.
  explicit GatheredScene(const char* text) {
    if (!lumihost::ReadSceneText(text, "examples.json", &scene, &error)) return;
    host::BaseVideoPost& element = node.Host();
    element.SetDocument(scene.document.get());
    element.GetDataInstance()->SetData(VPSPLINES_OBJECTS, host::GeData(CUSTOMDATATYPE_INEXCLUDE_LIST, DEFAULTVALUE));
    // Only the object list is described here. Its symbol is the key that the scene's effect block
    // uses, and its id is where the entries go in the node's container.
    lumihost::DescribedParameter objects;
    objects.id = VPSPLINES_OBJECTS;
    objects.symbol = "VPSPLINES_OBJECTS";
    lumihost::ApplyEffectParameters(scene, {objects}, element.GetDataInstance(), nullptr, &error);
  }
  BaseDocument* doc() { return host::Interface(scene.document.get()); }

  // The list read and walked as render preparation's first pass does;
  // one "path@offset" per record.
  std::string Records() {
    // GatherSources fills two arrays: the entries as listed, and the records found by walking
    // below them. The text is built from the second, in the order of the walk. A record through a
    // selection tag shows the tag in brackets.
    FuctionData gathering;
    GeDynamicArray<ObjectBlob> listed, sources;
    GatherSources(gathering, node, doc(), doc(), 0, listed, sources);
    // The plain recursive walk gives the same records.
    GeDynamicArray<ObjectBlob> relisted, expected;
    // The list is read a second time into an array of its own, so the reference walk does not
    // depend on what GatherSources left in its arrays.
    gathering.GetInexObjects(node, doc(), VPSPLINES_OBJECTS, relisted);
    testing_support::ReferencePass1(relisted, doc(), expected);
    EXPECT_EQ(testing_support::RecordDifference(expected, sources), "");
    std::string out;
    for (Int64 i = 0; i < sources.GetCount(); ++i) {
      const ObjectBlob& r = sources[i];
      // Offsets are cut to whole numbers, so scenes checked this way need whole positions. The
      // word red stands for the own-colour switch being on; the colour value itself is not looked
      // at.
      out += ElementPath(HostOf(r.op)) + (r.tag ? "(" + ElementPath(HostOf(r.tag)) + ")" : "") + "@" +
             std::to_string(int(r.mg.off.x)) + "," + std::to_string(int(r.mg.off.y)) + "," +
             std::to_string(int(r.mg.off.z)) + (r.use_color ? " red" : "") + "\n";
    }
    listed.Free();
    sources.Free();
    return out;
  }
};

TEST(GatherScene, TheWorkedExamplesReadFromAFile) {
  GatheredScene g(kExamples);
  ASSERT_EQ(g.error, "");
  EXPECT_EQ(g.Records(),
            "E/[cache]/C/p1@0,0,0\n"
            "E/[cache]/C/p2@0,0,0\n"
            "E/k2@0,0,0\n"
            "L(L#Sel)@0,0,0\n"
            "L/m(L#Sel)@0,7,0\n"
            "L@5,0,0 red\n"  // the duplicate test looked at I, not at L
            "Dot@0,0,1\n");
}

// The report shows what the host holds and guesses nothing about the
// effect: every entry's tree, a null's children and a sphere's deform cache
// and cache too, with types named as a scene file writes them.
TEST(GatherScene, TheReportShowsTheTreeTheSceneHoldsBelowEveryEntry) {
  std::string text = kExamples;
  // The number 28 is the length of the text searched for, as 22 is below, and must change with it.
  // The new entry names no flags and is reported with flags=1.
  text.replace(text.find(R"({"ref": "Dot", "flags": 1}]})"), 28, R"({"ref": "Dot", "flags": 1}, {"ref": "S"}]})");
  // The text replaced includes the closing brace of Dot, so the new text can add a child, close
  // Dot again and append the sphere S after it.
  text.replace(text.find(R"("position": [0, 0, 1]})"), 22,
               R"("position": [0, 0, 1], "children": [{"name": "d", "type": "null", "enabled": false}]},
                  {"name": "S", "type": "sphere", "render_perfect": true, "cache": {"name": "T", "type": 5100},
                   "deform_cache": {"name": "D", "type": "polygon"}})");
  GatheredScene g(text.c_str());
  ASSERT_EQ(g.error, "");
  // The list is taken straight from the node's container and handed to the report, so the
  // plug-in's own walk has no part in this result.
  const auto* list = static_cast<const host::InExcludeData*>(
      g.node.Host().GetDataInstance()->GetCustomDataType(VPSPLINES_OBJECTS, CUSTOMDATATYPE_INEXCLUDE_LIST));
  // This is how a matrix without any move, turn or scale prints: the offset first, then the three
  // axes.
  const std::string unit = " mg=[(0 0 0) (1 0 0) (0 1 0) (0 0 1)]";
  const std::string plain = " color_mode=0 color=(1 1 1) compositing=none";
  EXPECT_EQ(lumihost::GatherReport(*list, g.scene.document.get()),
            "entry 0 flags=1 E tag=- type=5150" + unit + plain + "\n" + "  E/[cache]/C type=null" + unit + "\n" +
                "    E/[cache]/C/p1 type=point" + unit + "\n" + "    E/[cache]/C/p2 type=point" + unit + "\n" +
                "  E/k1 type=polygon" + unit + " control\n" + "  E/k2 type=null" + unit + "\n" +
                "entry 1 flags=1 L#Sel tag=Sel(point_selection) type=polygon" + unit + plain + "\n" +
                "  L/m type=polygon mg=[(0 7 0) (1 0 0) (0 1 0) (0 0 1)]\n" +
                "entry 2 flags=3 I tag=- type=instance mg=[(5 0 0) (1 0 0) (0 1 0) (0 0 1)] link=L "
                "render_instance=on color_mode=2 color=(1 0 0) compositing=none\n" +
                "  I/j type=polygon mg=[(5 0 0) (1 0 0) (0 1 0) (0 0 1)]\n" +
                "entry 3 flags=1 Dot tag=- type=null mg=[(0 0 1) (1 0 0) (0 1 0) (0 0 1)]" + plain + "\n" +
                "  Dot/d type=null mg=[(0 0 1) (1 0 0) (0 1 0) (0 0 1)] disabled\n" +
                "entry 4 flags=1 S tag=- type=sphere" + unit + plain + "\n" + "  S/[deform cache]/D type=polygon" +
                unit + "\n" + "  S/[cache]/T type=polygon" + unit + "\n");
}

TEST(GatherScene, LumihostGatherReportsBadScenesAndRunsGoodOnes) {
  const testing_support::TemporaryFolder folder;
  const std::string dir = folder.Path().string();
  // The point has two numbers where three are needed. The message checked below must name the
  // file, the path to that point inside it and the length found.
  folder.Write("bad.json", R"({"objects": [{"type": "point", "points": [[0, 0]]}]})");
  folder.Write("good.json", R"({"objects": [{"name": "A", "type": "null"}]})");
  const std::string host = std::string(LUMIHOST_PATH) + " gather ";
  const std::string plugin = std::string(" --plugin ") + LUMIVANE_MODULE_PATH;

  auto bad = testing_support::RunCommand(host + dir + "/bad.json" + plugin);
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.err, "lumihost gather: " + dir +
                         "/bad.json: objects[0].points[0]: expected a vector [x, y, z], got an array of 2\n");
  // Without a scene file the command line itself is wrong, which ends with 2 and not with the 1 of
  // a scene that cannot be read.
  EXPECT_EQ(testing_support::RunCommand(host + plugin).exit_code, 2) << "no scene file";
  auto good = testing_support::RunCommand(host + dir + "/good.json" + plugin);
  EXPECT_EQ(good.exit_code, 0) << good.err;
}

}  // namespace

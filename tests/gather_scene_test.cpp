// Scenes read from files, gathered by the plug-in's own code, and the
// host's gather report and command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "effect_parameters.h"
#include "gather_report.h"
#include "source/shader/blobs/gathering.h"
#include "source/shader/blobs/render_preparation.h"
#include "support/reference_cache_walk.h"
#include "support/test_support.h"

namespace {

using lumihost::ElementPath;

constexpr LONG kObjects = 1041;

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

struct GatheredScene {
  lumihost::Scene scene;
  BaseVideoPost node{1026755};
  std::string error;

  explicit GatheredScene(const char* text) {
    if (!lumihost::ReadSceneText(text, "examples.json", &scene, &error)) return;
    node.SetDocument(scene.document.get());
    node.GetDataInstance()->SetData(kObjects, GeData(CUSTOMDATATYPE_INEXCLUDE_LIST, DEFAULTVALUE));
    lumihost::DescribedParameter objects;
    objects.id = kObjects;
    objects.symbol = "VPSPLINES_OBJECTS";
    lumihost::ApplyEffectParameters(scene, {objects}, node.GetDataInstance(), nullptr, &error);
  }

  // The list read and walked as render preparation's first pass does;
  // one "path@offset" per record.
  std::string Records() {
    FuctionData gathering;
    GeDynamicArray<ObjectBlob> listed, sources;
    GatherSources(gathering, &node, scene.document.get(), scene.document.get(), 0, listed, sources);
    // The plain recursive walk gives the same records.
    GeDynamicArray<ObjectBlob> relisted, expected;
    gathering.GetInexObjects(&node, scene.document.get(), kObjects, relisted);
    testing_support::ReferencePass1(relisted, scene.document.get(), expected);
    EXPECT_EQ(testing_support::RecordDifference(expected, sources), "");
    std::string out;
    for (Int64 i = 0; i < sources.GetCount(); ++i) {
      const ObjectBlob& r = sources[i];
      out += ElementPath(r.op) + (r.tag ? "(" + ElementPath(r.tag) + ")" : "") + "@" + std::to_string(int(r.mg.off.x)) +
             "," + std::to_string(int(r.mg.off.y)) + "," + std::to_string(int(r.mg.off.z)) +
             (r.use_color ? " red" : "") + "\n";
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

TEST(GatherScene, TheReportShowsEntriesAndTheTreesBelowThem) {
  GatheredScene g(kExamples);
  ASSERT_EQ(g.error, "");
  const auto* list = static_cast<const InExcludeData*>(
      g.node.GetDataInstance()->GetCustomDataType(kObjects, CUSTOMDATATYPE_INEXCLUDE_LIST));
  const std::string report = lumihost::GatherReport(*list, g.scene.document.get());
  const char* lines[] = {
      "entry 0 flags=1 E tag=- type=5150 mg=[(0 0 0) (1 0 0) (0 1 0) (0 0 1)] color_mode=0 color=(1 1 1) "
      "compositing=none\n",
      "  E/[cache]/C type=5140 mg=[(0 0 0) (1 0 0) (0 1 0) (0 0 1)] parent=no point=no\n",
      "    E/[cache]/C/p1 type=5156 mg=[(0 0 0) (1 0 0) (0 1 0) (0 0 1)] parent=yes point=yes\n",
      "  E/k1 type=5100 mg=[(0 0 0) (1 0 0) (0 1 0) (0 0 1)] parent=yes point=yes control\n",
      "  I/j type=5100",
      "entry 2 flags=3 I tag=- type=5126 mg=[(5 0 0) (1 0 0) (0 1 0) (0 0 1)] color_mode=2 color=(1 0 0) "
      "compositing=none link=L render_instance=on\n",
      "entry 1 flags=1 L#Sel tag=Sel(5674) type=5100",
      "entry 3 flags=1 Dot tag=- type=5140 mg=[(0 0 1) (1 0 0) (0 1 0) (0 0 1)] color_mode=0 color=(1 1 1) "
      "compositing=none\n",
  };
  for (const char* line : lines) EXPECT_NE(report.find(line), std::string::npos) << line << "\nin\n" << report;
  EXPECT_EQ(report.find("Dot type="), std::string::npos) << "a null is taken as it is, nothing below it is shown";
}

TEST(GatherScene, LumihostGatherReportsBadScenesAndRunsGoodOnes) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("lumivane_gather_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/bad.json") << R"({"objects": [{"type": "point", "points": [[0, 0]]}]})";
  std::ofstream(dir + "/good.json") << R"({"objects": [{"name": "A", "type": "null"}]})";
  const std::string host = std::string(LUMIHOST_PATH) + " gather ";
  const std::string plugin = std::string(" --plugin ") + LUMIVANE_MODULE_PATH;

  auto bad = testing_support::RunCommand(host + dir + "/bad.json" + plugin);
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.err, "lumihost gather: " + dir + "/bad.json: objects[0].points[0]: expected a vector [x, y, z], got an array of 2\n");
  EXPECT_EQ(testing_support::RunCommand(host + plugin).exit_code, 2) << "no scene file";
  auto good = testing_support::RunCommand(host + dir + "/good.json" + plugin);
  EXPECT_EQ(good.exit_code, 0) << good.err;
  std::filesystem::remove_all(dir);
}

}  // namespace

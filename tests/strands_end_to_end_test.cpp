// A scene file with a mesh and a smooth spline, through lumihost blobs and
// the built module: the mesh's edges and the spline's segment as strands.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

using nlohmann::json;
using testing_support::RunCommand;

// A square of side 10 at x = 100, and a closed cubic spline through three
// points at z = 5.
const char* const kMeshAndSpline = R"({
  "effect": {"VPSPLINES_OBJECTS": [{"ref": "Mesh", "flags": 1}, {"ref": "Path", "flags": 1}]},
  "objects": [
    {"name": "Mesh", "type": "polygon", "position": [100, 0, 0],
     "points": [[0, 0, 0], [10, 0, 0], [10, 10, 0], [0, 10, 0]], "polygons": [[0, 1, 2, 3]]},
    {"name": "Path", "type": "spline", "spline_type": "cubic", "closed": true, "position": [0, 0, 5],
     "points": [[0, 0, 0], [20, 0, 0], [10, 20, 0]]}
  ]
})";

TEST(StrandsEndToEnd, AMeshAndASmoothSplineBecomeBlobs) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder.Write("strands.json", kMeshAndSpline);
  auto r = RunCommand(std::string(LUMIHOST_PATH) + " blobs " + path + " --plugin " + LUMIVANE_MODULE_PATH);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const json j = json::parse(r.out);
  EXPECT_EQ(j["result"], 0);

  // Four edges of three blobs, the spline's segment, and the open layer.
  const json& layers = j["layers"];
  ASSERT_EQ(layers.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(layers[i].size(), 3u) << "edge " << i;
  EXPECT_EQ(layers[5].size(), 0u);
  const json& blobs = j["blobs"];
  EXPECT_EQ(blobs[1]["position"], json::parse("[103.5, 0, 0]"));
  EXPECT_DOUBLE_EQ(blobs[0]["size_sq"].get<double>(), 2.228169203286535 * 2.228169203286535);

  // The spline's blobs run around the curve at arc-length steps of 3.5 (its
  // blob size): a chord is that long, or shorter where the curve bends.
  const json& strand = layers[4];
  ASSERT_GT(strand.size(), 15u);
  auto at = [&](size_t i) {
    const json& p = blobs[strand[i].get<size_t>()]["position"];
    return std::vector<double>{p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
  };
  EXPECT_EQ(at(0), (std::vector<double>{0, 0, 5}));
  for (size_t i = 0; i < strand.size(); ++i) {
    EXPECT_EQ(blobs[strand[i].get<size_t>()]["size_sq"].get<double>(), 3.5 * 3.5) << "sample " << i;
    EXPECT_EQ(at(i)[2], 5.0) << "sample " << i;
    if (i == 0) continue;
    const double dx = at(i)[0] - at(i - 1)[0], dy = at(i)[1] - at(i - 1)[1];
    const double chord = std::sqrt(dx * dx + dy * dy);
    EXPECT_LE(chord, 3.5 + 1e-9) << "sample " << i;
    EXPECT_GT(chord, 2.5) << "sample " << i;
  }
}

}  // namespace

// lumihost blobs, shade and render on scene files, through the built module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "host_memory.h"
#include "inspect/blob_store_view.h"
#include "renderer.h"
#include "scene_session.h"
#include "support/png_file.h"
#include "support/test_support.h"

namespace {

using nlohmann::json;
using testing_support::RunCommand;

// The trailing space keeps the program path apart from the arguments that callers append.
std::string Lumihost() { return std::string(LUMIHOST_PATH) + " "; }

using testing_support::TemporaryFolder;

// One null of size 7 (the default) at (0, 14, 0), drawn in white.
const char* const kOneNull = R"({
  "effect": {"VPSPLINES_OBJECTS": [{"ref": "N", "flags": 1}]},
  "objects": [{"name": "N", "type": "null", "position": [0, 14, 0]}]
})";

struct Image : testing_support::PngImage {
  // Three bytes per pixel, row after row without padding: in an image 64 wide, (32, 24) starts at
  // 3 * (24 * 64 + 32) = 4704. Nothing checks the range, so x and y must lie inside the image.
  const unsigned char* At(int x, int y) const { return &rgb[3 * (size_t(y) * size_t(width) + size_t(x))]; }
};

Image ReadPng(const std::string& path) {
  Image img;
  // The reader returns the base type, so only the base part of the image is assigned.
  static_cast<testing_support::PngImage&>(img) = testing_support::ReadPngFile(path);
  return img;
}

TEST(HostCommands, BlobsPrintsTheStoreExactly) {
  const TemporaryFolder folder;
  auto r = RunCommand(Lumihost() + "blobs " + folder.Write("blobs.json", kOneNull));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  json j = json::parse(r.out);
  EXPECT_EQ(j["result"], 0);
  EXPECT_EQ(j["layers"], json::parse("[[0]]"));
  ASSERT_EQ(j["blobs"].size(), 1u);
  EXPECT_EQ(j["blobs"][0]["position"], json::parse("[0, 14, 0]"));
  // The store keeps the square of the size, 7 * 7 = 49, which a double holds exactly.
  EXPECT_EQ(j["blobs"][0]["size_sq"].get<double>(), 49.0);
  EXPECT_EQ(j["blobs"][0]["visible"], json::parse("[1, 1, 1]"));
}

// The worked example: the defaults, a blob of size 7 passed at a distance of
// 14 adds a quarter to the field.
TEST(HostCommands, ShadeGivesTheWorkedExample) {
  const TemporaryFolder folder;
  auto r =
      RunCommand(Lumihost() + "shade " + folder.Write("shade.json", kOneNull) + " --origin -100 0 0 --direction 1 0 0");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  json j = json::parse(r.out);
  // The ray runs along the x axis and passes the null at a distance of 14, so the field is 49 /
  // 196 = 0.25 before the exponent is applied.
  const double intensity = std::pow(0.25, 3.3861489999999996);
  // Checks the test's own formula against a number worked out separately, before the program's
  // output is measured by it.
  EXPECT_NEAR(intensity, 0.0091482, 1e-7);
  for (int k = 0; k < 3; ++k) {
    // The white color is weighted by the field as well as the intensity, giving about 0.002287,
    // while the transparency loses the intensity alone.
    EXPECT_DOUBLE_EQ(j["color"][k].get<double>(), intensity * 0.25);
    EXPECT_DOUBLE_EQ(j["transparency"][k].get<double>(), 1.0 - intensity);
  }
}

// A particle of size 0 exactly on the ray adds nothing: the ray shades as if
// only the other particle were there.
TEST(HostCommands, ShadeOverAParticleOfSizeZeroOnTheRay) {
  const TemporaryFolder folder;
  // The scene is cut into pieces: the zero-size particle ends in a comma and can be left out, and
  // the last particle closes the brackets opened here.
  const std::string group = R"({
    "effect": {"VPSPLINES_OBJECTS": [{"ref": "P", "flags": 1}]},
    "objects": [{"name": "P", "type": "particle_group", "particles": [)";
  const std::string zero =
      R"({"id": 0, "alive": true, "position": [0, 0, 0], "size": 0, "age": [0, 1], "lifetime": [10, 1]},)";
  const std::string one =
      R"({"id": 1, "alive": true, "position": [3, 0, 0], "size": 1, "age": [0, 1], "lifetime": [10, 1]}]}]})";
  // Runs along the z axis, straight through the particle at the origin and 3 away from the other.
  // Size squared over distance squared would be 0 / 0 for the first, which is not a number.
  const std::string ray = " --origin 0 0 -90 --direction 0 0 1";
  auto both = RunCommand(Lumihost() + "shade " + folder.Write("zero_size.json", group + zero + one) + ray);
  auto alone = RunCommand(Lumihost() + "shade " + folder.Write("zero_size_alone.json", group + one) + ray);
  ASSERT_EQ(both.exit_code, 0) << both.err;
  ASSERT_EQ(alone.exit_code, 0) << alone.err;
  EXPECT_EQ(json::parse(both.out), json::parse(alone.out));
  // Without this, two results that both saw no particle at all would be equal too.
  EXPECT_LT(json::parse(alone.out)["transparency"][0].get<double>(), 1.0) << "the ray sees the other particle";
}

TEST(HostCommands, ShadeRejectsMalformedVectors) {
  const TemporaryFolder folder;
  auto r = RunCommand(Lumihost() + "shade " + folder.Write("shade_bad.json", kOneNull) +
                      " --origin 0 0 x --direction 1 0 0");
  // A bad argument exits with 2, unlike a scene or module that fails to load, which exits with 1.
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("--origin expects three numbers"), std::string::npos) << r.err;
}

class RenderScene : public ::testing::Test {
 protected:
  // Must stay ahead of the output path, which is built from it; members are initialized in the
  // order they are declared.
  const TemporaryFolder folder;
  const std::string out = folder.File("render.png");
};

const char* const kTwoPoints = R"({
  "camera": {"position": [0, 0, -100], "target": [0, 0, 0], "fov": 40},
  "render": {"width": 64, "height": 48, "background": [0.2, 0.4, 0.6]},
  "effect": {"VPSPLINES_OBJECTS": [{"ref": "P", "flags": 1}], "VPSPLINES_SIZE": 2.0},
  "objects": [{"name": "P", "type": "point", "points": [[0, 0, 0], [10, 5, 0]]}]
})";

TEST_F(RenderScene, BackgroundFarFromBlobsAndBrightestAtTheBlob) {
  auto r = RunCommand(Lumihost() + "render " + folder.Write("two.json", kTwoPoints) + " -o " + out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Each of the two points gets a layer of its own here.
  EXPECT_NE(r.out.find("64x48, 2 blobs in 2 layers"), std::string::npos) << r.out;
  Image img = ReadPng(out);
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 48);
  // The background of 0.2, 0.4 and 0.6 times 255 gives 51, 102 and 153; exact values mean that no
  // visible glow reaches the corner.
  const unsigned char* corner = img.At(0, 0);
  EXPECT_EQ(int(corner[0]), 51);
  EXPECT_EQ(int(corner[1]), 102);
  EXPECT_EQ(int(corner[2]), 153);
  // The brightest pixel lies on one of the blobs: the one at the origin in
  // the middle of the image, or the one at (10, 5, 0) up and to the right.
  auto brightness = [&](int x, int y) { return img.At(x, y)[0] + img.At(x, y)[1] + img.At(x, y)[2]; };
  // Starting below zero lets even a black image yield a pixel. On a tie the first in row order
  // wins, so either blob may be the one found.
  int best = -1, bx = 0, by = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (brightness(x, y) > best) best = brightness(x, y), bx = x, by = y;
  // The camera looks at the origin, so that blob falls in the middle of the image, at 64 / 2 and
  // 48 / 2.
  const bool at_first = std::abs(bx - 32) <= 1 && std::abs(by - 24) <= 1;
  const bool at_second = std::abs(bx - 40) <= 2 && std::abs(by - 19) <= 2;
  EXPECT_TRUE(at_first || at_second) << bx << ", " << by;
  EXPECT_EQ(brightness(32, 24), best) << "the blob's own pixel is as bright as any";
  // Ten pixels to the left it has to be darker, which rules out an evenly lit image.
  EXPECT_GT(brightness(32, 24), brightness(22, 24));
}

TEST_F(RenderScene, ImageIsTheSameForAnyNumberOfThreads) {
  std::string scene = folder.Write("threads.json", kTwoPoints);
  std::string out8 = out + ".8.png";
  ASSERT_EQ(RunCommand(Lumihost() + "render " + scene + " -o " + out + " --threads 1").exit_code, 0);
  ASSERT_EQ(RunCommand(Lumihost() + "render " + scene + " -o " + out8 + " --threads 8").exit_code, 0);
  // Compares the decoded pixels, not the bytes of the files.
  EXPECT_EQ(ReadPng(out).rgb, ReadPng(out8).rgb);
}

TEST_F(RenderScene, TheFloorEndsRaysAtTheirHit) {
  // A blob just above the floor: rays that hit the floor beyond it measure
  // to the hit point, so the floor shows the glow below the blob.
  const char* scene = R"({
    "camera": {"position": [0, 20, -100], "target": [0, 0, 0], "fov": 40},
    "render": {"width": 48, "height": 36},
    "floor": {"height": 0},
    "effect": {"VPSPLINES_OBJECTS": [{"ref": "N", "flags": 1}], "VPSPLINES_SIZE": 3.0},
    "objects": [{"name": "N", "type": "null", "position": [0, 1, 0]}]
  })";
  std::string no_floor = std::string(scene);
  // The 24 characters are the 23 of the floor entry and the line break after it. If the entry is
  // reworded, find returns npos and replace throws, so the test cannot quietly compare two equal
  // scenes.
  no_floor.replace(no_floor.find("\"floor\": {\"height\": 0},"), 24, "");
  std::string out2 = out + ".nofloor.png";
  ASSERT_EQ(RunCommand(Lumihost() + "render " + folder.Write("floor.json", scene) + " -o " + out).exit_code, 0);
  ASSERT_EQ(RunCommand(Lumihost() + "render " + folder.Write("nofloor.json", no_floor) + " -o " + out2).exit_code, 0);
  EXPECT_NE(ReadPng(out).rgb, ReadPng(out2).rgb);
}

TEST_F(RenderScene, ErrorsNameTheProblem) {
  struct Case {
    const char* name;
    std::string args;
    // 1 when the scene, the module or the output file fails, 2 when the command line itself is
    // incomplete.
    int exit_code;
    const char* message;
  };
  // A scene that renders, so in the rows that use it the failure comes from the one argument that
  // is wrong.
  const std::string good = folder.Write("good.json", kTwoPoints);
  const Case cases[] = {
      {"missing scene", "/nonexistent/scene.json -o " + out, 1, "/nonexistent/scene.json: cannot be read"},
      {"broken scene", folder.Write("broken.json", "{\"objects\": [}") + " -o " + out, 1, "line 1, column"},
      {"unwritable output", good + " -o /nonexistent/dir/out.png", 1, "/nonexistent/dir/out.png"},
      {"module does not load", good + " -o " + out + " --plugin /nonexistent/lumivane.so", 1, "cannot load the module"},
      {"no output", good, 2, "-o OUT.png"},
  };
  for (const Case& c : cases) {
    auto r = RunCommand(Lumihost() + "render " + c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
  }
}

// The render summary counts the store where it lies, without a copy.
TEST(HostCommands, TheStoreIsCountedAsItIsViewed) {
  lumihost::Options options;
  // The session runs inside the test process, so it has to be told which module to load.
  options.values.emplace_back("plugin", LUMIVANE_MODULE_PATH);
  std::string error;
  const TemporaryFolder folder;
  auto session = lumihost::SceneSession::Open(folder.Write("count.json", kTwoPoints), options, &error);
  ASSERT_NE(session, nullptr) << error;
  host::BaseThread thread;
  // Opening the render fills the store, so the view and the counts have to come after it.
  ASSERT_EQ(session->OpenRender(&thread), RAY_OK);
  const lumihost::BlobStoreView view = lumihost::ViewBlobStore(session->Data());
  const lumihost::BlobStoreCounts counts = lumihost::CountBlobStore(session->Data());
  EXPECT_EQ(counts.blobs, Int64(view.blobs.size()));
  EXPECT_EQ(counts.layers, Int64(view.layers.size()));
  // The two results could agree and both be wrong; the two points of the scene settle the number.
  EXPECT_EQ(counts.blobs, 2);
}

TEST(RenderBreak, DuringPreparationAndDuringShading) {
  const TemporaryFolder folder;
  std::string path = folder.Write(
      "break.json", R"({
    "render": {"width": 32, "height": 24},
    "effect": {"VPSPLINES_OBJECTS": [{"ref": "P", "flags": 1}]},
    "objects": [{"name": "P", "type": "point", "points": [)" +
                        [] {
                          // A hundred points along the x axis: enough to reach the 63rd, where the
                          // preparation asks for a break, and few enough that it asks only once.
                          std::string pts;
                          for (int i = 0; i < 100; ++i)
                            pts += (i ? ", " : "") + std::string("[") + std::to_string(i) + ", 0, 0]";
                          return pts;
                        }() +
                        "]}]}");
  lumihost::Options options;
  options.values.emplace_back("plugin", LUMIVANE_MODULE_PATH);
  std::string error;
  auto session = lumihost::SceneSession::Open(path, options, &error);
  ASSERT_NE(session, nullptr) << error;
  // A copy, so the thread count changes for this test and not in the scene.
  lumihost::RenderSettings settings = session->GetScene().render;
  settings.threads = 2;

  host::BaseThread preparation;
  preparation.BreakAtTest(1);  // the 63rd point asks, and stops
  auto r = lumihost::RenderImage(&session->Data(), &session->Node(), session->GetScene().document.get(), BaseTime(),
                                 settings, &preparation);
  // The status tells how the whole render ended and the open answer how the preparation did; here
  // both report the break.
  EXPECT_EQ(r.status, lumihost::RenderStatus::kUserBreak);
  EXPECT_EQ(r.open_answer, RAY_USERBREAK);

  host::BaseThread shading;
  shading.BreakAtTest(4);  // past the preparation's one test, into the pixels
  r = lumihost::RenderImage(&session->Data(), &session->Node(), session->GetScene().document.get(), BaseTime(),
                            settings, &shading);
  // The same session renders again after the break, so an interrupted preparation must leave it
  // usable.
  EXPECT_EQ(r.open_answer, RAY_OK);
  EXPECT_EQ(r.status, lumihost::RenderStatus::kUserBreak);
  // A render broken off while shading hands back no partial pixels.
  EXPECT_TRUE(r.image.rgb.empty());
}

// The parameter is the file name of one scene in the examples folder.
class Examples : public ::testing::TestWithParam<std::string> {};

TEST_P(Examples, RenderWithoutError) {
  const TemporaryFolder folder;
  const std::string out = folder.File("example.png");
  // The small size replaces the scene's own and gives the width check below a known value.
  auto r = RunCommand(Lumihost() + "render " + std::string(LUMIVANE_SOURCE_DIR) + "/examples/" + GetParam() + " -o " +
                      out + " --width 96 --height 72");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadPng(out).width, 96);
}

// Scenes are collected when the tests are registered, so a new example is picked up without a
// change here. A missing folder makes the iterator throw.
std::vector<std::string> ExampleScenes() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMIVANE_SOURCE_DIR) + "/examples"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting keeps the order of the tests the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(All, Examples, ::testing::ValuesIn(ExampleScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Drops the five characters of ".json", which each collected name is
                           // known to end with.
                           std::string name = info.param.substr(0, info.param.size() - 5);
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "a-b" becomes "a_b". Two files that differ only in such
                           // characters would clash. The cast matters because isalnum is undefined
                           // for negative char values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace

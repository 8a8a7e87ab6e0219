// Scene files that once crashed or hung the effect (found by the scene
// fuzzer, fuzz/), replayed as the fuzzer runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scene_render.h"

namespace {

std::vector<std::string> RegressionFiles() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMIVANE_SOURCE_DIR) + "/tests/regressions"))
    paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

class HostileScene : public ::testing::TestWithParam<std::string> {};

TEST_P(HostileScene, IsRefusedOrRenderedSafely) {
  std::ifstream in(GetParam(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_TRUE(in.good() || in.eof()) << GetParam();
  EXPECT_EQ(testing_support::RenderUntrustedScene(text.str(), LUMIVANE_SOURCE_DIR), "");
}

INSTANTIATE_TEST_SUITE_P(Regressions, HostileScene, ::testing::ValuesIn(RegressionFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace

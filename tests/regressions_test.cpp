// Inputs that once crashed, hung or misled a reader (found by the fuzzers,
// fuzz/, or by hand), replayed as the fuzzers run them. Scene files lie in
// tests/regressions/ itself; the inputs of the other fuzzers in a folder
// named after theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/scene_files.h"
#include "support/scene_render.h"
#include "support/test_support.h"
#include "support/untrusted_input.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> RegressionFiles() {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(std::string(LUMIVANE_SOURCE_DIR) + "/tests/regressions"))
    if (entry.is_regular_file()) paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string Replay(const std::string& path) {
  const std::string bytes = testing_support::FileText(path);
  const std::string reader = fs::path(path).parent_path().filename().string();
  if (reader == "strings") return testing_support::ReadUntrustedStrings(bytes);
  if (reader == "description") return testing_support::ReadUntrustedDescription(bytes);
  if (reader == "setting") return testing_support::ApplyUntrustedSetting(bytes, LUMIVANE_SOURCE_DIR);
  if (reader == "options") return testing_support::ParseUntrustedOptions(bytes);
  if (bytes.empty()) return "the file is empty";
  return testing_support::RenderUntrustedScene(bytes, LUMIVANE_SOURCE_DIR);
}

class Regression : public ::testing::TestWithParam<std::string> {};

TEST_P(Regression, IsRefusedOrReadSafely) { EXPECT_EQ(Replay(GetParam()), "") << GetParam(); }

INSTANTIATE_TEST_SUITE_P(Inputs, Regression, ::testing::ValuesIn(RegressionFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           const fs::path path(info.param);
                           return testing_support::TestName(path.parent_path().filename().string() + "_" +
                                                            path.stem().string());
                         });

}  // namespace

// Scene files that once crashed or hung the effect (found by the scene
// fuzzer, fuzz/), replayed as the fuzzer runs them.
#include <gtest/gtest.h>

#include "support/scene_files.h"
#include "support/scene_render.h"

namespace {

class HostileScene : public ::testing::TestWithParam<std::string> {};

TEST_P(HostileScene, IsRefusedOrRenderedSafely) {
  const std::string text = testing_support::FileText(GetParam());
  ASSERT_FALSE(text.empty()) << GetParam();
  EXPECT_EQ(testing_support::RenderUntrustedScene(text, LUMIVANE_SOURCE_DIR), "");
}

INSTANTIATE_TEST_SUITE_P(Regressions, HostileScene, ::testing::ValuesIn(testing_support::SourceFiles("tests/regressions")),
                         testing_support::FileTestName);

}  // namespace

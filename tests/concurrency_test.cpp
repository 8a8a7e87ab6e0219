// Every example scene rendered in this process on every core at once, the
// way the host shades: the image must be that of one thread. Under
// ThreadSanitizer (scripts/test runs the tests named Concurrent... and
// ...Thread... in its build-tsan suite) this also proves that the per-ray
// calls share nothing they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "renderer.h"
#include "scene_session.h"
#include "support/scene_files.h"

namespace {

class ConcurrentRender : public ::testing::TestWithParam<std::string> {};

TEST_P(ConcurrentRender, OnAllCoresAsOnOneThread) {
  lumihost::Options options;
  options.values.emplace_back("plugin", LUMIVANE_MODULE_PATH);
  std::string error;
  auto session = lumihost::SceneSession::Open(GetParam(), options, &error);
  ASSERT_NE(session, nullptr) << error;
  lumihost::RenderSettings settings = session->GetScene().render;
  // Small, but with more rows than any machine has cores.
  settings.height = std::max(64, settings.height / 4);
  settings.width = std::max(64, settings.width / 4);
  std::vector<std::uint8_t> images[2];
  for (int threads : {0, 1}) {
    settings.threads = threads;
    host::BaseThread thread;
    lumihost::RenderResult r = lumihost::RenderImage(&session->Data(), &session->Node(),
                                                     session->GetScene().document.get(), BaseTime(), settings, &thread);
    ASSERT_EQ(r.status, lumihost::RenderStatus::kDone) << r.error;
    if (threads == 0) {
      EXPECT_EQ(r.threads, lumihost::RenderThreadCount(settings));
    }
    images[threads] = r.image.rgb;
  }
  EXPECT_TRUE(images[0] == images[1]) << "all cores gave another image than one thread";
}

INSTANTIATE_TEST_SUITE_P(Examples, ConcurrentRender,
                         ::testing::ValuesIn(testing_support::SourceFiles("examples", ".json")),
                         testing_support::FileTestName);

}  // namespace

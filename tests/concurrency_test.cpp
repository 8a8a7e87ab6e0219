// Every example scene rendered in this process on every core at once, the
// way the host shades: the image must be that of one thread. Under
// ThreadSanitizer (scripts/test runs the tests named Concurrent... and
// ...Thread... in its build-tsan suite) this also proves that the per-ray
// calls share nothing they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "renderer.h"
#include "scene_session.h"

namespace {

std::vector<std::string> ExampleScenes() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMIVANE_SOURCE_DIR) + "/examples"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ConcurrentRender : public ::testing::TestWithParam<std::string> {};

TEST_P(ConcurrentRender, OnAllCoresAsOnOneThread) {
  lumihost::Options options;
  options.values.emplace_back("plugin", LUMIVANE_MODULE_PATH);
  std::string error;
  auto session =
      lumihost::SceneSession::Open(std::string(LUMIVANE_SOURCE_DIR) + "/examples/" + GetParam(), options, &error);
  ASSERT_NE(session, nullptr) << error;
  lumihost::RenderSettings settings = session->GetScene().render;
  // Small, but with more rows than any machine has cores.
  settings.height = std::max(64, settings.height / 4);
  settings.width = std::max(64, settings.width / 4);
  std::vector<std::uint8_t> images[2];
  for (int threads : {0, 1}) {
    settings.threads = threads;
    BaseThread thread;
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

INSTANTIATE_TEST_SUITE_P(Examples, ConcurrentRender, ::testing::ValuesIn(ExampleScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.substr(0, info.param.size() - 5);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace

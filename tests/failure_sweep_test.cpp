// Render preparation of every example scene, and of a scene that takes every
// emission path, with each of its allocations failed in turn and then each
// failable host call refused in turn: the answer is 0 or 1, the blob store
// refers only to what exists, a few rays shade, and closing the render gives
// back all the memory the render took.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "c4d_noise.h"
#include "c4d_particles.h"
#include "host_faults.h"
#include "host_memory.h"
#include "host_noise.h"
#include "host_particles.h"
#include "support/scene_files.h"
#include "support/scene_render.h"
#include "support/test_support.h"

namespace {

using testing_support::SceneRender;

std::vector<std::string> SweptScenes() {
  std::vector<std::string> paths = testing_support::SourceFiles("examples", ".json");
  paths.push_back(std::string(LUMIVANE_SOURCE_DIR) + "/tests/data/every_path.json");
  return paths;
}

// What a case that injects no failure arms and disarms.
void Nothing() {}

class FailureSweep : public ::testing::TestWithParam<std::string> {
 protected:
  ~FailureSweep() override {
    host::ResetAllocationFaults();
    host::ResetCallFaults();
    host::FailNoiseAlloc(false);
    host::FailNoiseInitFbm(false);
    host::SetParticleLibrary(true);
  }

  void Load(bool without_gradients = false) {
    std::string error;
    ASSERT_TRUE(
        render.Load(testing_support::FileText(GetParam()), GetParam(), LUMIVANE_SOURCE_DIR, &error, without_gradients))
        << error;
    // The first render makes what lives on between renders, so that the
    // memory a render holds can be measured from the second on.
    render.Open(&thread);
    render.Close();
    live = host::LiveAllocations();
  }

  // One render with a fault that `arm` sets and `disarm` clears again once
  // the open call has answered.
  void RenderFaulted(const std::string& what, const std::function<void()>& arm, const std::function<void()>& disarm) {
    arm();
    const LONG answer = render.Open(&thread);
    disarm();
    EXPECT_TRUE(answer == RAY_OK || answer == RAY_NOMEM) << what << ": answered " << answer;
    if (answer == RAY_NOMEM) {
      EXPECT_EQ(render.node().layers.GetCount(), 0) << what << ": out of memory leaves no render data";
    }
    EXPECT_EQ(render.StoreProblem(), "") << what;
    EXPECT_TRUE(render.Shade(12)) << what << ": a ray came back with a colour that is not a number";
    render.Close();
    EXPECT_EQ(host::LiveAllocations(), live) << what << ": the render kept memory after it closed";
    ++runs;
  }

  SceneRender render;
  host::BaseThread thread;
  int64_t live = 0;
  int runs = 0;
};

TEST_P(FailureSweep, EveryAllocationOfRenderPreparationFails) {
  Load();
  const int64_t before = host::AllocationCount();
  ASSERT_EQ(render.Open(&thread), RAY_OK);
  const int64_t allocations = host::AllocationCount() - before;
  render.Close();
  ASSERT_GT(allocations, 0);
  // Laid out by hand: clang-format would break each call before its name.
  // clang-format off
  for (int64_t k = 0; k < allocations; ++k)
    RenderFaulted("allocation " + std::to_string(k), [k] { host::FailAllocationAfter(k); },
                  host::ResetAllocationFaults);
  RenderFaulted("every allocation", [] { host::FailAllAllocations(true); }, host::ResetAllocationFaults);
  // clang-format on
  std::printf("%s: %lld allocation sites failed one by one\n", GetParam().c_str(), static_cast<long long>(allocations));
}

TEST_P(FailureSweep, EveryFailableHostCallIsRefused) {
  // The particle library is looked up once per module and then kept; the
  // lookup is forgotten here so that this render asks again.
  host::SetParticleLibrary(false);
  TPOS = nullptr;
  Load();
  RenderFaulted("no particle library", Nothing, Nothing);
  host::SetParticleLibrary(true);
  TPOS = nullptr;

  struct Call {
    host::HostCall call;
    const char* name;
  };
  const Call calls[] = {
      {host::HostCall::kMakeVariableTag, "MakeVariableTag"},
      {host::HostCall::kNeighborInit, "Neighbor::Init"},
      {host::HostCall::kSelectionChangerAlloc, "SelectionChanger::Alloc"},
      {host::HostCall::kSelectionChangerInit, "SelectionChanger::InitFromTag"},
      {host::HostCall::kSplineObjectAlloc, "SplineObject::Alloc"},
      {host::HostCall::kSplineHelpAlloc, "SplineHelp::Alloc"},
      {host::HostCall::kSplineHelpInit, "SplineHelp::InitSpline"},
      {host::HostCall::kSplineLengthAlloc, "SplineLengthData::Alloc"},
      {host::HostCall::kSplineLengthInit, "SplineLengthData::Init"},
  };
  // Laid out by hand: clang-format would break each call before its name.
  // clang-format off
  int refused = 1;
  for (const Call& c : calls) {
    const int64_t before = host::CallCount(c.call);
    ASSERT_EQ(render.Open(&thread), RAY_OK);
    render.Close();
    const int64_t made = host::CallCount(c.call) - before;
    for (int64_t n = 0; n < made; ++n, ++refused)
      RenderFaulted(std::string(c.name) + " call " + std::to_string(n), [&] { host::FailCallAfter(c.call, n); },
                    host::ResetCallFaults);
    if (made > 0) {
      RenderFaulted(std::string("every ") + c.name, [&] { host::FailCallAlways(c.call, true); },
                    host::ResetCallFaults);
      ++refused;
    }
  }
  const auto noise_works = [] {
    host::FailNoiseAlloc(false);
    host::FailNoiseInitFbm(false);
  };
  RenderFaulted("C4DNoise::Alloc", [] { host::FailNoiseAlloc(true); }, noise_works);
  RenderFaulted("C4DNoise::InitFbm", [] { host::FailNoiseInitFbm(true); }, noise_works);
  // clang-format on
  refused += 2;
  std::printf("%s: %d host-call failures tried\n", GetParam().c_str(), refused);
}

// Gradient::Alloc fails while the node is set up: the node has no gradients
// at all, and renders with its fallbacks.
TEST_P(FailureSweep, ANodeWithoutGradientsRenders) {
  Load(/*without_gradients=*/true);
  RenderFaulted("no gradients", Nothing, Nothing);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FailureSweep, ::testing::ValuesIn(SweptScenes()), testing_support::FileTestName);

}  // namespace

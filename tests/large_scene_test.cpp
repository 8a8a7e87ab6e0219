// A scene of a million blobs, prepared and rendered through the host's
// renderer on every core. A long test: it runs only when the environment
// sets LUMIVANE_LONG_TESTS (scripts/test does in its release build).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "description/vpsplines.h"
#include "renderer.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/host_view.h"
#include "support/scene_builder.h"

namespace {

using testing_support::HostOf;

using testing_support::SceneBuilder;

TEST(LargeScene, AMillionBlobsRender) {
  if (!std::getenv("LUMIVANE_LONG_TESTS")) GTEST_SKIP() << "a long test; set LUMIVANE_LONG_TESTS to run it";
  constexpr int kObjects = 1000;
  constexpr int kPointsEach = 1000;
  SceneBuilder s;
  std::vector<std::pair<BaseList2D*, LONG>> list;
  // A cube of points, one point object per layer of it.
  for (int i = 0; i < kObjects; ++i) {
    auto* op = static_cast<PointObject*>(s.Add(OBJECT_POINT));
    ASSERT_TRUE(op->ResizePoints(kPointsEach));
    LVector* points = op->GetPointW();
    for (int j = 0; j < kPointsEach; ++j) {
      const int depth = i / 100 * 10 + j / 100;
      points[j] = LVector(Real(i % 100) - 49.5, Real(j % 100) - 49.5, Real(depth) - 49.5);
    }
    list.emplace_back(op, 1);
  }
  testing_support::VideoPostElement element{ID_SOLIDSPLINES_VIDEOPOST};
  element.SetDocument(s.doc());
  auto* node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  node->Init(element);
  SceneBuilder::SetObjectList(element, VPSPLINES_OBJECTS, list);
  element->GetDataInstance()->SetReal(VPSPLINES_SIZE, 0.05);

  lumihost::RenderSettings settings;
  settings.width = 16;
  settings.height = 12;
  settings.camera.position = LVector(0, 0, -300);
  Int64 blobs = 0, layers = 0;
  lumihost::RenderHooks hooks;
  hooks.opened = [&] {
    blobs = node->blobs.GetCount();
    layers = node->layers.GetCount();
  };
  host::BaseThread thread;
  const lumihost::RenderResult r =
      lumihost::RenderImage(node, &element.Host(), HostOf(s.doc()), BaseTime(), settings, &thread, hooks);
  ASSERT_EQ(r.status, lumihost::RenderStatus::kDone) << r.error;
  EXPECT_EQ(blobs, Int64(kObjects) * kPointsEach);
  EXPECT_EQ(layers, kObjects + 1);
  EXPECT_EQ(r.rays, 16 * 12);
  // The cube glows in the middle of the picture, not at its corner.
  const auto brightness = [&](int x, int y) {
    const std::uint8_t* px = &r.image.rgb[3 * (size_t(y) * 16 + size_t(x))];
    return px[0] + px[1] + px[2];
  };
  EXPECT_GT(brightness(8, 6), brightness(0, 0));
  delete node;
}

}  // namespace

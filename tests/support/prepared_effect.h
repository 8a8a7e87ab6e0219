// An effect node in a test scene, prepared for rendering the way the host
// opens a render, with readers for the blob store it builds.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "c4d.h"
#include "host_videopost.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/scene_builder.h"

namespace testing_support {

class PreparedEffect {
 public:
  PreparedEffect();
  ~PreparedEffect();
  PreparedEffect(const PreparedEffect&) = delete;
  PreparedEffect& operator=(const PreparedEffect&) = delete;

  SceneBuilder& scene() { return scene_; }
  SolidSplineData& node() { return *node_; }
  BaseContainer& params() { return *element()->GetDataInstance(); }
  // The effect's node element as the plug-in sees it.
  BaseVideoPost* element() { return host::Interface(&element_); }
  // Stores a colour gradient with knots (position, colour).
  void SetColorGradient(std::initializer_list<std::pair<Real, LVector>> knots);

  // Lists `elements` in the effect's object list, each taking part.
  void List(std::initializer_list<BaseList2D*> elements);
  // Opens a render (FreeRender, then InitRender) and answers its result.
  LONG Open(host::BaseThread* thread = nullptr);

  // Blob indices of each layer, in order.
  std::vector<std::vector<Int32>> Layers() const;
  LVector PositionOf(Int32 blob) const;
  Real SizeOf(Int32 blob) const;
  // The positions of one layer's blobs.
  std::vector<LVector> LayerPositions(size_t layer) const;

  // A polygon mesh at the top of the scene.
  PolygonObject* Mesh(std::initializer_list<LVector> points, std::initializer_list<CPolygon> polygons);
  // A line object at the top of the scene with `segments` over `points`.
  BaseObject* Line(const std::vector<LVector>& points, const std::vector<Segment>& segments);

 private:
  SceneBuilder scene_;
  host::BaseVideoPost element_{ID_SOLIDSPLINES_VIDEOPOST};
  SolidSplineData* node_ = nullptr;
};

using Layering = std::vector<std::vector<Int32>>;

}  // namespace testing_support

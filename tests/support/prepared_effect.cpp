/*
 * Sets up an effect node inside a small scene, opens a render on it and reads the resulting blobs
 * back as standard containers. A test fills the scene and parameters first, then calls Open, and
 * only then uses the readers, which look straight into the node's arrays. The node and its element
 * share the scene's document for the whole life of the object.
 */
#include "support/prepared_effect.h"

#include <algorithm>
#include <cmath>

#include "description/vpsplines.h"
#include "host_faults.h"
#include "host_memory.h"
#include "support/host_view.h"

namespace testing_support {

PreparedEffect::PreparedEffect() {
  // The element gets its document before Init, so the node is never initialised outside the scene.
  element_.SetDocument(HostOf(scene_.doc()));
  node_ = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  node_->Init(element());
}

PreparedEffect::~PreparedEffect() {
  // Injected faults are process-wide state, so they are cleared first: the node's teardown and the
  // next test then run without them.
  host::ResetAllocationFaults();
  host::ResetCallFaults();
  delete node_;
}

void PreparedEffect::List(std::initializer_list<BaseList2D*> elements) {
  std::vector<std::pair<BaseList2D*, LONG>> entries;
  for (BaseList2D* e : elements) entries.emplace_back(e, 1);
  SceneBuilder::SetObjectList(element(), VPSPLINES_OBJECTS, entries);
}

void PreparedEffect::SetColorGradient(std::initializer_list<std::pair<Real, LVector>> knots) {
  Gradient* g = Gradient::Alloc();
  for (const auto& k : knots) {
    GradientKnot knot;
    knot.pos = k.first;
    knot.col = k.second;
    g->InsertKnot(knot);
  }
  params().SetData(VPSPLINES_COLOR_GRADIENT, GeData(CUSTOMDATATYPE_GRADIENT, *g));
  Gradient::Free(g);
}

LONG PreparedEffect::Open(host::BaseThread* thread) {
  VideoPostStruct vps;
  vps.vp = VIDEOPOSTCALL_RENDER;
  vps.open = 1;
  vps.thread = host::Interface(thread);
  vps.doc = scene_.doc();
  return node_->Execute(element(), &vps);
}

// Copies the indices out, so a result taken before a second Open can be compared with one taken
// after it.
std::vector<std::vector<Int32>> PreparedEffect::Layers() const {
  std::vector<std::vector<Int32>> out;
  for (Int64 i = 0; i < node_->layers.GetCount(); ++i) {
    std::vector<Int32> layer;
    for (Int64 j = 0; j < node_->layers[i].indices.GetCount(); ++j) layer.push_back(node_->layers[i].indices[j]);
    out.push_back(layer);
  }
  return out;
}

// A blob holds an index into the positions array, not coordinates, hence the two lookups.
LVector PreparedEffect::PositionOf(Int32 blob) const { return node_->positions[node_->blobs[blob].position]; }

// Blobs store the squared size: a size_sq of 12.25 reads back as 3.5.
Real PreparedEffect::SizeOf(Int32 blob) const { return std::sqrt(node_->blobs[blob].size_sq); }

std::vector<LVector> PreparedEffect::LayerPositions(size_t layer) const {
  std::vector<LVector> out;
  const auto& indices = node_->layers[Int64(layer)].indices;
  for (Int64 j = 0; j < indices.GetCount(); ++j) out.push_back(PositionOf(indices[j]));
  return out;
}

PolygonObject* PreparedEffect::Mesh(std::initializer_list<LVector> points, std::initializer_list<CPolygon> polygons) {
  auto* mesh = static_cast<PolygonObject*>(SceneBuilder::Points(scene_.Add(OBJECT_POLYGON), points));
  mesh->ResizePolygons(LONG(polygons.size()));
  // The write pointer is fetched after the resize, which provides room for the polygons being
  // copied.
  std::copy(polygons.begin(), polygons.end(), mesh->GetPolygonW());
  return mesh;
}

BaseObject* PreparedEffect::Line(const std::vector<LVector>& points, const std::vector<Segment>& segments) {
  auto* line = static_cast<PointObject*>(scene_.Add(OBJECT_LINE));
  line->ResizePoints(LONG(points.size()));
  std::copy(points.begin(), points.end(), line->GetPointW());
  // Without segments the line keeps whatever segment data a new object has; otherwise the tag is
  // sized to the count before it is filled.
  if (!segments.empty()) {
    HostOf(line)->ReplaceVariableTag(TAG_SEGMENT, LONG(segments.size()));
    std::copy(segments.begin(), segments.end(), static_cast<Segment*>(line->GetTagDataW(TAG_SEGMENT)));
  }
  return line;
}

}  // namespace testing_support

// Blobs along polygon edges: every visible edge of a mesh becomes a row of
// evenly spaced blobs in a layer of its own, so a mesh glows as a wireframe
// of light strands with each shared edge drawn once.
#include <cmath>
#include <limits>

#include "shader/blobs/render_preparation.h"
#include "shader/blobs/solid_spline_data.h"

namespace {

constexpr Real kInversePi = 0.3183098861837907;

// The helpers one entry holds, released together on every way out, a user
// break included.
struct EdgeHelpers {
  Neighbor* neighbor = nullptr;
  SelectionChanger* changer = nullptr;
  UCHAR* ngon_edges = nullptr;

  ~EdgeHelpers() {
    GeFree(ngon_edges);
    gDelete(neighbor);
    SelectionChanger::Free(changer);
  }
};

// Lays blobs from A towards B at distances 0, s, 2s, ... that do not exceed
// the edge's length, all in the layer that is open as the edge starts.
void SampleEdge(BlobEmitter& emitter, const LVector& a, const LVector& b, Real k, const LVector& col) {
  emitter.TakeOpenLayer();
  const Real spacing = emitter.Node().spacing;
  // The edge-spacing factor is the spacing itself, for every edge.
  const Real t = spacing;
  const Real L = Len(b - a);
  const Real s = 0.5 * spacing * emitter.K0() * t;
  const LVector u = L == 0.0 ? LVector(0.0, 0.0, 0.0) : (b - a) * (1.0 / L) * s;
  // An edge of no measurable length (not a number, or infinite) has no place
  // for blobs.
  if (!std::isfinite(L)) return;
  LVector p = a;
  Real d = 0.0;
  for (;;) {
    emitter.AddBlob(p, k, col);
    if (emitter.StoreExhausted()) break;
    const Real before = d;
    d = d + s;
    if (L < d) break;
    // A step too small to move d on any more would never end the edge.
    if (d == before) break;
    p = p + u;
  }
}

// Whether edge k of polygon p passes the edge selection: every edge when
// there is none.
bool EdgeSelected(const BaseSelect* edges, LONG p, int k) {
  if (!edges) return true;
  const Int64 index = 4 * Int64(p) + k;
  return index <= std::numeric_limits<LONG>::max() && edges->IsSelected(LONG(index));
}

}  // namespace

Emission EmitPolygonBlobs(BlobEmitter& emitter, const EmissionEntry& entry) {
  BaseObject* op = entry.op;
  const ObjectBlob& e = *entry.source;
  const LONG point_count = op->GetTagDataCount(TAG_POINT);
  const LVector* points = static_cast<const LVector*>(op->GetTagDataR(TAG_POINT, 0));
  const LONG polygon_count = op->GetTagDataCount(TAG_POLYGON);
  const CPolygon* polygons = static_cast<const CPolygon*>(op->GetTagDataR(TAG_POLYGON, 0));
  if (point_count <= 0 || !points || polygon_count <= 0 || !polygons) return Emission::kDone;

  EdgeHelpers helpers;
  helpers.neighbor = gNew Neighbor;
  if (!helpers.neighbor || !helpers.neighbor->Init(point_count, polygons, polygon_count, nullptr)) {
    return Emission::kDone;
  }
  const LVector col = e.use_color ? e.color : EntryGradientColor(emitter, e.color);

  // Only a polygon object has its own edge selection and n-gons.
  PolygonObject* mesh = op->GetType() == OBJECT_POLYGON ? static_cast<PolygonObject*>(op) : nullptr;
  const BaseSelect* edges = nullptr;
  // An object without an edge selection of its own has none selected.
  bool no_edges = false;
  helpers.changer = SelectionChanger::Alloc();
  if (entry.selection) {
    if (helpers.changer && helpers.changer->InitFromTag(e.tag, nullptr)) {
      edges = helpers.changer->GetEdgeS();
    } else if (mesh) {
      edges = mesh->GetEdgeS();
    } else {
      no_edges = true;
    }
  }
  if (mesh) mesh->GetNgonEdgesCompact(&helpers.ngon_edges);

  const Real k = emitter.K0() * kInversePi;
  for (LONG p = 0; p < polygon_count; ++p) {
    const PolyInfo* info = helpers.neighbor->GetPolyInfo(p);
    if (emitter.BreakCheck()) return Emission::kUserBreak;
    const CPolygon& poly = polygons[p];
    const LONG corners[4] = {poly.a, poly.b, poly.c, poly.d};
    for (int edge = 0; edge < 4; ++edge) {
      // A shared edge is drawn with the polygon the helper left it unmarked at.
      if (info && info->mark[edge]) continue;
      // A triangle's c->d has no length; it closes with edge 3, d->a.
      if (edge == 2 && poly.c == poly.d) continue;
      if (helpers.ngon_edges && (helpers.ngon_edges[p] >> edge) & 1) continue;
      const LONG from = corners[edge];
      const LONG to = corners[(edge + 1) % 4];
      if (no_edges || !EdgeSelected(edges, p, edge)) continue;
      if (from < 0 || from >= point_count || to < 0 || to >= point_count) continue;
      SampleEdge(emitter, entry.mg * points[from], entry.mg * points[to], k, col);
      emitter.CloseLayer();
    }
  }
  return Emission::kDone;
}

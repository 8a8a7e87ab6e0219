/*
 * Holds the mesh helpers: n-gons stored as fans of polygons with marks on their inner edges, a
 * neighbour table that marks repeated edges, and a converter from polygon selections to edge
 * selections. They share one numbering, in which edge k of a polygon runs from corner k to the
 * next, wrapping from the fourth corner to the first. Neighbor and SelectionChanger must be
 * initialised before they are queried, and each new initialisation drops the earlier result.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_set>

#include "call_faults.h"
#include "host_baseobject.h"
#include "host_memory.h"
#include "host_polygon.h"
#include "scene_allocation.h"

namespace host {

namespace {

// The two corners of edge k of a polygon.
void EdgeCorners(const CPolygon& p, int k, LONG* from, LONG* to) {
  const LONG corners[4] = {p.a, p.b, p.c, p.d};
  *from = corners[k];
  *to = corners[(k + 1) % 4];
}

bool InRange(LONG index, LONG count) { return index >= 0 && index < count; }

// Edges inside an n-gon that is stored as a fan from its first outline point.
constexpr UCHAR kEdge0 = 1, kEdge3 = 8;

}  // namespace

// ---- n-gons and the mesh's edge selection

Bool PolygonObject::GetNgonEdgesCompact(UCHAR** edges) const {
  if (!edges) return false;
  *edges = nullptr;
  const LONG count = GetPolygonCount();
  if (count <= 0) return false;
  // The block starts zeroed, one byte per polygon, and passes to the caller, who must release it
  // through host::Free.
  UCHAR* bytes = static_cast<UCHAR*>(host::Alloc(Int64(count), true, __LINE__, __FILE__));
  if (!bytes) return false;
  // Polygons written after the n-gons were made carry no marks.
  const size_t known = std::min(ngon_edges_.size(), size_t(count));
  if (known > 0) std::memcpy(bytes, ngon_edges_.data(), known);
  *edges = bytes;
  return true;
}

LONG PolygonObject::AddNgon(const LONG* outline, LONG count) {
  // Outline entries are point indices. One bad index refuses the whole n-gon before the mesh is
  // touched.
  if (!outline || count < 3) return -1;
  for (LONG i = 0; i < count; ++i) {
    if (!InRange(outline[i], GetPointCount())) return -1;
  }
  // A fan of quads from the first outline point, closed by a triangle when
  // one point is left over.
  std::vector<CPolygon> fan;
  std::vector<UCHAR> marks;
  // Each step uses up two outline edges. Five points give the quad 0,1,2,3 at i = 1 and the
  // triangle 0,3,4 at i = 3.
  for (LONG i = 1; i + 1 < count; i += 2) {
    const bool triangle = i + 2 >= count;
    const LONG last = triangle ? i + 1 : i + 2;
    fan.push_back(triangle ? CPolygon(outline[0], outline[i], outline[i + 1])
                           : CPolygon(outline[0], outline[i], outline[i + 1], outline[i + 2]));
    UCHAR m = 0;
    // Edge 0 lies on the outline for the first polygon of the fan and edge 3 for the last one;
    // elsewhere they are shared inside the n-gon. The five-point fan gets the marks 8 and 1.
    if (i > 1) m |= kEdge0;
    if (last < count - 1) m |= kEdge3;
    marks.push_back(m);
  }
  const LONG first = GetPolygonCount();
  std::vector<CPolygon> old;
  // The existing polygons are copied out first and written back after the tag has been replaced
  // with a larger one.
  if (first > 0) old.assign(GetPolygonR(), GetPolygonR() + first);
  if (!ReplaceVariableTag(TAG_POLYGON, first + LONG(fan.size()))) return -1;
  CPolygon* polys = GetPolygonW();
  std::copy(old.begin(), old.end(), polys);
  std::copy(fan.begin(), fan.end(), polys + first);
  // Brings the marks to one per old polygon before the new ones are appended, so that marks and
  // polygons keep the same index.
  ngon_edges_.resize(size_t(first), 0);
  ngon_edges_.insert(ngon_edges_.end(), marks.begin(), marks.end());
  return first;
}

// ---- Neighbor

// Helpers live in the host's allocator, so that its faults reach them.
Neighbor* Neighbor::Alloc() { return new (kHeap, __LINE__, __FILE__) Neighbor; }

void Neighbor::Free(Neighbor*& neighbor) {
  delete neighbor;
  neighbor = nullptr;
}

// The object came from host::Alloc and has a header in front of it, so the standard delete must
// not receive it.
void Neighbor::operator delete(void* p) { host::Free(p); }

Neighbor::~Neighbor() { Release(); }

void Neighbor::Release() {
  FreeBlock(records_);
  count_ = 0;
}

Bool Neighbor::Init(LONG point_count, const CPolygon* polygons, LONG polygon_count, const BaseSelect* selection) {
  // Released first, so a failed Init leaves an empty table and not the previous mesh's.
  Release();
  if (platform_internal::CallFails(host::HostCall::kNeighborInit)) return false;
  if (point_count < 0 || polygon_count < 0 || (polygon_count > 0 && !polygons)) return false;
  for (LONG p = 0; p < polygon_count; ++p) {
    const CPolygon& q = polygons[p];
    if (!InRange(q.a, point_count) || !InRange(q.b, point_count) || !InRange(q.c, point_count) ||
        !InRange(q.d, point_count)) {
      return false;
    }
  }
  // An empty mesh succeeds without records, and GetPolyInfo then answers null for any index.
  if (polygon_count == 0) return true;
  PolyInfo* records =
      static_cast<PolyInfo*>(host::Alloc(Int64(sizeof(PolyInfo)) * polygon_count, true, __LINE__, __FILE__));
  if (!records) return false;
  for (LONG p = 0; p < polygon_count; ++p) new (&records[p]) PolyInfo;

  std::unordered_set<uint64_t> seen;
  for (LONG p = 0; p < polygon_count; ++p) {
    // Polygons outside the selection get no marks, and their edges do not count as seen either.
    if (selection && !selection->IsSelected(p)) continue;
    const CPolygon& q = polygons[p];
    for (int k = 0; k < 4; ++k) {
      // A triangle repeats its third corner as the fourth, so its edge 2 has no length.
      if (k == 2 && q.c == q.d) continue;
      LONG from, to;
      EdgeCorners(q, k, &from, &to);
      if (from == to) continue;
      // The smaller corner goes in the upper half, so 3 to 7 and 7 to 3 give the same key.
      const uint64_t key = (uint64_t(uint32_t(std::min(from, to))) << 32) | uint32_t(std::max(from, to));
      // The first polygon to use an edge stays unmarked; later users of it are marked.
      if (!seen.insert(key).second) records[p].mark[k] = true;
    }
  }
  records_ = records;
  count_ = polygon_count;
  return true;
}

PolyInfo* Neighbor::GetPolyInfo(LONG poly) {
  if (!records_ || !InRange(poly, count_)) return nullptr;
  return &records_[poly];
}

// ---- SelectionChanger

SelectionChanger* SelectionChanger::Alloc() {
  if (platform_internal::CallFails(host::HostCall::kSelectionChangerAlloc)) return nullptr;
  if (!scene_internal::AllocationGranted()) return nullptr;
  return new (std::nothrow) SelectionChanger;
}

void SelectionChanger::Free(SelectionChanger*& changer) {
  delete changer;
  changer = nullptr;
}

Bool SelectionChanger::InitFromTag(BaseTag* tag, BaseObject*) {
  edges_.DeselectAll();
  if (platform_internal::CallFails(host::HostCall::kSelectionChangerInit)) return false;
  if (!tag || tag->GetType() != TAG_POLYGON_SELECTION) return false;
  const BaseSelect* polygons = static_cast<SelectionTag*>(tag)->GetBaseSelect();
  if (!polygons) return false;
  // Largest p for which 4 * p + 3 still fits a LONG.
  constexpr LONG kLastPolygon = (std::numeric_limits<LONG>::max() - 3) / 4;
  for (LONG p : polygons->Indices()) {
    if (p > kLastPolygon) break;  // its edge numbers would not fit
    // Polygon 5 selects edges 20 to 23. Triangles get four numbers as well, which keeps the
    // numbering uniform.
    for (LONG k = 0; k < 4; ++k) edges_.Select(4 * p + k);
  }
  return true;
}

}  // namespace host

// The host's polygon helpers: the edge-neighbour helper and the selection
// changer. Edge k of polygon p runs a->b, b->c, c->d, d->a for k = 0..3 and
// is numbered 4 * p + k in an edge selection; a triangle (c == d) closes
// with edge 3, d->a.
#pragma once

#include "c4d_polygon.h"
#include "host_baseselect.h"
#include "host_basetag.h"

namespace host {

class BaseObject;

using ::PolyInfo;

// Finds the edges that polygons share. Of all polygons that have an edge
// (the same two points, in either direction), only the first in index order
// keeps it unmarked; every later occurrence is marked, so that drawing the
// unmarked edges draws every edge once. An edge whose two ends are one
// point, and edge 2 of a triangle, are never marked.
class Neighbor {
 public:
  // A new helper without records, or null when memory runs out.
  static Neighbor* Alloc();
  // Destroys the helper with its records and clears the pointer; null is
  // allowed.
  static void Free(Neighbor*& neighbor);

  ~Neighbor();
  Neighbor(const Neighbor&) = delete;
  Neighbor& operator=(const Neighbor&) = delete;
  // Helpers live in the host's allocator (made with host::kHeap).
  static void operator delete(void* p);

  // Builds the records for `polygon_count` polygons over `point_count`
  // points. With a selection only the selected polygons share edges; the
  // others keep unmarked records. False, with no records, when a polygon
  // names a point out of range, the counts are negative, the polygons are
  // missing or memory runs out.
  Bool Init(LONG point_count, const CPolygon* polygons, LONG polygon_count, const BaseSelect* selection);
  // The record of polygon `poly`, or null when it is out of range or the
  // helper holds no records.
  PolyInfo* GetPolyInfo(LONG poly);

 private:
  Neighbor() = default;
  void Release();
  PolyInfo* records_ = nullptr;
  LONG count_ = 0;
};

// Converts a tag's selection into other kinds of selection. This host
// converts polygon selections: their edge selection holds every edge
// 4 * p + k (k = 0..3) of every selected polygon p.
class SelectionChanger {
 public:
  // A new changer, or null when the host cannot give one.
  static SelectionChanger* Alloc();
  // Destroys the changer with its selections and clears the pointer; null
  // is allowed.
  static void Free(SelectionChanger*& changer);

  // Takes the selection of a polygon selection tag; `op` (the object the
  // selection belongs to) is not needed for that and may be null. False, with
  // the selections emptied, for another kind of tag or a tag that gives no
  // selection.
  Bool InitFromTag(BaseTag* tag, BaseObject* op = nullptr);
  // The edge selection derived from the tag; the changer owns it.
  BaseSelect* GetEdgeS() { return &edges_; }

 private:
  SelectionChanger() = default;
  BaseSelect edges_;
};

}  // namespace host

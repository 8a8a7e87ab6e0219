// Scene objects: a tree of objects with local matrices, tags, and the caches
// that the host builds for deformers and generators.
//
// A cache (or deform cache) is an object tree that the host built for an
// object and owns as part of it. Its root has no parent; its matrices are
// relative to the object that owns it, so a cache object's world matrix is
// the owner's world matrix times the cache tree's local matrices.
#pragma once

#include "c4d_baselist.h"
#include "c4d_baseselect.h"
#include "c4d_basetag.h"
#include "c4d_spline.h"
#include "c4d_types.h"

class BaseDocument;

// Host type numbers of objects.
constexpr LONG OBJECT_POLYGON = 5100;
constexpr LONG OBJECT_SPLINE = 5101;
constexpr LONG OBJECT_INSTANCE = 5126;
constexpr LONG OBJECT_LINE = 5137;
constexpr LONG OBJECT_NULL = 5140;
constexpr LONG OBJECT_POINT = 5156;
constexpr LONG OBJECT_SPHERE = 5160;
constexpr LONG OBJECT_PARTICLE_GROUP = 1001381;
// The base type that every object is an instance of.
constexpr LONG OBJECT_BASE = 5155;
// Host type numbers of the generators that build their result from the
// objects placed below them. This host knows them by number only: it draws
// nothing of its own for them.
inline constexpr LONG OBJECT_CHILD_GENERATORS[] = {5109, 5142, 5150, 1018544, 1018957};

// Settings of an instance object: its switch and the object it shows.
constexpr LONG INSTANCE_LINK = 1001;
constexpr LONG INSTANCE_RENDER_INSTANCE = 1002;
// Settings of a sphere object.
constexpr LONG SPHERE_RADIUS = 1110;
constexpr LONG SPHERE_RENDER_PERFECT = 1113;

// An object's display colour: in mode 2 the object shows its own `color`;
// in the other modes the host takes the colour from elsewhere.
struct ObjectColorProperties {
  LONG mode = 0;
  LVector color{1.0, 1.0, 1.0};
};

class BaseObject : public BaseList2D {
 public:
  // A new object of `type` outside any document, with identity matrix and no
  // data, or null when memory runs out. Point-holding types (5100, 5101,
  // 5137, 5156) give a PointObject with no points.
  static BaseObject* Alloc(LONG type);
  // Takes the object out of its tree or document, destroys it with its
  // children, tags and caches, and clears the pointer; null is allowed.
  static void Free(BaseObject*& op);

  // The tree. A top-level object and the root of a cache have no parent.
  BaseObject* GetUp() const;
  BaseObject* GetDown() const;
  BaseObject* GetNext() const;

  // The matrix relative to the parent (or to a cache's owner).
  LMatrix GetMl() const;
  void SetMl(const LMatrix& m);
  // The world matrix: the parents' matrices times the local one.
  LMatrix GetMg() const;
  // Sets the local matrix so that the world matrix becomes `m`.
  void SetMg(const LMatrix& m);

  // False when the object is disabled.
  Bool GetDeformMode() const;
  void SetDeformMode(Bool enabled);
  void GetColorProperties(ObjectColorProperties* co) const;
  void SetColorProperties(const ObjectColorProperties& co);

  // The root of the object's deform cache, or null.
  BaseObject* GetDeformCache() const;
  // The root of the object's cache, or null. `hh` is not used.
  BaseObject* GetCache(void* hh = nullptr) const;

  // Tags. GetTag answers the nr-th tag of `type` (from 0), or null.
  BaseTag* GetFirstTag() const;
  BaseTag* GetTag(LONG type, LONG nr = 0) const;
  // Inserts `tag` after `pred` (first when pred is null); the object owns it.
  void InsertTag(BaseTag* tag, BaseTag* pred = nullptr);
  // Makes a variable tag of `type` with `count` cleared records and inserts
  // it after `pred` (first when null); an existing tag of that type is
  // replaced in its place. Null, with the object unchanged, when the type is
  // not variable, the count is negative or the host refuses.
  VariableTag* MakeVariableTag(LONG type, LONG count, BaseTag* pred = nullptr);
  // The record count and records of the nr-th variable tag of `type`;
  // 0 and null when there is none.
  LONG GetTagDataCount(LONG type) const;
  const void* GetTagDataR(LONG type, LONG nr = 0) const;
  void* GetTagDataW(LONG type, LONG nr = 0);

  // A message to the object. MSG_UPDATE tells the host that the object's
  // data changed; the host rebuilds a spline's cache.
  Bool Message(LONG type, void* data = nullptr);

  // Building the tree. An object that is inserted must be out of every
  // tree; it takes the document of its new place.
  void InsertUnder(BaseObject* parent);      // as first child
  void InsertUnderLast(BaseObject* parent);  // as last child
  void InsertAfter(BaseObject* pred);
  // Takes the object (with its subtree) out of its tree and document; the
  // caller owns it afterwards.
  void Remove();
};

// An object that holds points (point tag 5600): point, polygon, spline and
// line objects. It is an instance of OBJECT_POINT.
class PointObject : public BaseObject {
 public:
  LONG GetPointCount() const { return GetTagDataCount(TAG_POINT); }
  const LVector* GetPointR() const { return static_cast<const LVector*>(GetTagDataR(TAG_POINT)); }
  LVector* GetPointW() { return static_cast<LVector*>(GetTagDataW(TAG_POINT)); }
  // Gives the object `count` points, all at the origin; false when memory
  // runs out (the old points are kept then).
  Bool ResizePoints(LONG count);
};

// A polygon mesh: points and polygons (polygon tag 5604). An n-gon (an
// outline of any length) is stored as a fan of quads from its first outline
// point, closed by a triangle when one point is left over; the fan's inner
// edges are marked as lying inside the n-gon.
class PolygonObject : public PointObject {
 public:
  LONG GetPolygonCount() const { return GetTagDataCount(TAG_POLYGON); }
  const CPolygon* GetPolygonR() const { return static_cast<const CPolygon*>(GetTagDataR(TAG_POLYGON)); }
  CPolygon* GetPolygonW() { return static_cast<CPolygon*>(GetTagDataW(TAG_POLYGON)); }
  // Gives the object `count` polygons, all cleared; false when memory runs
  // out (the old polygons are kept then).
  Bool ResizePolygons(LONG count);

  // Fills `*edges` with one byte per polygon whose bit k is set when edge k
  // lies inside an n-gon; the caller frees the block with GeFree. False,
  // with `*edges` null, when the mesh has no polygons or memory runs out.
  Bool GetNgonEdgesCompact(UCHAR** edges) const;
  // The mesh's own edge selection (edge k of polygon p is 4 * p + k); the
  // mesh owns it.
  BaseSelect* GetEdgeS();
};

// A spline: points and segments (segment tag 5672); without a segment tag
// its points form one segment. How the host evaluates and tessellates it is
// set out in c4d_spline.h. Message MSG_UPDATE rebuilds its cache, the line
// object that the host draws and that plug-ins find in GetCache.
class SplineObject : public PointObject {
 public:
  // A new spline of spline type `type` with `count` points at the origin and
  // no segment tag, outside any document; null when the count is negative,
  // the type is unknown or the host cannot make it.
  static SplineObject* Alloc(LONG count, LONG type);

  LONG GetSplineType() const;
  // The closed switch (parameter SPLINEOBJECT_CLOSED) closes every segment.
  Bool IsClosed() const;
  // The point at natural parameter `t` (clamped to 0..1) of segment
  // `segment`, in the spline's own coordinates, evaluated on `points` in
  // place of the spline's own points when given; the origin for a segment
  // that does not exist or has no points.
  LVector GetSplinePoint(Real t, LONG segment = 0, const LVector* points = nullptr) const;

  LONG GetSegmentCount() const { return GetTagDataCount(TAG_SEGMENT); }
  const Segment* GetSegmentR() const { return static_cast<const Segment*>(GetTagDataR(TAG_SEGMENT)); }
  Segment* GetSegmentW() { return static_cast<Segment*>(GetTagDataW(TAG_SEGMENT)); }
};

// The host's scene objects: a tree of objects with local matrices, tags, and
// the caches that the host builds for deformers and generators.
//
// A cache (or deform cache) is an object tree that the host built for an
// object and owns as part of it. Its root has no parent; its matrices are
// relative to the object that owns it, so a cache object's world matrix is
// the owner's world matrix times the cache tree's local matrices.
#pragma once

#include <vector>

#include "c4d_baseobject.h"
#include "c4d_spline.h"
#include "host_baselist.h"
#include "host_baseselect.h"
#include "host_basetag.h"

namespace host {

class BaseDocument;

class BaseObject : public BaseList2D {
 public:
  // A new object of `type` outside any document, with identity matrix and no
  // data, or null when memory runs out. Point-holding types
  // (OBJECT_POLYGON, OBJECT_SPLINE, OBJECT_LINE, OBJECT_POINT) give a
  // PointObject with no points, OBJECT_PARTICLE_GROUP a ParticleGroup
  // without particles.
  static BaseObject* Alloc(LONG type);
  // Takes the object out of its tree or document, destroys it with its
  // children, tags and caches, and clears the pointer; null is allowed.
  static void Free(BaseObject*& op);

  ~BaseObject() override;

  // Every object is an instance of OBJECT_BASE; PointObject adds
  // OBJECT_POINT.
  Bool IsInstanceOf(LONG type) const override { return type == GetType() || type == OBJECT_BASE; }
  BaseObject* AsObject() override { return this; }

  // The tree. A top-level object and the root of a cache have no parent.
  BaseObject* GetUp() const { return up_; }
  BaseObject* GetDown() const { return down_; }
  BaseObject* GetNext() const { return next_; }

  // The matrix relative to the parent (or to a cache's owner).
  const LMatrix& GetMl() const { return ml_; }
  void SetMl(const LMatrix& m) { ml_ = m; }
  // The world matrix: the parents' matrices times the local one.
  LMatrix GetMg() const;
  // Sets the local matrix so that the world matrix becomes `m`.
  void SetMg(const LMatrix& m);

  // False when the object is disabled.
  Bool GetDeformMode() const { return enabled_; }
  void SetDeformMode(Bool enabled) { enabled_ = enabled; }
  void GetColorProperties(ObjectColorProperties* co) const;
  void SetColorProperties(const ObjectColorProperties& co) { color_ = co; }

  // The root of the object's deform cache, or null.
  BaseObject* GetDeformCache() const { return deform_cache_; }
  // The root of the object's cache, or null. `hh` is not used.
  BaseObject* GetCache(void* hh = nullptr) const;

  // Tags. GetTag answers the nr-th tag of `type` (from 0), or null.
  BaseTag* GetFirstTag() const { return first_tag_; }
  BaseTag* GetTag(LONG type, LONG nr = 0) const;
  // Inserts `tag` after `pred` (first when pred is null); the object owns it.
  void InsertTag(BaseTag* tag, BaseTag* pred = nullptr);
  // Makes a variable tag of `type` with `count` cleared records and inserts
  // it after `pred` (first when null); an existing tag of that type is
  // replaced in its place. Null, with the object unchanged, when the type is
  // not variable, the count is negative or memory runs out.
  VariableTag* MakeVariableTag(LONG type, LONG count, BaseTag* pred = nullptr);
  // The record count and records of the nr-th variable tag of `type`;
  // 0 and null when there is none.
  LONG GetTagDataCount(LONG type) const;
  const void* GetTagDataR(LONG type, LONG nr = 0) const;
  void* GetTagDataW(LONG type, LONG nr = 0);

  // A message to the object. MSG_UPDATE tells the host that the object's
  // data changed; the host counts them, and rebuilds a spline's cache.
  Bool Message(LONG type, void* data = nullptr);
  Int64 GetUpdateCount() const { return updates_; }

  // Host side: building the tree. An object that is inserted must be out of
  // every tree; it takes the document of its new place.
  void InsertUnder(BaseObject* parent);      // as first child
  void InsertUnderLast(BaseObject* parent);  // as last child
  void InsertAfter(BaseObject* pred);
  // Takes the object (with its subtree) out of its tree and document; the
  // caller owns it afterwards.
  void Remove();
  // Gives the object a cache or deform cache tree, destroying the old one
  // (null leaves none).
  // `root` must be out of every tree; the object owns it.
  void SetCache(BaseObject* root);
  void SetDeformCache(BaseObject* root);
  // The object whose cache tree this object is the root of, or null.
  BaseObject* GetCacheOwner() const { return cache_owner_; }
  // MakeVariableTag without its fault injection, for data the host makes
  // itself.
  VariableTag* ReplaceVariableTag(LONG type, LONG count, BaseTag* pred = nullptr);

 protected:
  explicit BaseObject(LONG type);

 private:
  friend class BaseDocument;
  friend class BaseTag;
  void SetTreeDocument(BaseDocument* doc);
  void Unlink();
  void AdoptCache(BaseObject*& slot, BaseObject* root);

  BaseObject* up_ = nullptr;
  BaseObject* down_ = nullptr;
  BaseObject* next_ = nullptr;
  BaseObject* pred_ = nullptr;
  BaseObject* cache_owner_ = nullptr;
  BaseObject* cache_ = nullptr;
  BaseObject* deform_cache_ = nullptr;
  BaseTag* first_tag_ = nullptr;
  LMatrix ml_;
  ObjectColorProperties color_;
  Bool enabled_ = true;
  Int64 updates_ = 0;
};

// An object that holds points (point tag 5600): point, polygon, spline and
// line objects. It is an instance of OBJECT_POINT.
class PointObject : public BaseObject {
 public:
  Bool IsInstanceOf(LONG type) const override { return type == OBJECT_POINT || BaseObject::IsInstanceOf(type); }

  LONG GetPointCount() const { return GetTagDataCount(TAG_POINT); }
  const LVector* GetPointR() const { return static_cast<const LVector*>(GetTagDataR(TAG_POINT)); }
  LVector* GetPointW() { return static_cast<LVector*>(GetTagDataW(TAG_POINT)); }
  // Gives the object `count` points, all at the origin; false when memory
  // runs out (the old points are kept then).
  Bool ResizePoints(LONG count);

 protected:
  friend class BaseObject;
  explicit PointObject(LONG type) : BaseObject(type) {}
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
  // lies inside an n-gon; the caller frees the block with _GeFree. False,
  // with `*edges` null, when the mesh has no polygons or memory runs out.
  Bool GetNgonEdgesCompact(UCHAR** edges) const;
  // The mesh's own edge selection (edge k of polygon p is 4 * p + k); the
  // mesh owns it.
  BaseSelect* GetEdgeS() { return &edge_selection_; }

  // Host side: appends the n-gon through the `count` (at least 3) points of
  // `outline`; answers the index of its first polygon, or -1 when the outline
  // is too short, names a point out of range or memory runs out.
  LONG AddNgon(const LONG* outline, LONG count);

 protected:
  friend class BaseObject;
  explicit PolygonObject(LONG type) : PointObject(type) {}

 private:
  std::vector<UCHAR> ngon_edges_;  // per polygon; shorter when later ones have none
  BaseSelect edge_selection_;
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

  LONG GetSplineType() const { return spline_type_; }
  // False for an unknown type (the old type is kept).
  Bool SetSplineType(LONG type);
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

 protected:
  friend class BaseObject;
  explicit SplineObject(LONG type) : PointObject(type) {}

 private:
  // Replaces the cache by a line object tessellating the spline; none when
  // the spline has no points, inconsistent segments or memory runs out.
  void BuildLineCache();
  LONG spline_type_ = SPLINETYPE_LINEAR;
};

inline ::BaseObject* Interface(const BaseObject* op) { return ToInterface<::BaseObject>(op); }

}  // namespace host

// Tags: elements that an object carries. Variable tags hold the object's
// per-element data (points, polygons, segments); selection tags hold a
// selection; other tags hold only their parameter container.
#pragma once

#include "c4d_baselist.h"
#include "c4d_baseselect.h"
#include "c4d_types.h"

class BaseObject;

// Host type numbers of tags.
constexpr LONG TAG_POINT = 5600;        // variable: one LVector per point
constexpr LONG TAG_POLYGON = 5604;      // variable: one CPolygon per polygon
constexpr LONG TAG_COMPOSITING = 5637;  // the render visibility settings
constexpr LONG TAG_SEGMENT = 5672;      // variable: one Segment per spline segment
constexpr LONG TAG_POLYGON_SELECTION = 5673;
constexpr LONG TAG_POINT_SELECTION = 5674;
// The base type that every tag is an instance of.
constexpr LONG TAG_BASE = 5694;

// Switches (Bools) of the compositing tag: whether rays of a kind (see the
// ray types in c4d_videopost.h) see the object. A new compositing tag has
// them all on.
constexpr LONG COMPOSITINGTAG_SEEN_BY_CAMERA = 1002;
constexpr LONG COMPOSITINGTAG_SEEN_BY_GI = 1017;
constexpr LONG COMPOSITINGTAG_SEEN_BY_TRANSPARENCY = 1127;
constexpr LONG COMPOSITINGTAG_SEEN_BY_REFLECTION = 1128;
constexpr LONG COMPOSITINGTAG_SEEN_BY_REFRACTION = 1129;
constexpr LONG COMPOSITINGTAG_SEEN_BY_AO = 1142;

// A polygon by its four point indices; a triangle repeats its third (c == d).
struct CPolygon {
  LONG a = 0, b = 0, c = 0, d = 0;
  CPolygon() = default;
  CPolygon(LONG a_, LONG b_, LONG c_) : a(a_), b(b_), c(c_), d(c_) {}
  CPolygon(LONG a_, LONG b_, LONG c_, LONG d_) : a(a_), b(b_), c(c_), d(d_) {}
};

// One spline segment: its point count and whether it is closed (non-zero).
// A spline's segments take its points one after another, segment 0 first.
struct Segment {
  Int32 cnt = 0;
  Int32 closed = 0;
};

class BaseTag : public BaseList2D {
 public:
  // A new tag of `type` that carries no data (for the selection types a
  // SelectionTag, for the variable types a VariableTag without elements),
  // or null when memory runs out. A new compositing tag has its switches on.
  static BaseTag* Alloc(LONG type);
  // Takes the tag off its object, destroys it and clears the pointer.
  static void Free(BaseTag*& tag);

  BaseTag* GetNext() const;
  // Takes the tag off its object; the caller owns it afterwards.
  void Remove();
};

// A tag holding `count` fixed-size records in host memory. Its records start
// cleared to zero.
class VariableTag : public BaseTag {
 public:
  // The record size of a variable tag type, or 0 when the type holds none.
  static Int64 RecordSize(LONG type) {
    switch (type) {
      case TAG_POINT: return Int64(sizeof(LVector));
      case TAG_POLYGON: return Int64(sizeof(CPolygon));
      case TAG_SEGMENT: return Int64(sizeof(Segment));
      default: return 0;
    }
  }

  // The records; null when the tag holds none.
  void* GetDataAddressW();
};

// A point or polygon selection tag.
class SelectionTag : public BaseTag {
 public:
  // The tag's selection, which the tag owns; null while the host withholds it.
  BaseSelect* GetBaseSelect();
};

// Custom data types of the host: colour gradients, spline curves and
// include/exclude lists. Each is stored in a parameter container as a whole
// value under its data type id, and lives in the host.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_types.h"
#include "c4d_videopost.h"

class BaseDocument;
class BaseList2D;

constexpr LONG CUSTOMDATATYPE_GRADIENT = 1000481;
constexpr LONG CUSTOMDATATYPE_SPLINE = 1009060;
constexpr LONG CUSTOMDATATYPE_INEXCLUDE_LIST = 1009290;

struct GradientKnot {
  LVector col{1.0, 1.0, 1.0};
  Real brightness = 1.0;
  Real pos = 0.0;
  Real bias = 0.5;
  LONG index = 0;
};

// A colour gradient over [0, 1]. Between two knots the host interpolates
// linearly; a knot's bias (0..1, 0.5 = even) moves the point where the colour
// is halfway between it and the next knot. Below the first knot and above the
// last the end colours hold. A knot's colour is scaled by its brightness.
// After InitRender the gradient is only read, so it can be evaluated from
// many threads at once.
class Gradient : public CustomDataType {
 public:
  // A new gradient without knots, or null when it cannot be made.
  static Gradient* Alloc();
  // Destroys the gradient and clears the pointer; null is allowed.
  static void Free(Gradient*& gradient);

  // Adds a knot; answers its index, or -1 when memory runs out.
  LONG InsertKnot(const GradientKnot& knot);
  LONG GetKnotCount() const;
  // Knot `i`; a default knot for an index out of range.
  GradientKnot GetKnot(LONG i) const;
  // Prepares the knots for evaluation (sorted by position).
  Bool InitRender(const InitRenderStruct& irs);
  // The colour at `pos`; (0, 0, 0) for a gradient without knots.
  LVector CalcGradientPixel(Real pos) const;
};

struct CustomSplineKnot {
  LVector pos;  // the knot's place (x) and value (y)
  LONG flags = 0;
};

// A curve y(x), used as a profile over [0, 1]. With roundness 0 the host
// interpolates linearly between knots; with roundness r > 0 it eases each
// span with a smoothstep blended by r. Outside the first and last knot the
// end values hold. Knots are taken by place, in whatever order they were
// written; evaluating allocates nothing, so many threads can read at once.
class SplineData : public CustomDataType {
 public:
  static SplineData* Alloc();
  static void Free(SplineData*& spline);

  // Replaces the knots by `count` knots evenly spread over x in [0, 1] with
  // y = 0; answers false when memory runs out.
  Bool MakeLinearSpline(LONG count);
  void SetRound(Real round);
  Real GetRound() const;
  // The knot record to read or write, or null for an index out of range.
  CustomSplineKnot* GetKnot(LONG i);
  LONG GetKnotCount() const;
  // The point of the curve at place `u`: (u, y(u), 0).
  LVector GetPoint(Real u) const;
};

// An ordered list of scene elements, each with flag bits. Entries name
// elements by their unique id, so an element removed from its document no
// longer resolves.
class InExcludeData : public CustomDataType {
 public:
  static InExcludeData* Alloc();
  static void Free(InExcludeData*& list);

  // Appends `element` with `flags`; false when memory runs out.
  Bool InsertObject(const BaseList2D* element, LONG flags);
  LONG GetObjectCount() const;
  LONG GetFlags(LONG i) const;
  // The element of entry `i` in `doc`, or null when it is no longer there.
  BaseList2D* ObjectFromIndex(const BaseDocument* doc, LONG i) const;
};

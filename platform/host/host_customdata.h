// The host's custom data types: colour gradients, spline curves and
// include/exclude lists. How they evaluate is set out in c4d_customdata.h.
#pragma once

#include <vector>

#include "c4d_customdata.h"
#include "host_basecontainer.h"

namespace host {

class BaseDocument;
class BaseList2D;

using ::CustomSplineKnot;
using ::GradientKnot;

class Gradient : public CustomDataType {
 public:
  // A new gradient without knots, or null when it cannot be made.
  static Gradient* Alloc();
  // Destroys the gradient and clears the pointer; null is allowed.
  static void Free(Gradient*& gradient);

  // Adds a knot; answers its index, or -1 when memory runs out.
  LONG InsertKnot(const GradientKnot& knot);
  LONG GetKnotCount() const { return LONG(knots_.size()); }
  // Knot `i`; a default knot for an index out of range.
  GradientKnot GetKnot(LONG i) const { return i >= 0 && i < GetKnotCount() ? knots_[size_t(i)] : GradientKnot(); }
  // Prepares the knots for evaluation (sorted by position).
  Bool InitRender();
  // The colour at `pos`; (0, 0, 0) for a gradient without knots.
  LVector CalcGradientPixel(Real pos) const;

  CustomDataType* Clone() const override;

 private:
  std::vector<GradientKnot> knots_;
  std::vector<GradientKnot> render_knots_;  // sorted, set by InitRender
  bool prepared_ = false;
};

class SplineData : public CustomDataType {
 public:
  static SplineData* Alloc();
  static void Free(SplineData*& spline);

  // Replaces the knots by `count` knots evenly spread over x in [0, 1] with
  // y = 0; answers false when memory runs out.
  Bool MakeLinearSpline(LONG count);
  void SetRound(Real round) { round_ = round; }
  Real GetRound() const { return round_; }
  // The knot record to read or write, or null for an index out of range.
  CustomSplineKnot* GetKnot(LONG i);
  LONG GetKnotCount() const { return LONG(knots_.size()); }
  // The point of the curve at place `u`: (u, y(u), 0).
  LVector GetPoint(Real u) const;

  CustomDataType* Clone() const override;

 private:
  std::vector<CustomSplineKnot> knots_;
  Real round_ = 0.0;
};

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

  CustomDataType* Clone() const override;

 private:
  struct Entry {
    Int64 uid;
    LONG flags;
  };
  std::vector<Entry> entries_;
};

// Makes Gradient::Alloc fail (tests).
void FailGradientAlloc(bool fail);
// Switches the include/exclude list library off: its operations then answer
// 0 and null (tests).
void SetInExcludeLibrary(bool present);

}  // namespace host

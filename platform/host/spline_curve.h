// Evaluating and measuring spline segments (platform internal): shared by
// spline objects, their caches and the length helpers.
#pragma once

#include <vector>

#include "host_baseobject.h"

namespace host {
namespace spline_internal {

struct SegmentRange {
  LONG start = 0;
  LONG count = 0;
  bool closed = false;
};

// The segments of a spline or line object: its segment records, or one
// segment of all points without a segment tag. A spline takes the closed
// state from its switch, a line object from each record. False when a
// record's count is negative or the records ask for more points than the
// object holds.
bool Segments(const PointObject& op, std::vector<SegmentRange>* out);

// One segment, ready to evaluate.
struct Curve {
  const LVector* points = nullptr;  // the segment's first point
  LONG count = 0;
  bool closed = false;
  LONG type = SPLINETYPE_LINEAR;

  LONG Spans() const { return count < 2 ? 0 : (closed ? count : count - 1); }
  // The point at natural parameter t (clamped to 0..1).
  LVector At(Real t) const;
  // The point at fraction f (0..1) of span `span`.
  LVector AtSpan(LONG span, Real f) const;
};

// Samples along a curve in world space: natural parameters and the arc
// length up to each, `per_span` chords per span.
struct ArcTable {
  std::vector<Real> t;
  std::vector<Real> length;

  void Measure(const Curve& curve, const LMatrix& mg, LONG per_span);
  Real Total() const { return length.empty() ? 0.0 : length.back(); }
};

// The natural parameter at arc-length fraction `u` (clamped to 0..1) of a
// table's samples; `u` itself when the table measures no length.
Real NaturalAt(const std::vector<Real>& t, const std::vector<Real>& length, Real u);

// Chords per span that measure a curve of `type` well enough.
LONG ChordsPerSpan(LONG type);

}  // namespace spline_internal
}  // namespace host

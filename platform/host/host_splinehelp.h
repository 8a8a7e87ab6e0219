// The host's helpers that measure splines and line objects along their
// length, as c4d_splinehelp.h sets out.
#pragma once

#include <vector>

#include "c4d_splinehelp.h"

namespace host {

class BaseObject;
class SplineObject;

// Segment lengths of a spline object or a line object (the cache of a
// spline, whose segment records say which segments are closed).
class SplineHelp {
 public:
  // A new helper, or null when the host cannot give one.
  static SplineHelp* Alloc();
  // Destroys the helper and clears the pointer; null is allowed.
  static void Free(SplineHelp*& helper);

  // Measures `op`. The up vector, the rail object and the four flags (rail
  // as target, deformed points, forced update, global space) only steer
  // what this host does not compute (the frames along the spline); lengths
  // are world lengths whatever they say. False, measuring nothing, when
  // `op` is no spline or line object, has no points, or has segment records
  // that ask for more points than it holds (or a negative number).
  Bool InitSpline(BaseObject* op, const LVector& up = LVector(), BaseObject* rail = nullptr, Bool rail_target = false,
                  Bool deformed = true, Bool force_update = false, Bool global_space = false);
  // The number of segments measured.
  LONG GetSegmentCount() const { return LONG(lengths_.size()); }
  // The world length of segment `segment`; 0 for a segment out of range.
  Real GetSegmentLength(LONG segment) const;

 private:
  SplineHelp() = default;
  std::vector<Real> lengths_;
};

// Arc length along one segment of a spline, and its inverse.
class SplineLengthData {
 public:
  // A new record, or null when the host cannot give one.
  static SplineLengthData* Alloc();
  // Destroys the record and clears the pointer; null is allowed.
  static void Free(SplineLengthData*& data);

  // Measures segment `segment` of `op`, evaluated on `points` in place of
  // its own points when given. False, with nothing measured, when `op` is
  // null or the segment does not exist.
  Bool Init(const SplineObject* op, LONG segment = 0, const LVector* points = nullptr);
  // The segment's world length; 0 before Init.
  Real GetLength() const;
  // The natural parameter at which the arc length from the segment's start
  // is `u` (clamped to 0..1) times the segment's length. A segment of length
  // 0, and a record that measured nothing, answer `u` itself.
  Real UniformToNatural(Real u) const;

 private:
  SplineLengthData() = default;
  std::vector<Real> t_;       // natural parameters of the samples, ascending
  std::vector<Real> length_;  // arc length from the segment's start to each
};

}  // namespace host

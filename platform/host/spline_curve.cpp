/*
 * Splits a point object into segments, evaluates each as straight or cubic spans, and measures arc
 * length by adding up chords. Measure fills two parallel arrays, natural parameter and length so
 * far, and NaturalAt searches them to turn a fraction of the length back into a parameter.
 */
#include "spline_curve.h"

#include <algorithm>
#include <cmath>

#include "host_splinehelp.h"

namespace host {

namespace spline_internal {

bool Segments(const PointObject& op, std::vector<SegmentRange>* out) {
  out->clear();
  const LONG points = op.GetPointCount();
  const bool spline = op.GetType() == OBJECT_SPLINE;
  const bool switch_closed = spline && static_cast<const SplineObject&>(op).IsClosed();
  const LONG n = op.GetTagDataCount(TAG_SEGMENT);
  const Segment* records = static_cast<const Segment*>(op.GetTagDataR(TAG_SEGMENT));
  if (n <= 0 || !records) {
    // No segment records means one segment over all points; an object without points has none,
    // which still counts as success.
    if (points > 0) out->push_back({0, points, switch_closed});
    return true;
  }
  // Summed in 64 bits, so large counts cannot wrap round and slip past the test against `points`.
  Int64 start = 0;
  for (LONG j = 0; j < n; ++j) {
    if (records[j].cnt < 0 || start + records[j].cnt > points) {
      out->clear();
      return false;
    }
    out->push_back({LONG(start), records[j].cnt, spline ? switch_closed : records[j].closed != 0});
    start += records[j].cnt;
  }
  return true;
}

LVector Curve::AtSpan(LONG span, Real f) const {
  if (count <= 0) return LVector();
  if (count == 1) return points[0];
  auto point = [this](LONG j) {
    // With 4 points, a closed curve maps -1 to 3 and 4 to 0; an open one clamps them to 0 and 3.
    if (closed) return points[((j % count) + count) % count];
    return points[std::clamp<LONG>(j, 0, count - 1)];
  };
  const LVector p1 = point(span);
  const LVector p2 = point(span + 1);
  if (type != SPLINETYPE_CUBIC) return p1 + (p2 - p1) * f;
  const LVector p0 = point(span - 1);
  const LVector p3 = point(span + 2);
  const Real f2 = f * f;
  const Real f3 = f2 * f;
  // A Catmull-Rom cubic: f = 0 gives p1 and f = 1 gives p2, so the curve passes through its points
  // and spans join.
  return (p1 * 2.0 + (p2 - p0) * f + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * f2 +
          (p1 * 3.0 - p0 - p2 * 3.0 + p3) * f3) *
         0.5;
}

LVector Curve::At(Real t) const {
  const LONG spans = Spans();
  if (spans == 0) return AtSpan(0, 0.0);
  t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
  const Real x = t * spans;
  // t = 1 gives x equal to `spans`; the minimum keeps it in the last span with fraction 1.
  const LONG span = std::min(LONG(x), spans - 1);
  return AtSpan(span, x - span);
}

void ArcTable::Measure(const Curve& curve, const LMatrix& mg, LONG per_span) {
  // Both arrays start with one zero sample, so a curve without spans measures 0.
  t.assign(1, 0.0);
  length.assign(1, 0.0);
  const LONG spans = curve.Spans();
  LVector last = mg * curve.AtSpan(0, 0.0);
  for (LONG i = 0; i < spans; ++i) {
    for (LONG s = 1; s <= per_span; ++s) {
      const Real f = Real(s) / Real(per_span);
      const LVector p = mg * curve.AtSpan(i, f);
      t.push_back((Real(i) + f) / Real(spans));
      length.push_back(length.back() + Len(p - last));
      last = p;
    }
  }
}

Real NaturalAt(const std::vector<Real>& t, const std::vector<Real>& length, Real u) {
  u = std::isnan(u) ? 0.0 : std::clamp(u, 0.0, 1.0);
  const Real total = length.empty() ? 0.0 : length.back();
  if (!(total > 0.0) || !std::isfinite(total)) return u;
  const Real target = u * total;
  const size_t j = size_t(std::lower_bound(length.begin(), length.end(), target) - length.begin());
  if (j == 0) return t.front();
  if (j >= length.size()) return t.back();
  const Real chord = length[j] - length[j - 1];
  if (!(chord > 0.0)) return t[j];
  // Linear between two samples. With t = 0, 0.5, 1 and lengths 0, 1, 4, u = 0.5 seeks length 2 and
  // gives 0.5 + 0.5 * (1 / 3), about 0.667.
  return t[j - 1] + (t[j] - t[j - 1]) * ((target - length[j - 1]) / chord);
}

LONG ChordsPerSpan(LONG type) { return type == SPLINETYPE_CUBIC ? SPLINE_LENGTH_SAMPLES : 1; }

}  // namespace spline_internal

}  // namespace host

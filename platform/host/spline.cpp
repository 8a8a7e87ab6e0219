/*
 * Creates spline objects, evaluates points on them and builds the line object kept as their cache.
 * Each path first splits the points into segments and then evaluates a segment through a temporary
 * Curve that points into the spline's own array. The cache gets its point total before anything is
 * written, so TessellatedCount has to give the same answer in the counting pass and in the filling
 * pass.
 */
#include <new>

#include "call_faults.h"
#include "host_baseobject.h"
#include "scene_allocation.h"
#include "spline_curve.h"

namespace host {

namespace {

bool KnownSplineType(LONG type) { return type == SPLINETYPE_LINEAR || type == SPLINETYPE_CUBIC; }

// Points the line object gets for one segment of a spline of `type`.
LONG TessellatedCount(const spline_internal::SegmentRange& seg, LONG type) {
  if (type != SPLINETYPE_CUBIC || seg.count < 2) return seg.count;
  const LONG spans = seg.closed ? seg.count : seg.count - 1;
  // A closed segment ends where it starts, so the end point is not repeated. Four cubic points
  // give 4 * SPLINE_CACHE_SUBDIVISION points when closed, and 3 * SPLINE_CACHE_SUBDIVISION + 1
  // when open.
  return spans * SPLINE_CACHE_SUBDIVISION + (seg.closed ? 0 : 1);
}

}  // namespace

SplineObject* SplineObject::Alloc(LONG count, LONG type) {
  if (platform_internal::CallFails(host::HostCall::kSplineObjectAlloc)) return nullptr;
  if (count < 0 || !KnownSplineType(type)) return nullptr;
  BaseObject* op = BaseObject::Alloc(OBJECT_SPLINE);
  if (!op) return nullptr;
  SplineObject* spline = static_cast<SplineObject*>(op);
  spline->spline_type_ = type;
  // Sizes the point array. If that fails the new object is freed here, so the caller never gets a
  // half-built spline.
  if (!spline->ReplaceVariableTag(TAG_POINT, count)) {
    BaseObject::Free(op);
    return nullptr;
  }
  return spline;
}

Bool SplineObject::SetSplineType(LONG type) {
  if (!KnownSplineType(type)) return false;
  spline_type_ = type;
  return true;
}

Bool SplineObject::IsClosed() const { return GetDataInstance()->GetBool(SPLINEOBJECT_CLOSED, false); }

LVector SplineObject::GetSplinePoint(Real t, LONG segment, const LVector* points) const {
  std::vector<spline_internal::SegmentRange> segments;
  if (!spline_internal::Segments(*this, &segments) || segment < 0 || segment >= LONG(segments.size())) {
    return LVector();
  }
  // Given points replace the spline's own, but the segment ranges still come from the object, so
  // the array must cover the same point count.
  const LVector* base = points ? points : GetPointR();
  if (!base) return LVector();
  const spline_internal::SegmentRange& seg = segments[size_t(segment)];
  const spline_internal::Curve curve{base + seg.start, seg.count, seg.closed, spline_type_};
  return curve.At(t);
}

void SplineObject::BuildLineCache() {
  // The old cache goes first, so each early return below leaves the spline without a cache and not
  // with a stale one.
  SetCache(nullptr);
  std::vector<spline_internal::SegmentRange> segments;
  const LVector* points = GetPointR();
  if (!points || !spline_internal::Segments(*this, &segments) || segments.empty()) return;

  LONG total = 0;
  for (const auto& seg : segments) total += TessellatedCount(seg, spline_type_);
  BaseObject* line = BaseObject::Alloc(OBJECT_LINE);
  if (!line) return;
  PointObject* lp = static_cast<PointObject*>(line);
  if (!lp->ReplaceVariableTag(TAG_POINT, total) || !lp->ReplaceVariableTag(TAG_SEGMENT, LONG(segments.size()))) {
    // The line is not attached to anything yet, so it has to be freed here.
    BaseObject::Free(line);
    return;
  }
  LVector* out = lp->GetPointW();
  Segment* records = static_cast<Segment*>(lp->GetTagDataW(TAG_SEGMENT));
  LONG at = 0;
  for (size_t j = 0; j < segments.size(); ++j) {
    const spline_internal::SegmentRange& seg = segments[j];
    const spline_internal::Curve curve{points + seg.start, seg.count, seg.closed, spline_type_};
    const LONG n = TessellatedCount(seg, spline_type_);
    if (n == seg.count) {
      for (LONG i = 0; i < n; ++i) out[at + i] = curve.points[i];
    } else {
      for (LONG i = 0; i < n; ++i) {
        // Quotient and remainder give the span and the fraction in it. The last sample of an open
        // curve falls one past the final span with fraction 0, where AtSpan clamps to the last
        // point.
        out[at + i] = curve.AtSpan(i / SPLINE_CACHE_SUBDIVISION,
                                   Real(i % SPLINE_CACHE_SUBDIVISION) / Real(SPLINE_CACHE_SUBDIVISION));
      }
    }
    records[j].cnt = n;
    records[j].closed = seg.closed ? 1 : 0;
    // Segments are packed one after the other, matching the running start that Segments computes
    // from the counts.
    at += n;
  }
  SetCache(line);
}

}  // namespace host

/*
 * Offers two length helpers over the shared arc tables: SplineHelp keeps one total per segment of
 * a spline or line object, and SplineLengthData keeps the full table of one segment to map between
 * length and parameter. Both measure in world space through the object's global matrix. They store
 * results and not the object, so a later change to the spline shows only after another Init.
 */
#include <new>

#include "call_faults.h"
#include "host_baseobject.h"
#include "host_splinehelp.h"
#include "scene_allocation.h"
#include "spline_curve.h"

namespace host {

namespace {

// The spline type a point object is measured as: line objects run straight.
LONG CurveType(const PointObject& op) {
  return op.GetType() == OBJECT_SPLINE ? static_cast<const SplineObject&>(op).GetSplineType() : SPLINETYPE_LINEAR;
}

}  // namespace

// ---- SplineHelp

SplineHelp* SplineHelp::Alloc() {
  if (platform_internal::CallFails(host::HostCall::kSplineHelpAlloc)) return nullptr;
  if (!scene_internal::AllocationGranted()) return nullptr;
  return new (std::nothrow) SplineHelp;
}

void SplineHelp::Free(SplineHelp*& helper) {
  delete helper;
  helper = nullptr;
}

Bool SplineHelp::InitSpline(BaseObject* op, const LVector&, BaseObject*, Bool, Bool, Bool, Bool) {
  // Cleared before any check, so a failed call leaves zero segments and not the lengths of an
  // earlier object.
  lengths_.clear();
  if (platform_internal::CallFails(host::HostCall::kSplineHelpInit)) return false;
  if (!op || (op->GetType() != OBJECT_SPLINE && op->GetType() != OBJECT_LINE)) return false;
  const PointObject& po = static_cast<const PointObject&>(*op);
  const LVector* points = po.GetPointR();
  std::vector<spline_internal::SegmentRange> segments;
  if (!points || !spline_internal::Segments(po, &segments)) return false;
  const LMatrix mg = op->GetMg();
  const LONG type = CurveType(po);
  spline_internal::ArcTable table;
  for (const auto& seg : segments) {
    // One table serves all segments, as Measure resets it. Straight spans need a single chord,
    // cubic ones are sampled.
    table.Measure({points + seg.start, seg.count, seg.closed, type}, mg, spline_internal::ChordsPerSpan(type));
    // One entry per segment, empty ones included, so the index here is the segment number.
    lengths_.push_back(table.Total());
  }
  return true;
}

Real SplineHelp::GetSegmentLength(LONG segment) const {
  // Out of range answers 0, the same as a segment without length.
  if (segment < 0 || segment >= GetSegmentCount()) return 0.0;
  return lengths_[size_t(segment)];
}

// ---- SplineLengthData

SplineLengthData* SplineLengthData::Alloc() {
  if (platform_internal::CallFails(host::HostCall::kSplineLengthAlloc)) return nullptr;
  if (!scene_internal::AllocationGranted()) return nullptr;
  return new (std::nothrow) SplineLengthData;
}

void SplineLengthData::Free(SplineLengthData*& data) {
  delete data;
  data = nullptr;
}

Bool SplineLengthData::Init(const SplineObject* op, LONG segment, const LVector* points) {
  // Both arrays are emptied together; after a failed Init the length is 0 and UniformToNatural
  // just gives back `u`, clamped to 0..1.
  t_.clear();
  length_.clear();
  if (platform_internal::CallFails(host::HostCall::kSplineLengthInit)) return false;
  if (!op) return false;
  std::vector<spline_internal::SegmentRange> segments;
  if (!spline_internal::Segments(*op, &segments) || segment < 0 || segment >= LONG(segments.size())) return false;
  // Points given by the caller stand in for the object's own. They are indexed by the object's
  // segment ranges, so they must cover all of its points up to this segment's end.
  const LVector* base = points ? points : op->GetPointR();
  const spline_internal::SegmentRange& seg = segments[size_t(segment)];
  if (!base && seg.count > 0) return false;
  spline_internal::ArcTable table;
  const LONG type = op->GetSplineType();
  // An empty segment may come without a point array; the test avoids adding an offset to a null
  // pointer.
  table.Measure({base ? base + seg.start : nullptr, seg.count, seg.closed, type}, op->GetMg(),
                spline_internal::ChordsPerSpan(type));
  // The arrays move as a pair, since NaturalAt uses one index for both and needs them equally
  // long.
  t_ = std::move(table.t);
  length_ = std::move(table.length);
  return true;
}

Real SplineLengthData::GetLength() const { return length_.empty() ? 0.0 : length_.back(); }

Real SplineLengthData::UniformToNatural(Real u) const { return spline_internal::NaturalAt(t_, length_, u); }

}  // namespace host

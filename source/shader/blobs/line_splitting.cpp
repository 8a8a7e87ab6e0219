// Line object splitting: every segment of a line object becomes a linear
// spline of its own, owned by render preparation, so that the spline path
// sees one segment at a time and knows its share of the whole line.
#include "shader/blobs/line_splitting.h"

#include <algorithm>

#include "shader/blobs/render_preparation.h"

namespace {

// Gives a new spline its segment's points, record, parameters and matrix,
// and lets the host bring it up to date.
void FillSegmentSpline(SplineObject* spline, const LVector* line_points, LONG line_point_count, Int64 offset,
                       const Segment& segment, Real length, LONG segment_count, LONG index, const LMatrix& mg) {
  const LONG cnt = segment.cnt;
  LVector* points = spline->GetPointW();
  // Segment records that run past the line's points copy nothing rather
  // than read beyond them.
  if (line_points && points && cnt != 0 && offset + cnt <= line_point_count) {
    std::copy(line_points + offset, line_points + offset + cnt, points);
  }
  Segment* record = spline->GetSegmentW();
  record->cnt = cnt;
  record->closed = segment.closed;
  BaseContainer* data = spline->GetDataInstance();
  data->SetBool(SPLINEOBJECT_CLOSED, segment.closed != 0);
  data->SetReal(SEGMENT_LENGTH, length);
  data->SetLong(SEGMENT_COUNT, segment_count);
  data->SetLong(SEGMENT_INDEX, index);
  spline->SetMg(mg);
  spline->Message(MSG_UPDATE);
}

}  // namespace

void SplitLineObject(const ObjectBlob& line_entry, GeDynamicArray<ObjectBlob>& render_list) {
  BaseObject* line = line_entry.op->AsObject();
  if (!line) return;
  SplineHelp* help = SplineHelp::Alloc();
  if (!help) return;
  if (!help->InitSpline(line, LVector(0.0, 0.0, 0.0), nullptr, false, true, false, false)) {
    SplineHelp::Free(help);
    return;
  }
  const LONG n = line->GetTagDataCount(TAG_SEGMENT);
  const Segment* segments = static_cast<const Segment*>(line->GetTagDataR(TAG_SEGMENT, 0));
  if (n <= 0 || !segments) {
    SplineHelp::Free(help);
    return;
  }
  const LVector* points = static_cast<const LVector*>(line->GetTagDataR(TAG_POINT, 0));
  const LONG point_count = line->GetTagDataCount(TAG_POINT);
  const LMatrix mg = line->GetMg();

  // Every segment advances the offset, made or skipped, so that each later
  // segment still takes its own points.
  Int64 offset = 0;
  for (LONG j = 0; j < n; ++j) {
    const Real length = help->GetSegmentLength(j);
    const LONG cnt = segments[j].cnt;
    SplineObject* spline = SplineObject::Alloc(cnt, SPLINETYPE_LINEAR);
    if (spline) {
      BaseObject* made = spline;
      if (!spline->MakeVariableTag(TAG_SEGMENT, 1, nullptr) ||
          !render_list.Append(ObjectBlob(spline, nullptr, line_entry.mg, line_entry.color, line_entry.use_color,
                                         line_entry.exclude_mask, line_entry.visible_a, line_entry.visible_b,
                                         line_entry.visible_c, 1))) {
        BaseObject::Free(made);
      } else {
        FillSegmentSpline(spline, points, point_count, offset, segments[j], length, n, j, mg);
      }
    }
    offset += cnt;
  }
  SplineHelp::Free(help);
}

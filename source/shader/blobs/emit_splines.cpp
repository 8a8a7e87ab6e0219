// Blobs along spline segments: samples spaced by arc length, sized by the
// thickness profile, kept where they fall inside the drawn range of the
// whole line object and coloured by their place within that range.
#include <algorithm>

#include "shader/blobs/line_splitting.h"
#include "shader/blobs/render_preparation.h"
#include "shader/blobs/solid_spline_data.h"

namespace {

constexpr Real kThicknessCap = 1e308;

}  // namespace

Emission EmitSplineBlobs(BlobEmitter& emitter, const EmissionEntry& entry) {
  // Only the per-segment splines of line splitting reach this path, and
  // every object of the spline type is a SplineObject.
  const SplineObject* spline = static_cast<const SplineObject*>(entry.op);
  const ObjectBlob& e = *entry.source;
  const SolidSplineData& node = emitter.Node();
  const SplineData* profile = node.function_data.thickness_spline;
  const Gradient* gradient = node.function_data.color_gradient;
  const Real k0 = emitter.K0();

  SplineLengthData* arc = SplineLengthData::Alloc();
  if (!arc || !arc->Init(spline, 0, nullptr)) {
    SplineLengthData::Free(arc);
    return Emission::kDone;
  }
  const BaseContainer* data = spline->GetDataInstance();
  const Real len = data->GetReal(SEGMENT_LENGTH, 0.0);
  const LONG n = data->GetLong(SEGMENT_COUNT, 0);
  const LONG j = data->GetLong(SEGMENT_INDEX, 0);
  const Real share = 1.0 / Real(n);
  const Real base = Real(j) * share;

  // A length that is not a number fails the test too.
  if (len > 0.0) {
    Real d = 0.0;
    Real before = 0.0;
    do {
      if (emitter.BreakCheck()) {
        SplineLengthData::Free(arc);
        return Emission::kUserBreak;
      }
      const Real u = std::clamp(d / len, 0.0, 1.0);
      const LVector p = spline->GetSplinePoint(arc->UniformToNatural(u), 0, nullptr);
      const Real y = profile ? profile->GetPoint(u).y : 0.0;
      const Real th = node.min_thickness > y ? node.min_thickness : std::min(y, kThicknessCap);
      const Real s = th * k0;
      // Every sample advances d, drawn or not: the range removes samples
      // but never moves them.
      before = d;
      d = d + 0.5 * node.spacing * s;
      const Real g = u * share + base;
      if (node.range_start <= g && g < node.range_end) {
        LVector c = e.color;
        if (!e.use_color && gradient) {
          const Real t = std::clamp((g - node.range_start) / (node.range_end - node.range_start), 0.0, 1.0);
          c = gradient->CalcGradientPixel(t);
        }
        emitter.AddBlob(entry.mg * p, 0.5 * s, c);
      }
      // A step too small to move d on any more would never end the loop.
    } while (d < len && d != before);
  }
  emitter.CloseLayer();
  SplineLengthData::Free(arc);
  return Emission::kDone;
}

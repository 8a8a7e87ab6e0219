// Spline measuring helpers, kept by the host.
#include "c4d_baseobject.h"
#include "c4d_splinehelp.h"
#include "kept_table.h"

using c4d_module::Host;
using c4d_module::Node;

namespace {

// Both helpers drop const, so that const methods can pass their object to the table as a handle.
C4D_SplineHelp* Help(const SplineHelp* h) { return reinterpret_cast<C4D_SplineHelp*>(const_cast<SplineHelp*>(h)); }
// Does not clash with the text helper c4d_module::Length, because this file brings in only Host
// and Node.
C4D_SplineLength* Length(const SplineLengthData* d) {
  return reinterpret_cast<C4D_SplineLength*>(const_cast<SplineLengthData*>(d));
}

}  // namespace

SplineHelp* SplineHelp::Alloc() { return reinterpret_cast<SplineHelp*>(Host().spline.help_alloc()); }

void SplineHelp::Free(SplineHelp*& helper) {
  // Null is skipped; the caller's pointer is null afterwards in either case.
  if (helper) Host().spline.help_free(Help(helper));
  helper = nullptr;
}

Bool SplineHelp::InitSpline(BaseObject* op, const LVector& up, BaseObject* rail, Bool rail_target, Bool deformed,
                            Bool force_update, Bool global_space) {
  // The up vector crosses by address, so the converted copy must outlive the call. A null rail
  // stays null through Node.
  const C4D_Vector u = c4d_module::ToC(up);
  return Host().spline.help_init(Help(this), Node(op), &u, Node(rail), rail_target, deformed, force_update,
                                 global_space) != 0;
}

LONG SplineHelp::GetSegmentCount() const { return Host().spline.help_segment_count(Help(this)); }

// Asks the host on each call; neither the length nor the segment index is kept or checked here.
Real SplineHelp::GetSegmentLength(LONG segment) const { return Host().spline.help_segment_length(Help(this), segment); }

SplineLengthData* SplineLengthData::Alloc() {
  return reinterpret_cast<SplineLengthData*>(Host().spline.length_alloc());
}

void SplineLengthData::Free(SplineLengthData*& data) {
  if (data) Host().spline.length_free(Length(data));
  data = nullptr;
}

Bool SplineLengthData::Init(const SplineObject* op, LONG segment, const LVector* points) {
  // The points are passed uncopied, and null stays null.
  return Host().spline.length_init(Length(this), Node(op), segment, c4d_module::ToC(points)) != 0;
}

Real SplineLengthData::GetLength() const { return Host().spline.length(Length(this)); }

// u goes to the host unclamped.
Real SplineLengthData::UniformToNatural(Real u) const { return Host().spline.uniform_to_natural(Length(this), u); }

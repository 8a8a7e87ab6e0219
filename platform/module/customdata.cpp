// Gradients, spline curves and object lists: values the host holds.
#include "c4d_customdata.h"
#include "kept_table.h"

using c4d_module::As;
using c4d_module::Custom;
using c4d_module::Host;
using c4d_module::Node;

namespace {

// Starts zeroed, so whatever is not copied below reaches the host as zero. FromC mirrors it: a
// knot field handled in only one of the two is lost between InsertKnot and GetKnot.
C4D_GradientKnot ToC(const GradientKnot& k) {
  C4D_GradientKnot c{};
  c.col = c4d_module::ToC(k.col);
  c.brightness = k.brightness;
  c.pos = k.pos;
  c.bias = k.bias;
  c.index = k.index;
  return c;
}

GradientKnot FromC(const C4D_GradientKnot& c) {
  GradientKnot k;
  k.col = c4d_module::FromC(c.col);
  k.brightness = c.brightness;
  k.pos = c.pos;
  k.bias = c.bias;
  k.index = c.index;
  return k;
}

}  // namespace

// ---- Gradient

Gradient* Gradient::Alloc() { return As<Gradient>(Host().custom.gradient_alloc()); }

// The same host entry frees gradients, splines and lists. The caller's pointer is taken by
// reference and nulled, so a second call with it does nothing; other copies of the pointer are
// left dangling.
void Gradient::Free(Gradient*& gradient) {
  if (gradient) Host().custom.free(Custom(gradient));
  gradient = nullptr;
}

LONG Gradient::InsertKnot(const GradientKnot& knot) {
  const C4D_GradientKnot c = ToC(knot);
  return Host().custom.gradient_insert_knot(Custom(this), &c);
}

LONG Gradient::GetKnotCount() const { return Host().custom.gradient_knot_count(Custom(this)); }

// An index the host refuses yields a default knot, which looks like a real one with those values,
// so callers should keep `i` below GetKnotCount().
GradientKnot Gradient::GetKnot(LONG i) const {
  C4D_GradientKnot c{};
  if (!Host().custom.gradient_knot(Custom(this), i, &c)) return GradientKnot();
  return FromC(c);
}

// `reserved` is not passed on. A false answer means the host could not prepare the gradient.
Bool Gradient::InitRender(const InitRenderStruct& irs) {
  C4D_InitRender c{};
  c.doc = Node(irs.doc);
  c.time = c4d_module::ToC(irs.time);
  c.fps = irs.fps;
  // Borrowed, not copied: the pointer stays good only while `irs.docpath` lives unchanged, which
  // the reference covers for the length of this call.
  c.docpath = irs.docpath.c_str();
  c.docpath_length = c4d_module::Length(irs.docpath);
  c.linear_workflow = irs.linear_workflow;
  c.document_color_profile = irs.document_color_profile;
  return Host().custom.gradient_init_render(Custom(this), &c) != 0;
}

LVector Gradient::CalcGradientPixel(Real pos) const {
  return c4d_module::FromC(Host().custom.gradient_eval(Custom(this), pos));
}

// ---- SplineData

SplineData* SplineData::Alloc() { return As<SplineData>(Host().custom.spline_alloc()); }

void SplineData::Free(SplineData*& spline) {
  if (spline) Host().custom.free(Custom(spline));
  spline = nullptr;
}

Bool SplineData::MakeLinearSpline(LONG count) { return Host().custom.spline_make_linear(Custom(this), count) != 0; }

void SplineData::SetRound(Real round) { Host().custom.spline_set_round(Custom(this), round); }

Real SplineData::GetRound() const { return Host().custom.spline_round(Custom(this)); }

// Hands out the host's own record under the interface's type, so writing through the pointer needs
// no further call. That works only while CustomSplineKnot keeps the layout of the host's knot.
CustomSplineKnot* SplineData::GetKnot(LONG i) {
  return reinterpret_cast<CustomSplineKnot*>(Host().custom.spline_knot(Custom(this), i));
}

LONG SplineData::GetKnotCount() const { return Host().custom.spline_knot_count(Custom(this)); }

LVector SplineData::GetPoint(Real u) const { return c4d_module::FromC(Host().custom.spline_point(Custom(this), u)); }

// ---- InExcludeData

InExcludeData* InExcludeData::Alloc() { return As<InExcludeData>(Host().custom.list_alloc()); }

void InExcludeData::Free(InExcludeData*& list) {
  if (list) Host().custom.free(Custom(list));
  list = nullptr;
}

// A null element answers false before the host is called.
Bool InExcludeData::InsertObject(const BaseList2D* element, LONG flags) {
  return element && Host().custom.list_insert(Custom(this), Node(element), flags) != 0;
}

LONG InExcludeData::GetObjectCount() const { return Host().custom.list_count(Custom(this)); }

LONG InExcludeData::GetFlags(LONG i) const { return Host().custom.list_flags(Custom(this), i); }

// A null document is not stopped here, unlike in BaseContainer::GetLink; it goes to the host as it
// is.
BaseList2D* InExcludeData::ObjectFromIndex(const BaseDocument* doc, LONG i) const {
  return As<BaseList2D>(Host().custom.list_object(Custom(this), Node(doc), i));
}

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "host_baselist.h"
#include "host_customdata.h"
#include "host_memory.h"

namespace host {

namespace {

std::atomic<bool> fail_gradient_alloc{false};
std::atomic<bool> inexclude_library{true};

const bool defaults_registered = [] {
  RegisterCustomDataDefault(CUSTOMDATATYPE_GRADIENT, []() -> CustomDataType* { return Gradient::Alloc(); });
  RegisterCustomDataDefault(CUSTOMDATATYPE_SPLINE, []() -> CustomDataType* { return SplineData::Alloc(); });
  RegisterCustomDataDefault(CUSTOMDATATYPE_INEXCLUDE_LIST, []() -> CustomDataType* { return InExcludeData::Alloc(); });
  return true;
}();

LVector KnotColor(const GradientKnot& k) { return k.col * k.brightness; }

// Orders knots by position; a knot at a position that is not a number sorts
// last, so the order stays well defined.
bool KnotBefore(const GradientKnot& a, const GradientKnot& b) {
  if (std::isnan(a.pos)) return false;
  return std::isnan(b.pos) || a.pos < b.pos;
}

}  // namespace

// ---- Gradient

Gradient* Gradient::Alloc() {
  if (fail_gradient_alloc.load()) return nullptr;
  return new (kHeap, __LINE__, __FILE__) Gradient;
}

void Gradient::Free(Gradient*& gradient) {
  delete gradient;
  gradient = nullptr;
}

// The knot lists live in the host's own containers; running out of memory
// there is answered as the interface promises, never thrown at the plug-in.
LONG Gradient::InsertKnot(const GradientKnot& knot) {
  try {
    knots_.push_back(knot);
  } catch (const std::exception&) {
    return -1;
  }
  prepared_ = false;
  return LONG(knots_.size()) - 1;
}

Bool Gradient::InitRender() {
  prepared_ = false;
  try {
    render_knots_ = knots_;
  } catch (const std::exception&) {
    return false;
  }
  std::stable_sort(render_knots_.begin(), render_knots_.end(), KnotBefore);
  prepared_ = true;
  return true;
}

LVector Gradient::CalcGradientPixel(Real pos) const {
  const std::vector<GradientKnot>& k = prepared_ ? render_knots_ : knots_;
  if (k.empty()) return LVector(0.0, 0.0, 0.0);
  if (!prepared_) {
    // Unprepared gradients are evaluated on a sorted copy; rare, never per ray.
    std::vector<GradientKnot> sorted = knots_;
    std::stable_sort(sorted.begin(), sorted.end(), KnotBefore);
    Gradient tmp;
    tmp.render_knots_ = std::move(sorted);
    tmp.prepared_ = true;
    return tmp.CalcGradientPixel(pos);
  }
  if (!(pos > k.front().pos)) return KnotColor(k.front());
  if (!(pos < k.back().pos)) return KnotColor(k.back());
  size_t i = 1;
  while (i < k.size() && k[i].pos <= pos) ++i;
  const GradientKnot& a = k[i - 1];
  const GradientKnot& b = k[i];
  Real span = b.pos - a.pos;
  Real t = span > 0.0 ? (pos - a.pos) / span : 1.0;
  Real bias = std::min(std::max(a.bias, 0.0), 1.0);
  if (bias <= 0.0) {
    t = 1.0;
  } else if (bias >= 1.0) {
    t = 0.0;
  } else {
    t = t < bias ? 0.5 * t / bias : 0.5 + 0.5 * (t - bias) / (1.0 - bias);
  }
  LVector ca = KnotColor(a), cb = KnotColor(b);
  return ca + (cb - ca) * t;
}

CustomDataType* Gradient::Clone() const {
  Gradient* copy = new (kHeap, __LINE__, __FILE__) Gradient;
  if (copy) {
    copy->knots_ = knots_;
    copy->render_knots_ = render_knots_;
    copy->prepared_ = prepared_;
  }
  return copy;
}

// ---- SplineData

SplineData* SplineData::Alloc() { return new (kHeap, __LINE__, __FILE__) SplineData; }

void SplineData::Free(SplineData*& spline) {
  delete spline;
  spline = nullptr;
}

Bool SplineData::MakeLinearSpline(LONG count) {
  if (count < 0) return false;
  try {
    knots_.assign(size_t(count), CustomSplineKnot{});
  } catch (const std::exception&) {
    return false;
  }
  for (LONG i = 0; i < count; ++i) knots_[size_t(i)].pos = LVector(count > 1 ? Real(i) / Real(count - 1) : 0.0, 0, 0);
  return true;
}

CustomSplineKnot* SplineData::GetKnot(LONG i) {
  return i >= 0 && i < LONG(knots_.size()) ? &knots_[size_t(i)] : nullptr;
}

LVector SplineData::GetPoint(Real u) const {
  // Knots stay in the order they were written, so the span around u is found
  // by one pass over them: the last knot at or before u and the first after
  // it. Nothing is allocated, so many threads can evaluate at once.
  const CustomSplineKnot* first = nullptr;
  const CustomSplineKnot* last = nullptr;
  const CustomSplineKnot* below = nullptr;
  const CustomSplineKnot* above = nullptr;
  for (const CustomSplineKnot& k : knots_) {
    const Real x = k.pos.x;
    if (std::isnan(x)) continue;
    if (!first || x < first->pos.x) first = &k;
    if (!last || x >= last->pos.x) last = &k;
    if (x <= u) {
      if (!below || x >= below->pos.x) below = &k;
    } else if (!above || x < above->pos.x) {
      above = &k;
    }
  }
  if (!first) return LVector(u, 0.0, 0.0);
  if (!(u > first->pos.x)) return LVector(u, first->pos.y, 0.0);
  if (!(u < last->pos.x)) return LVector(u, last->pos.y, 0.0);
  const LVector& a = below->pos;
  const LVector& b = above->pos;
  Real span = b.x - a.x;
  Real t = span > 0.0 ? (u - a.x) / span : 1.0;
  Real r = std::min(std::max(round_, 0.0), 1.0);
  if (r > 0.0) t = (1.0 - r) * t + r * (t * t * (3.0 - 2.0 * t));
  return LVector(u, a.y + (b.y - a.y) * t, 0.0);
}

CustomDataType* SplineData::Clone() const {
  SplineData* copy = new (kHeap, __LINE__, __FILE__) SplineData;
  if (copy) {
    copy->knots_ = knots_;
    copy->round_ = round_;
  }
  return copy;
}

// ---- InExcludeData

InExcludeData* InExcludeData::Alloc() { return new (kHeap, __LINE__, __FILE__) InExcludeData; }

void InExcludeData::Free(InExcludeData*& list) {
  delete list;
  list = nullptr;
}

Bool InExcludeData::InsertObject(const BaseList2D* element, LONG flags) {
  if (!element) return false;
  entries_.push_back({element->GetUniqueId(), flags});
  return true;
}

LONG InExcludeData::GetObjectCount() const { return inexclude_library.load() ? LONG(entries_.size()) : 0; }

LONG InExcludeData::GetFlags(LONG i) const {
  if (!inexclude_library.load() || i < 0 || i >= LONG(entries_.size())) return 0;
  return entries_[size_t(i)].flags;
}

BaseList2D* InExcludeData::ObjectFromIndex(const BaseDocument* doc, LONG i) const {
  if (!inexclude_library.load() || i < 0 || i >= LONG(entries_.size())) return nullptr;
  return ResolveLink(doc, entries_[size_t(i)].uid);
}

CustomDataType* InExcludeData::Clone() const {
  InExcludeData* copy = new (kHeap, __LINE__, __FILE__) InExcludeData;
  if (copy) copy->entries_ = entries_;
  return copy;
}

void FailGradientAlloc(bool fail) { fail_gradient_alloc.store(fail); }
void SetInExcludeLibrary(bool present) { inexclude_library.store(present); }

}  // namespace host

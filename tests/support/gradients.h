// Gradients ready for rendering, for tests that shade with them.
#pragma once

#include <initializer_list>

#include "c4d.h"

namespace testing_support {

// A gradient of the given knots, prepared for a render with `irs`; null when
// it cannot be made or prepared. The caller frees it with Gradient::Free.
inline Gradient* PreparedGradient(std::initializer_list<GradientKnot> knots, const InitRenderStruct& irs) {
  Gradient* g = Gradient::Alloc();
  if (!g) return nullptr;
  for (const GradientKnot& k : knots) g->InsertKnot(k);
  if (!g->InitRender(irs)) Gradient::Free(g);
  return g;
}

// A knot of colour `col` at `pos`.
inline GradientKnot Knot(const LVector& col, Real pos) {
  GradientKnot k;
  k.col = col;
  k.pos = pos;
  return k;
}

}  // namespace testing_support

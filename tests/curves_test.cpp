// The host's gradients and spline curves: how they evaluate between knots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "c4d.h"

namespace {

// Checks how the host evaluates gradients and splines between, at and beyond their knots. Each
// test allocates a curve, sets its knots by hand, often out of order, samples it and frees it
// again. Gradients go through InitRender before sampling, except the empty one, while splines are
// sampled straight after their knots are edited. Outside the knots both hold the nearest end's
// value, and a position that is not a number reads the first knot.
GradientKnot Knot(Real grey, Real pos, Real bias = 0.5, Real brightness = 1.0) {
  GradientKnot k;
  k.col = LVector(grey, grey, grey);
  k.pos = pos;
  k.bias = bias;
  k.brightness = brightness;
  return k;
}

TEST(GradientCurve, InterpolatesLinearlyWithTheBiasMovingTheMidpoint) {
  struct Case {
    const char* what;
    Real bias;
    Real pos;
    Real grey;
  };
  const Case cases[] = {
      {"before the first knot", 0.5, -1.0, 0.0},
      {"at the first knot", 0.5, 0.0, 0.0},
      {"a quarter", 0.5, 0.25, 0.25},
      {"the middle", 0.5, 0.5, 0.5},
      {"after the last knot", 0.5, 2.0, 1.0},
      {"bias 0.25 puts the middle at 0.25", 0.25, 0.25, 0.5},
      {"bias 0.25, halfway", 0.25, 0.625, 0.75},
      {"not a number reads the first knot", 0.5, std::nan(""), 0.0},
  };
  for (const Case& c : cases) {
    Gradient* g = Gradient::Alloc();
    ASSERT_NE(g, nullptr);
    g->InsertKnot(Knot(1.0, 1.0));  // written out of order: InitRender sorts
    // The bias of a span is read from the knot at its left end; the knot at 1 keeps the default
    // 0.5.
    g->InsertKnot(Knot(0.0, 0.0, c.bias));
    g->InitRender(InitRenderStruct());
    EXPECT_EQ(g->CalcGradientPixel(c.pos), LVector(c.grey, c.grey, c.grey)) << c.what;
    Gradient::Free(g);
    // Free takes the pointer by reference and clears it.
    EXPECT_EQ(g, nullptr);
  }
}

TEST(GradientCurve, BrightnessScalesAndNoKnotsGiveBlack) {
  Gradient* g = Gradient::Alloc();
  g->InsertKnot(Knot(0.5, 0.0, 0.5, 2.0));
  g->InitRender(InitRenderStruct());
  // A single knot holds everywhere, so 0.3 reads its grey times its brightness: 0.5 * 2 = 1.
  EXPECT_EQ(g->CalcGradientPixel(0.3), LVector(1, 1, 1));
  Gradient::Free(g);
  Gradient* empty = Gradient::Alloc();
  EXPECT_EQ(empty->CalcGradientPixel(0.5), LVector(0, 0, 0));
  Gradient::Free(empty);
}

TEST(SplineCurve, PointsBetweenKnotsWrittenInAnyOrder) {
  struct Case {
    const char* what;
    Real round;
    Real u;
    Real y;
  };
  const Case cases[] = {
      {"below the first knot", 0.0, -1.0, 1.0},
      {"first span", 0.0, 0.25, 1.5},
      {"second span", 0.0, 0.75, 2.5},
      {"on a knot", 0.0, 0.5, 2.0},
      {"above the last knot", 0.0, 2.0, 3.0},
      {"not a number reads the first knot", 0.0, std::nan(""), 1.0},
      {"roundness 1 eases the span", 1.0, 0.125, 1.15625},
      {"roundness 1 keeps the span's middle", 1.0, 0.25, 1.5},
  };
  for (const Case& c : cases) {
    SplineData* s = SplineData::Alloc();
    ASSERT_TRUE(s->MakeLinearSpline(3));
    s->SetRound(c.round);
    // x is the knot's place and y its value. In order of x the knots read 1, 2, 3 at 0, 0.5, 1.
    s->GetKnot(0)->pos = LVector(1.0, 3.0, 0.0);
    s->GetKnot(1)->pos = LVector(0.0, 1.0, 0.0);
    s->GetKnot(2)->pos = LVector(0.5, 2.0, 0.0);
    const LVector p = s->GetPoint(c.u);
    EXPECT_EQ(p.y, c.y) << c.what;
    EXPECT_EQ(p.z, 0.0) << c.what;
    SplineData::Free(s);
  }
}

TEST(SplineCurve, DegenerateKnots) {
  SplineData* s = SplineData::Alloc();
  EXPECT_EQ(s->GetPoint(0.5).y, 0.0) << "no knots";
  ASSERT_TRUE(s->MakeLinearSpline(3));
  // MakeLinearSpline spreads the knots evenly over 0 to 1, so the middle one of three sits at 0.5.
  EXPECT_EQ(s->GetKnot(1)->pos, LVector(0.5, 0.0, 0.0));
  EXPECT_EQ(s->GetKnot(3), nullptr);
  // Two knots at one place: a step, taking the later knot's value from there on.
  s->GetKnot(0)->pos = LVector(0.0, 1.0, 0.0);
  s->GetKnot(1)->pos = LVector(0.5, 1.0, 0.0);
  s->GetKnot(2)->pos = LVector(0.5, 4.0, 0.0);
  EXPECT_EQ(s->GetPoint(0.25).y, 1.0);
  EXPECT_EQ(s->GetPoint(0.5).y, 4.0);
  // A knot whose place is not a number is left out.
  s->GetKnot(1)->pos = LVector(std::numeric_limits<Real>::quiet_NaN(), 9.0, 0.0);
  // Only (0, 1) and (0.5, 4) are left, and 0.25 is halfway between them: 2.5.
  EXPECT_EQ(s->GetPoint(0.25).y, 2.5);
  SplineData::Free(s);
}

}  // namespace

// Blobs along spline segments: arc-length samples sized by the thickness
// profile, the drawn range across the segments of a line, and colours along
// that range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "description/vpsplines.h"
#include "host_faults.h"
#include "host_memory.h"
#include "support/prepared_effect.h"

namespace {

using testing_support::Layering;
using testing_support::PreparedEffect;

// Straight segments along x, each starting at its own height y = index.
struct Line {
  // The points of all segments lie one after another, and the first number of a segment says how
  // many of them it takes, so the counts add up to the number of points.
  std::vector<LVector> points;
  std::vector<Segment> segments;
};
// Each length gives two points and one segment. Straight({10, 7}) holds (0,0,0), (10,0,0),
// (0,1,0), (7,1,0) and two segments of 2 points. An empty list gives an empty line, which
// TheDrawnRange uses as a start to append to.
Line Straight(std::initializer_list<Real> lengths) {
  Line l;
  Real y = 0.0;
  for (Real len : lengths) {
    l.points.push_back(LVector(0, y, 0));
    l.points.push_back(LVector(len, y, 0));
    l.segments.push_back({2, 0});
    y += 1.0;
  }
  return l;
}

// A test sets the parameters, lists its lines and then calls Open, whose layers and blobs the
// helpers read back. Parameters stay set for the rest of a test, so loops over cases write the
// ones they vary on every pass.
class SplineSegments : public ::testing::Test {
 protected:
  BaseObject* AddLine(const Line& l) { return fx.Line(l.points, l.segments); }
  // A knot's x is the position along the segment from 0 to 1, and its y is the thickness there.
  // The spline is freed only after SetData, since the GeData is built from it.
  void Profile(std::vector<LVector> knots) {
    SplineData* sd = SplineData::Alloc();
    sd->MakeLinearSpline(LONG(knots.size()));
    for (size_t i = 0; i < knots.size(); ++i) sd->GetKnot(LONG(i))->pos = knots[i];
    fx.params().SetData(VPSPLINES_THICKNESS, GeData(CUSTOMDATATYPE_SPLINE, *sd));
    SplineData::Free(sd);
  }
  // A gradient from black at 0 to white at 1, so a blob's colour is its
  // gradient position.
  void GreyRamp() { fx.SetColorGradient({{0.0, LVector(0, 0, 0)}, {1.0, LVector(1, 1, 1)}}); }
  // The lines run along x from x = 0, so without a matrix on the line these values are the arc
  // lengths of the samples.
  std::vector<Real> Xs(size_t layer) {
    std::vector<Real> xs;
    for (const LVector& p : fx.LayerPositions(layer)) xs.push_back(p.x);
    return xs;
  }
  // A layer lists blob indices, not blobs, so the colour is looked up through the store. One
  // channel is enough because the ramp is grey. The local copy keeps the inner vector alive for
  // the whole loop.
  std::vector<Real> Colors(size_t layer) {
    std::vector<Real> cs;
    const Layering layers = fx.Layers();
    for (Int32 b : layers[layer]) cs.push_back(fx.node().blobs[b].color.x);
    return cs;
  }

  PreparedEffect fx;
};

TEST_F(SplineSegments, LengthsTenAndSevenWithTheDefaults) {
  fx.List({AddLine(Straight({10, 7}))});
  ASSERT_EQ(fx.Open(), RAY_OK);
  ASSERT_EQ(fx.Layers(), (Layering{{0, 1, 2}, {3, 4}, {}}));
  EXPECT_EQ(Xs(0), (std::vector<Real>{0, 3.5, 7}));
  EXPECT_EQ(Xs(1), (std::vector<Real>{0, 3.5}));
  EXPECT_EQ(fx.PositionOf(3), LVector(0, 1, 0));
  for (Int32 b = 0; b < 5; ++b) EXPECT_EQ(fx.SizeOf(b), 3.5) << "blob " << b;
}

// The x axis is doubled and the origin moved to z = 4. Spacing is measured after the matrix, so
// the blobs stay 3.5 apart and their number grows from 3 to 6. Spacing measured before the matrix
// would put them 7 apart.
TEST_F(SplineSegments, TheEntryMatrixPlacesTheBlobsAndScalesTheLength) {
  BaseObject* line = AddLine(Straight({10}));
  line->SetMl(LMatrix(LVector(0, 0, 4), {2, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  fx.List({line});
  ASSERT_EQ(fx.Open(), RAY_OK);
  // World length 20: samples at 0, 3.5, ... 17.5.
  ASSERT_EQ(fx.Layers().size(), 2u);
  const std::vector<LVector> got = fx.LayerPositions(0);
  ASSERT_EQ(got.size(), 6u);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, 3.5 * Real(i), 1e-12) << "sample " << i;
    EXPECT_EQ(got[i].z, 4.0);
  }
}

// The first segment has two equal points and the second has a single point, so neither has any
// length. Both still close a layer, which keeps layer i matched to segment i. The third layer is
// the empty one at the end.
TEST_F(SplineSegments, ASegmentWithoutLengthStillClosesItsLayer) {
  Line l;
  l.points = {{1, 1, 1}, {1, 1, 1}, {5, 5, 5}};
  l.segments = {{2, 0}, {1, 0}};
  fx.List({AddLine(l)});
  host::BaseThread thread;
  ASSERT_EQ(fx.Open(&thread), RAY_OK);
  EXPECT_EQ(fx.Layers(), (Layering{{}, {}, {}}));
}

// Every segment takes an equal share 1 / n of the range whatever its length, and t = (g - start) /
// (end - start) picks the colour. With four segments and the range 0.5 to 1, the sample at 3.5 of
// the third segment (length 7) has j = 2 and u = 0.5, so g = 0.625 and t = 0.25.
TEST_F(SplineSegments, TheDrawnRange) {
  GreyRamp();
  struct Case {
    const char* name;
    Real start, end;
    std::vector<Real> lengths;
    std::vector<std::vector<Real>> colors;  // per layer; the colour is the gradient position
  } cases[] = {
      {"start past end draws nothing", 0.6, 0.4, {10, 10}, {{}, {}, {}}},
      {"start at end draws nothing", 0.5, 0.5, {10, 10}, {{}, {}, {}}},
      // Segments 2 and 3 only; 0 at the start of segment 2, near 1 at the end of segment 3.
      {"range 0.5 to 1 over four segments",
       0.5,
       1.0,
       {10, 3, 7, 14},
       {{}, {}, {1e-8, 0.25}, {0.5, 0.625, 0.75, 0.875}, {}}},
      // t equals g = (j + u) / n.
      {"range 0 to 1", 0.0, 1.0, {7, 14}, {{1e-8, 0.25}, {0.5, 0.625, 0.75, 0.875}, {}}},
  };
  for (const Case& c : cases) {
    fx.params().SetReal(VPSPLINES_RANGE_START, c.start);
    fx.params().SetReal(VPSPLINES_RANGE_END, c.end);
    Line l = Straight({});
    for (Real len : c.lengths) {
      Line one = Straight({len});
      // Straight({len}) starts again at y = 0, so the height is set to the number of segments
      // added so far. That keeps the rule that a segment lies at y = its index.
      for (LVector& p : one.points) p.y = Real(l.segments.size());
      l.points.insert(l.points.end(), one.points.begin(), one.points.end());
      l.segments.push_back(one.segments[0]);
    }
    fx.List({AddLine(l)});
    ASSERT_EQ(fx.Open(), RAY_OK) << c.name;
    // The layer count is asserted first because the loop below indexes the layers by the expected
    // list.
    ASSERT_EQ(fx.Layers().size(), c.colors.size()) << c.name;
    for (size_t i = 0; i < c.colors.size(); ++i) {
      const std::vector<Real> got = Colors(i);
      ASSERT_EQ(got.size(), c.colors[i].size()) << c.name << ", layer " << i;
      // The tolerance is far below 1e-8, so a first colour of plain 0 would fail where the stored
      // 1e-8 is expected.
      for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.colors[i][k], 1e-12) << c.name << ", layer " << i;
    }
  }
}

// The start lies past the end, so no blob is stored, yet the thread is still asked once. The check
// follows the samples walked and not the blobs made, so a long line outside the range can still be
// interrupted. The point at 220.5 = 63 * 3.5 is the end itself and gives no 64th sample.
TEST_F(SplineSegments, UndrawnSamplesStillCountForTheBreakCheck) {
  fx.params().SetReal(VPSPLINES_RANGE_START, 1.0);
  fx.params().SetReal(VPSPLINES_RANGE_END, 0.0);
  fx.List({AddLine(Straight({220.5}))});  // 63 samples at steps of 3.5
  host::BaseThread thread;
  ASSERT_EQ(fx.Open(&thread), RAY_OK);
  EXPECT_EQ(thread.TestCount(), 1);
  EXPECT_EQ(fx.node().blobs.GetCount(), 0);
}

// The value 0.01 is raised to 0.05, giving a step of 0.175 and 58 samples, as 10 / 0.175 is about
// 57.1. The value 2 is not cut to 1, so the step is 7 with samples at 0 and 7. An infinite value
// stores the blob at 0 and then steps past any end, so the walk stops after one.
TEST_F(SplineSegments, TheProfileSizesAndSpacesTheBlobs) {
  struct Case {
    const char* name;
    Real y;  // the profile's value along the whole segment
    Real size;
    size_t blobs;  // over a segment of length 10
  } cases[] = {
      {"below min_thickness counts as min_thickness", 0.01, 0.5 * 0.05 * 7, 58},
      {"above 1 counts in full", 2.0, 7.0, 2},
      {"an endless value still ends the segment", std::numeric_limits<Real>::infinity(),
       std::numeric_limits<Real>::infinity(), 1},
  };
  for (const Case& c : cases) {
    Profile({{0, c.y, 0}, {1, c.y, 0}});
    fx.List({AddLine(Straight({10}))});
    ASSERT_EQ(fx.Open(), RAY_OK) << c.name;
    ASSERT_EQ(fx.Layers().size(), 2u) << c.name;
    EXPECT_EQ(fx.Layers()[0].size(), c.blobs) << c.name;
    // The store keeps the squared size. For the endless case both sides are infinity and compare
    // equal, while a NaN would fail.
    EXPECT_EQ(fx.node().blobs[0].size_sq, c.size * c.size) << c.name;
  }
}

// An empty GeData replaces the default profile, so there is no curve to evaluate. The result is
// the same as for a profile below the minimum, not the full thickness of 1.
TEST_F(SplineSegments, WithoutAProfileEverySampleTakesMinThickness) {
  fx.params().SetData(VPSPLINES_THICKNESS, GeData());
  fx.List({AddLine(Straight({1}))});
  ASSERT_EQ(fx.Open(), RAY_OK);
  // Steps of 0.5 * 0.05 * 7 = 0.175: samples at 0 ... 0.875.
  ASSERT_EQ(fx.Layers().size(), 2u);
  EXPECT_EQ(fx.Layers()[0].size(), 6u);
  EXPECT_DOUBLE_EQ(fx.SizeOf(0), 0.175);
}

// The entry has no colour of its own, so the colour that stands in for the missing gradient is
// black.
TEST_F(SplineSegments, WithoutAGradientTheEntryColourIsUsed) {
  fx.params().SetData(VPSPLINES_COLOR_GRADIENT, GeData());
  fx.List({AddLine(Straight({10}))});
  ASSERT_EQ(fx.Open(), RAY_OK);
  ASSERT_EQ(fx.node().blobs.GetCount(), 3);
  for (Int32 b = 0; b < 3; ++b)
    EXPECT_EQ(fx.node().blobs[b].color, LVector(1e-8, 1e-8, 1e-8)) << "black, stored as 1e-8";
}

// Only the first call of each kind is refused, so the first segment is skipped and the second one
// fills layer 0 with blobs 0 and 1. Unlike a segment without length, a skipped one leaves no empty
// layer, so layer and segment indices no longer match. Open still answers RAY_OK.
TEST_F(SplineSegments, AnArcRecordThatCannotBeMadeClosesNoLayer) {
  for (host::HostCall refused : {host::HostCall::kSplineLengthAlloc, host::HostCall::kSplineLengthInit}) {
    fx.List({AddLine(Straight({10, 7}))});
    host::FailCallAfter(refused, 0);
    ASSERT_EQ(fx.Open(), RAY_OK);
    EXPECT_EQ(fx.Layers(), (Layering{{0, 1}, {}})) << "the first segment adds nothing";
    // The fault is cleared before the next pass, so that the second pass meets only the refused
    // Init.
    host::ResetCallFaults();
  }
}

TEST_F(SplineSegments, ABreakFreesTheSegmentSplines) {
  fx.List({AddLine(Straight({300, 300}))});
  // The count is taken after the line is built and listed, so that only what Open itself allocates
  // can make a difference.
  const int64_t live = host::LiveAllocations();
  host::BaseThread thread;
  // At 3.5 a step each segment of 300 has 86 samples, enough for a second break test to come up
  // during the walk. The count of 2 below shows that nothing asks the thread again after the
  // break.
  thread.BreakAtTest(2);
  EXPECT_EQ(fx.Open(&thread), RAY_USERBREAK);
  EXPECT_EQ(thread.TestCount(), 2);
  EXPECT_EQ(fx.node().layers.GetCount(), 0);
  EXPECT_EQ(host::LiveAllocations(), live) << "splines, arc record and store released";
}

TEST_F(SplineSegments, AListedSplineIsDrawnThroughItsCache) {
  SplineObject* spline = SplineObject::Alloc(3, SPLINETYPE_CUBIC);
  const LVector pts[] = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
  std::copy(pts, pts + 3, spline->GetPointW());
  spline->SetMl(LMatrix(LVector(0, 0, 3), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  fx.scene().doc()->InsertObject(spline, nullptr, nullptr);
  // The update message has to follow the writing of the points, as it tells the object that they
  // changed and its cache must be built from them.
  spline->Message(MSG_UPDATE);
  fx.List({spline});
  ASSERT_EQ(fx.Open(), RAY_OK);
  ASSERT_EQ(fx.Layers().size(), 2u);
  const std::vector<LVector> got = fx.LayerPositions(0);
  // A curve through the three points is at least 2 * sqrt(200), about 28.3, long. At 3.5 a step
  // that is 9 samples, so asking for 8 leaves a little room.
  ASSERT_GE(got.size(), 8u);
  EXPECT_EQ(got[0], LVector(0, 0, 3));
  // Consecutive samples lie one step of 3.5 apart along the curve.
  EXPECT_NEAR(Len(got[1] - got[0]), 3.5, 0.05);
  // The middle sample lies near the top point at y = 10. Blobs set along the straight line from
  // first to last point would all have y = 0.
  EXPECT_GT(got[got.size() / 2].y, 8.0) << "the blobs follow the bend";
}

}  // namespace

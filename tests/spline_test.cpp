// The host's splines: evaluation, the line object it builds as a spline's
// cache, and the world-space length helpers.
#include <gtest/gtest.h>

#include <vector>

#include "c4d.h"
#include "host_faults.h"
#include "host_memory.h"

namespace {

// Compares each component within an absolute 1e-12, for points that evaluation may round. Points
// expected to come through unchanged are compared with EXPECT_EQ instead.
void ExpectNear(const LVector& got, const LVector& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-12) << what;
  EXPECT_NEAR(got.y, want.y, 1e-12) << what;
  EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

// A spline or line object with `points` split into segments of `counts`
// (no segment tag when empty), freed with the fixture.
class Splines : public ::testing::Test {
 protected:
  // Also clears the faults a test armed, so that a countdown left unused cannot fail a call in the
  // next test.
  void TearDown() override {
    for (BaseObject*& op : made_) BaseObject::Free(op);
    host::ResetCallFaults();
    host::ResetAllocationFaults();
  }
  // The fixture keeps ownership, so a test must not free the result. No MSG_UPDATE is sent here,
  // so a test that needs the line cache sends it itself.
  SplineObject* Spline(LONG type, const std::vector<LVector>& points, const std::vector<Segment>& segments = {},
                       bool closed = false) {
    SplineObject* s = SplineObject::Alloc(LONG(points.size()), type);
    std::copy(points.begin(), points.end(), s->GetPointW());
    SetSegments(s, segments);
    s->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, closed);
    made_.push_back(s);
    return s;
  }
  PointObject* Line(const std::vector<LVector>& points, const std::vector<Segment>& segments) {
    auto* line = static_cast<PointObject*>(BaseObject::Alloc(OBJECT_LINE));
    line->ResizePoints(LONG(points.size()));
    std::copy(points.begin(), points.end(), line->GetPointW());
    SetSegments(line, segments);
    made_.push_back(line);
    return line;
  }
  // The counts are not checked against the number of points, which lets tests build records that
  // ask for too many.
  static void SetSegments(BaseObject* op, const std::vector<Segment>& segments) {
    if (segments.empty()) return;
    op->MakeVariableTag(TAG_SEGMENT, LONG(segments.size()));
    std::copy(segments.begin(), segments.end(), static_cast<Segment*>(op->GetTagDataW(TAG_SEGMENT)));
  }

 private:
  std::vector<BaseObject*> made_;
};

// The spans have unequal lengths, 1 and 2, so equal shares per span differ from equal shares of
// length: t = 0.25 gives x = 0.5, where arc length would give 0.75.
const std::vector<LVector> kCorner = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};

TEST_F(Splines, LinearSplinesRunStraightWithEqualSharesPerSpan) {
  SplineObject* open = Spline(SPLINETYPE_LINEAR, kCorner);
  SplineObject* closed = Spline(SPLINETYPE_LINEAR, kCorner, {}, true);
  // Open, there are 2 spans, so t = 0.75 is 1.5 spans along, halfway up the second. Closing adds a
  // third span back to the start: t = 5/6 is 2.5 spans along, halfway between (1, 2, 0) and the
  // origin. Values of t outside 0 to 1 give the nearest end.
  struct Case {
    SplineObject* spline;
    Real t;
    LVector want;
  } cases[] = {
      {open, 0.0, {0, 0, 0}},   {open, 0.25, {0.5, 0, 0}},        {open, 0.75, {1, 1, 0}},
      {open, 1.0, {1, 2, 0}},   {open, -1.0, {0, 0, 0}},          {open, 2.0, {1, 2, 0}},
      {closed, 0.5, {1, 1, 0}}, {closed, 5.0 / 6.0, {0.5, 1, 0}}, {closed, 1.0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ExpectNear(c.spline->GetSplinePoint(c.t), c.want,
               (c.spline == open ? "open t=" : "closed t=") + std::to_string(c.t));
  }
  // Segment 0 would give (1, 0, 0) here, so the zero vector shows that the index was refused.
  EXPECT_EQ(open->GetSplinePoint(0.5, 1), LVector()) << "no segment 1";
  const LVector other[] = {{0, 0, 0}, {0, 0, 4}, {0, 0, 8}};
  ExpectNear(open->GetSplinePoint(0.25, 0, other), {0, 0, 2}, "a separate point array");
}

TEST_F(Splines, CubicSplinesPassThroughTheirPointsAndBend) {
  SplineObject* s = Spline(SPLINETYPE_CUBIC, kCorner);
  ExpectNear(s->GetSplinePoint(0.0), kCorner[0], "start");
  ExpectNear(s->GetSplinePoint(0.5), kCorner[1], "middle point");
  ExpectNear(s->GetSplinePoint(1.0), kCorner[2], "end");
  // Catmull-Rom with the end point repeated: the first span swings below y=0.
  ExpectNear(s->GetSplinePoint(0.25), {0.5, -0.125, 0}, "middle of the first span");
}

TEST_F(Splines, UpdateBuildsTheLineObjectCache) {
  SplineObject* linear = Spline(SPLINETYPE_LINEAR, kCorner, {}, true);
  linear->SetMl(LMatrix(LVector(5, 0, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  EXPECT_EQ(linear->GetCache(), nullptr) << "before the update";
  linear->Message(MSG_UPDATE);
  const BaseObject* cache = linear->GetCache();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->GetType(), OBJECT_LINE);
  EXPECT_EQ(cache->GetMg(), linear->GetMg());
  ASSERT_EQ(cache->GetTagDataCount(TAG_POINT), 3);
  const LVector* pts = static_cast<const LVector*>(cache->GetTagDataR(TAG_POINT));
  // The points stay in local space, without the offset of 5, because the cache carries the matrix
  // itself.
  EXPECT_EQ(std::vector<LVector>(pts, pts + 3), kCorner);
  ASSERT_EQ(cache->GetTagDataCount(TAG_SEGMENT), 1);
  const Segment* seg = static_cast<const Segment*>(cache->GetTagDataR(TAG_SEGMENT));
  // Closing is recorded in the flag alone; the first point is not repeated at the end.
  EXPECT_EQ(seg->cnt, 3);
  EXPECT_EQ(seg->closed, 1);

  // Two cubic segments: 2 spans and 1 span, 8 points per span plus the end.
  SplineObject* cubic =
      Spline(SPLINETYPE_CUBIC, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 5, 5}, {6, 5, 5}}, {{3, 0}, {2, 0}});
  cubic->Message(MSG_UPDATE);
  cache = cubic->GetCache();
  ASSERT_NE(cache, nullptr);
  ASSERT_EQ(cache->GetTagDataCount(TAG_SEGMENT), 2);
  seg = static_cast<const Segment*>(cache->GetTagDataR(TAG_SEGMENT));
  EXPECT_EQ(seg[0].cnt, 17);
  EXPECT_EQ(seg[1].cnt, 9);
  ASSERT_EQ(cache->GetTagDataCount(TAG_POINT), 26);
  pts = static_cast<const LVector*>(cache->GetTagDataR(TAG_POINT));
  // The first segment has 16 steps, so point 4 lies at t = 4 / 16 = 0.25.
  ExpectNear(pts[4], cubic->GetSplinePoint(0.25, 0), "tessellated evenly in t");
  EXPECT_EQ(pts[16], (LVector{1, 1, 0}));
  EXPECT_EQ(pts[17], (LVector{5, 5, 5}));

  // Segment records asking for more points than the spline has: no cache.
  cubic->GetSegmentW()[1].cnt = 3;
  cubic->Message(MSG_UPDATE);
  // The failed update also drops the earlier cache, so the pointers taken from it above must not
  // be used any more.
  EXPECT_EQ(cubic->GetCache(), nullptr);
  // Segment 0 is refused too, although its own 3 points exist.
  EXPECT_EQ(cubic->GetSplinePoint(0.5, 0), LVector());
}

TEST_F(Splines, SplineHelpMeasuresSegmentsInWorldUnits) {
  // The counts 3 + 2 + 0 + 2 use up all 7 points. The empty segment sits before the last one to
  // show that it does not shift the points that follow.
  PointObject* line = Line({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0, 0, 1}, {0, 0, 2}, {9, 9, 9}, {9, 9, 10}},
                           {{3, 1}, {2, 0}, {0, 0}, {2, 0}});
  line->SetMl(LMatrix(LVector(1, 1, 1), {2, 0, 0}, {0, 2, 0}, {0, 0, 2}));
  SplineHelp* help = SplineHelp::Alloc();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(help->InitSpline(line, LVector(), nullptr, false, true, false, false));
  ASSERT_EQ(help->GetSegmentCount(), 4);
  EXPECT_DOUBLE_EQ(help->GetSegmentLength(0), 24.0) << "closed: 3 + 4 + 5, scaled by 2";
  EXPECT_DOUBLE_EQ(help->GetSegmentLength(1), 2.0);
  EXPECT_DOUBLE_EQ(help->GetSegmentLength(2), 0.0) << "a segment without points";
  EXPECT_DOUBLE_EQ(help->GetSegmentLength(3), 2.0);
  EXPECT_DOUBLE_EQ(help->GetSegmentLength(4), 0.0);

  // A spline object closes its segments by its switch, not by the records.
  SplineObject* spline = Spline(SPLINETYPE_LINEAR, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, {{3, 0}}, true);
  ASSERT_TRUE(help->InitSpline(spline));
  // 3 + 4 + 5 = 12, where an open segment would give 7.
  EXPECT_DOUBLE_EQ(help->GetSegmentLength(0), 12.0);
  // Without a segment tag all points form one segment.
  PointObject* untagged = Line({{0, 0, 0}, {0, 5, 0}}, {});
  ASSERT_TRUE(help->InitSpline(untagged));
  EXPECT_EQ(help->GetSegmentCount(), 1);
  EXPECT_DOUBLE_EQ(help->GetSegmentLength(0), 5.0);

  PointObject* broken = Line({{0, 0, 0}, {0, 5, 0}}, {{2, 0}, {1, 0}});
  EXPECT_FALSE(help->InitSpline(broken)) << "records ask for 3 of 2 points";
  // The count was 1 after the previous call, so a failed call must clear the old result.
  EXPECT_EQ(help->GetSegmentCount(), 0);
  // This is a real object of a type without points, not a null pointer. The fixture does not know
  // it, so the test frees it.
  BaseObject* null = BaseObject::Alloc(OBJECT_NULL);
  EXPECT_FALSE(help->InitSpline(null));
  BaseObject::Free(null);
  // A count of 0 makes the very next call fail, here with the line that was accepted above.
  host::FailCallAfter(host::HostCall::kSplineHelpInit, 0);
  EXPECT_FALSE(help->InitSpline(line));
  SplineHelp::Free(help);
  EXPECT_EQ(help, nullptr);
  host::FailCallAfter(host::HostCall::kSplineHelpAlloc, 0);
  EXPECT_EQ(SplineHelp::Alloc(), nullptr);
}

TEST_F(Splines, SplineLengthDataMapsArcLengthToTheNaturalParameter) {
  // Spans of length 1 (along x) and 3 (along y).
  SplineObject* s = Spline(SPLINETYPE_LINEAR, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
  SplineLengthData* len = SplineLengthData::Alloc();
  ASSERT_NE(len, nullptr);
  EXPECT_DOUBLE_EQ(len->UniformToNatural(0.3), 0.3) << "before Init";
  ASSERT_TRUE(len->Init(s, 0, nullptr));
  EXPECT_DOUBLE_EQ(len->GetLength(), 4.0);
  // u = 0.25 is length 1 of 4, the end of the first span, so t = 0.5. u = 0.625 is length 2.5,
  // which is 1.5 into the span of 3, so t = 0.75.
  struct Case {
    Real u, t;
  } cases[] = {{0.0, 0.0}, {0.25, 0.5}, {0.625, 0.75}, {1.0, 1.0}, {1.5, 1.0}, {-1.0, 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(len->UniformToNatural(c.u), c.t, 1e-15) << "u = " << c.u;

  // Stretched by 3 along x in the world, both spans are 3 long.
  s->SetMl(LMatrix(LVector(), {3, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  ASSERT_TRUE(len->Init(s));
  EXPECT_DOUBLE_EQ(len->GetLength(), 6.0);
  EXPECT_NEAR(len->UniformToNatural(0.25), 0.25, 1e-15);

  // A cubic segment measures close to its true arc.
  SplineObject* straight = Spline(SPLINETYPE_CUBIC, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
  ASSERT_TRUE(len->Init(straight));
  EXPECT_NEAR(len->GetLength(), 4.0, 1e-12);

  SplineObject* point = Spline(SPLINETYPE_LINEAR, {{1, 1, 1}});
  ASSERT_TRUE(len->Init(point));
  EXPECT_EQ(len->GetLength(), 0.0);
  // With no length to divide by, the parameter comes back unchanged, as it does before Init.
  EXPECT_EQ(len->UniformToNatural(0.4), 0.4);

  EXPECT_FALSE(len->Init(s, 1)) << "no segment 1";
  EXPECT_FALSE(len->Init(nullptr));
  host::FailCallAfter(host::HostCall::kSplineLengthInit, 0);
  EXPECT_FALSE(len->Init(s));
  SplineLengthData::Free(len);
  EXPECT_EQ(len, nullptr);
  SplineLengthData::Free(len);  // a null record is accepted
  host::FailCallAfter(host::HostCall::kSplineLengthAlloc, 0);
  EXPECT_EQ(SplineLengthData::Alloc(), nullptr);
}

TEST_F(Splines, SplineAllocRefusesWhatItCannotMake) {
  EXPECT_EQ(SplineObject::Alloc(-1, SPLINETYPE_LINEAR), nullptr);
  EXPECT_EQ(SplineObject::Alloc(2, 77), nullptr);
  host::FailAllocationAfter(0);
  EXPECT_EQ(SplineObject::Alloc(2, SPLINETYPE_LINEAR), nullptr);
  host::ResetAllocationFaults();
  // The baseline is taken after the faults are reset and before the next one is armed, so it
  // covers just the attempt below.
  const int64_t live = host::LiveAllocations();
  host::FailAllocationAfter(1);  // the object is made, its points are not
  EXPECT_EQ(SplineObject::Alloc(2, SPLINETYPE_LINEAR), nullptr);
  // The caller got no pointer to free, so Alloc itself must release the half-made object; only the
  // live count can show that it did.
  EXPECT_EQ(host::LiveAllocations(), live);
}

}  // namespace

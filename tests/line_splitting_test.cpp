// Line object splitting: one owned linear spline per segment, with its
// points, segment record, parameters and matrix; and which entries the
// render list keeps.
#include <gtest/gtest.h>

#include "host_faults.h"
#include "host_memory.h"
#include "shader/blobs/line_splitting.h"
#include "shader/blobs/render_preparation.h"
#include "support/host_view.h"
#include "support/prepared_effect.h"

namespace {

// A generator that builds from the objects below it.
constexpr LONG kGenerator = OBJECT_CHILD_GENERATORS[2];

using testing_support::HostOf;

using testing_support::PreparedEffect;
using testing_support::SceneBuilder;

// Points 0, 1, 2, ... along x, one unit apart.
std::vector<LVector> Row(int n) {
  std::vector<LVector> pts;
  for (int i = 0; i < n; ++i) pts.push_back(LVector(Real(i), 0, 0));
  return pts;
}

class LineSplitting : public ::testing::Test {
 protected:
  // Frees the entries flagged as owned, which the splitting created outside any document.
  // Unflagged entries stay with the scene in fx. The destructor body runs before the members are
  // destroyed, so list is still intact here.
  ~LineSplitting() override {
    for (Int64 i = 0; i < list.GetCount(); ++i) {
      if (list[i].owned) {
        BaseObject* op = list[i].op->AsObject();
        BaseObject::Free(op);
      }
    }
  }
  // The line's entry as the source list holds it.
  ObjectBlob Entry(BaseObject* line) {
    // The 0x401, 0, 1, 0 and the colour are the values the first test expects to find again on the
    // split splines, while the tag is null and the matrix is the line's own.
    ObjectBlob e(line, nullptr, line->GetMg(), LVector(0.25, 0.5, 0.75), 1, 0x401, 0, 1, 0, 0);
    return e;
  }
  // Valid only for entries that hold a spline, such as those SplitLineObject appends; the cast
  // does not check it.
  SplineObject* Spline(Int64 i) { return static_cast<SplineObject*>(list[i].op); }
  std::vector<LVector> PointsOf(Int64 i) {
    SplineObject* s = Spline(i);
    return std::vector<LVector>(s->GetPointR(), s->GetPointR() + s->GetPointCount());
  }

  PreparedEffect fx;
  // The 4 is not a number of entries: the list starts empty, which the count checks below depend
  // on.
  GeDynamicArray<ObjectBlob> list{4};
};

TEST_F(LineSplitting, ASegmentWhoseSplineCannotBeMadeIsSkippedAlone) {
  // Segments of 4, 5 and 6 points use up all 15 points, starting at points 0, 4 and 9.
  BaseObject* line = fx.Line(Row(15), {{4, 0}, {5, 0}, {6, 1}});
  line->SetMl(LMatrix(LVector(0, 0, 9), {2, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  // Set after the line is built, so the count covers the splitting alone: one spline succeeds, the
  // second is refused, and the third succeeds again.
  host::FailCallAfter(host::HostCall::kSplineObjectAlloc, 1);
  SplitLineObject(Entry(line), list);
  ASSERT_EQ(list.GetCount(), 2);

  const std::vector<LVector> all = Row(15);
  EXPECT_EQ(PointsOf(0), std::vector<LVector>(all.begin(), all.begin() + 4));
  // The third segment begins at point 9 = 4 + 5. The skipped segment must still advance the point
  // offset, or this spline would get the points of its predecessor.
  EXPECT_EQ(PointsOf(1), std::vector<LVector>(all.begin() + 9, all.end()));
  struct Expect {
    // Four open points make 3 steps of one unit, doubled to 6. Six closed points make 5 steps plus
    // the 5 units back to the start, doubled to 20.
    Real length;
    LONG index;
    Int32 closed;
  } expect[] = {{2.0 * 3.0, 0, 0}, {2.0 * (5.0 + 5.0), 2, 1}};  // world lengths: x is scaled by 2; closed
  for (Int64 i = 0; i < 2; ++i) {
    SplineObject* s = Spline(i);
    const BaseContainer* bc = s->GetDataInstance();
    EXPECT_EQ(s->GetSplineType(), SPLINETYPE_LINEAR);
    EXPECT_DOUBLE_EQ(bc->GetReal(SEGMENT_LENGTH), expect[i].length) << "spline " << i;
    // Count and index describe the source line: 3 segments although two splines were made, and the
    // last one keeps index 2 rather than moving up to 1.
    EXPECT_EQ(bc->GetLong(SEGMENT_COUNT), 3) << "spline " << i;
    EXPECT_EQ(bc->GetLong(SEGMENT_INDEX), expect[i].index) << "spline " << i;
    EXPECT_EQ(bc->GetBool(SPLINEOBJECT_CLOSED), expect[i].closed != 0) << "spline " << i;
    ASSERT_EQ(s->GetSegmentCount(), 1);
    EXPECT_EQ(s->GetSegmentR()->cnt, s->GetPointCount());
    EXPECT_EQ(s->GetSegmentR()->closed, expect[i].closed);
    EXPECT_EQ(s->GetMg(), line->GetMg());
    EXPECT_EQ(HostOf(s)->GetUpdateCount(), 1) << "the host was told of the new data";
    EXPECT_NE(s->GetCache(), nullptr);
    // No document holds the spline, so whoever holds the list has to free it. The owned flag
    // checked below records this.
    EXPECT_EQ(s->GetDocument(), nullptr);

    const ObjectBlob& e = list[i];
    EXPECT_EQ(e.owned, 1);
    EXPECT_EQ(e.tag, nullptr);
    EXPECT_EQ(e.mg, line->GetMg());
    EXPECT_EQ(e.color, LVector(0.25, 0.5, 0.75));
    EXPECT_EQ(e.use_color, 1);
    EXPECT_EQ((std::vector<Int32>{e.exclude_mask, e.visible_a, e.visible_b, e.visible_c}),
              (std::vector<Int32>{0x401, 0, 1, 0}));
  }
}

TEST_F(LineSplitting, ASegmentOfNoPointsIsListedWithItsLength) {
  BaseObject* line = fx.Line(Row(5), {{2, 0}, {0, 0}, {3, 0}});
  SplitLineObject(Entry(line), list);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(Spline(1)->GetPointCount(), 0);
  // The fallback of -1 tells a stored length of 0 from an entry that was not written.
  EXPECT_EQ(Spline(1)->GetDataInstance()->GetReal(SEGMENT_LENGTH, -1.0), 0.0);
  // The empty segment uses up no points, so the third one starts at point 2.
  EXPECT_EQ(PointsOf(2), (std::vector<LVector>{{2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
}

TEST_F(LineSplitting, FailuresThatDropTheWholeLine) {
  struct Case {
    const char* name;
    std::vector<Segment> segments;
    host::HostCall refused;
    // False leaves the call named in refused working. The first case fails through its empty
    // segment list alone.
    bool refuse;
  } cases[] = {
      {"no segment tag", {}, host::HostCall::kSplineHelpAlloc, false},
      {"no spline helper", {{3, 0}}, host::HostCall::kSplineHelpAlloc, true},
      {"the helper cannot measure the line", {{3, 0}}, host::HostCall::kSplineHelpInit, true},
  };
  for (const Case& c : cases) {
    BaseObject* line = fx.Line(Row(3), c.segments);
    host::FailCallAlways(c.refused, c.refuse);
    SplitLineObject(Entry(line), list);
    // Cleared before the next round builds its line, so that a refusal hits the splitting and not
    // the setup.
    host::ResetCallFaults();
    EXPECT_EQ(list.GetCount(), 0) << c.name;
  }
}

TEST_F(LineSplitting, ASegmentWithoutItsSegmentTagIsSkipped) {
  BaseObject* line = fx.Line(Row(6), {{3, 0}, {3, 0}});
  // Armed after the line has its own tags, so the first tag refused is the one for the first split
  // spline. The second spline is still made, with index 1 and points from 3 on.
  host::FailCallAfter(host::HostCall::kMakeVariableTag, 0);
  SplitLineObject(Entry(line), list);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(Spline(0)->GetDataInstance()->GetLong(SEGMENT_INDEX), 1);
  EXPECT_EQ(PointsOf(0), (std::vector<LVector>{{3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
}

TEST_F(LineSplitting, EveryListedSplineIsFilledWhateverAllocationFails) {
  BaseObject* line = fx.Line(Row(9), {{4, 0}, {5, 1}});
  // Repeats the split with the allocation after n successes refused, for n = 0, 1, 2 and so on.
  // Whatever reaches the list must be complete. The loop ends at the first n the split no longer
  // reaches, and then both splines must be there.
  for (int64_t n = 0;; ++n) {
    GeDynamicArray<ObjectBlob> out(1);
    host::FailAllocationAfter(n);
    const int64_t before = host::AllocationCount();
    SplitLineObject(Entry(line), out);
    // With exactly n allocations the refused one was not reached. Only a count above n means the
    // fault took effect.
    const bool fault_hit = host::AllocationCount() - before > n;
    host::ResetAllocationFaults();
    for (Int64 i = 0; i < out.GetCount(); ++i) {
      SplineObject* s = static_cast<SplineObject*>(out[i].op);
      const LONG index = s->GetDataInstance()->GetLong(SEGMENT_INDEX, -1);
      EXPECT_EQ(s->GetPointCount(), index == 0 ? 4 : 5) << "fault " << n;
      EXPECT_EQ(s->GetSegmentR()->cnt, s->GetPointCount()) << "fault " << n;
      EXPECT_EQ(s->GetPointR()[0].x, index == 0 ? 0.0 : 4.0) << "fault " << n;
      // This local list is not covered by the fixture's destructor, so each round frees its own
      // splines.
      BaseObject* op = s;
      BaseObject::Free(op);
    }
    if (!fault_hit) {
      EXPECT_EQ(out.GetCount(), 2);
      break;
    }
  }
}

TEST_F(LineSplitting, TheRenderListKeepsWhatPassThreeDrawsInOrder) {
  SceneBuilder& s = fx.scene();
  BaseObject* polygon = s.Add(OBJECT_POLYGON);
  SelectionTag* tag = SceneBuilder::Selection(polygon, TAG_POLYGON_SELECTION, {0});
  BaseObject* line = fx.Line(Row(4), {{2, 0}, {2, 0}});
  std::vector<BaseObject*> kept = {polygon, s.Add(OBJECT_NULL), s.Add(OBJECT_POINT), s.Add(OBJECT_SPHERE),
                                   s.Add(OBJECT_PARTICLE_GROUP)};
  GeDynamicArray<ObjectBlob> sources(4);
  sources.Append(ObjectBlob(polygon, tag, LMatrix(), LVector(), 0, 0, 1, 1, 1, 1));
  // This entry, the plain spline and the generator after it must be dropped. The two OBJECT_SPLINE
  // entries expected below come from the line's two segments and stand where the line stood.
  sources.Append(ObjectBlob());  // no object
  sources.Append(ObjectBlob(s.Add(OBJECT_SPLINE), nullptr, LMatrix(), LVector(), 0, 0, 1, 1, 1, 0));
  sources.Append(ObjectBlob(s.Add(kGenerator), nullptr, LMatrix(), LVector(), 0, 0, 1, 1, 1, 0));
  sources.Append(ObjectBlob(line, nullptr, LMatrix(), LVector(), 0, 0, 1, 1, 1, 0));
  // Starts at 1 because the polygon, kept[0], is already in the list together with its tag.
  for (size_t i = 1; i < kept.size(); ++i)
    sources.Append(ObjectBlob(kept[i], nullptr, LMatrix(), LVector(), 0, 0, 1, 1, 1, 0));

  BuildRenderList(sources, list);
  std::vector<LONG> types;
  for (Int64 i = 0; i < list.GetCount(); ++i) types.push_back(list[i].op->GetType());
  EXPECT_EQ(types, (std::vector<LONG>{OBJECT_POLYGON, OBJECT_SPLINE, OBJECT_SPLINE, OBJECT_NULL, OBJECT_POINT,
                                      OBJECT_SPHERE, OBJECT_PARTICLE_GROUP}));
  EXPECT_EQ(list[0].tag, tag) << "a kept entry keeps its tag";
  // Kept entries still belong to the scene. Were they flagged as owned, the fixture's destructor
  // would free objects the scene holds.
  EXPECT_EQ(list[0].owned, 0);
  EXPECT_EQ(list[3].owned, 0);
}

}  // namespace

// The host's polygon helpers: n-gon storage, shared-edge marks and the
// edge selection of a polygon selection.
#include <gtest/gtest.h>

#include <vector>

#include "c4d.h"
#include "host_faults.h"
#include "host_memory.h"
#include "support/host_view.h"

namespace {

using testing_support::HostOf;

// Each test gets a new mesh with eight points and no polygons, so point numbers 0 to 7 are valid
// and 8 is the first one out of range.
class PolygonHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh = static_cast<PolygonObject*>(BaseObject::Alloc(OBJECT_POLYGON));
    ASSERT_TRUE(mesh->ResizePoints(8));
  }
  void TearDown() override {
    BaseObject* op = mesh;
    BaseObject::Free(op);
    // A failure armed but not used up would otherwise strike in the next test.
    host::ResetCallFaults();
    host::ResetAllocationFaults();
  }
  void SetPolygons(std::initializer_list<CPolygon> polys) {
    ASSERT_TRUE(mesh->ResizePolygons(LONG(polys.size())));
    std::copy(polys.begin(), polys.end(), mesh->GetPolygonW());
  }
  // The marks of every polygon, edge 0 first, as a string of 0s and 1s.
  std::string Marks(Neighbor& nb) {
    std::string s;
    for (LONG p = 0; p < mesh->GetPolygonCount(); ++p) {
      if (p) s += ' ';
      // Edge k starts at corner k, so 0 is a-b, 1 is b-c, 2 is c-d and 3 is d-a; "0000 0001" means
      // edge 3 of the second polygon.
      for (int k = 0; k < 4; ++k) s += nb.GetPolyInfo(p)->mark[k] ? '1' : '0';
    }
    return s;
  }
  std::vector<int> NgonBytes() {
    UCHAR* bytes = nullptr;
    EXPECT_TRUE(mesh->GetNgonEdgesCompact(&bytes));
    std::vector<int> out(bytes, bytes + mesh->GetPolygonCount());
    // The array belongs to the caller and its contents are already copied, so it is released here;
    // the call needs the address of a void pointer, hence the extra variable.
    void* v = bytes;
    _GeFree(&v);
    return out;
  }
  PolygonObject* mesh = nullptr;
};

// An edge counts as shared when both end points match in either direction, and the first polygon
// that has it stays unmarked. In the first case 1-2 is edge 1 of polygon 0 and edge 3 of polygon
// 1, giving "0000 0001". A triangle repeats its last point, so its edge 2 has no length while edge
// 3 closes it, hence 1101.
TEST_F(PolygonHelpers, SharedEdgesAreMarkedOnceAtTheLaterPolygon) {
  struct Case {
    const char* name;
    std::vector<CPolygon> polys;
    const char* marks;
  } cases[] = {
      {"two quads sharing b-c", {{0, 1, 2, 3}, {1, 4, 5, 2}}, "0000 0001"},
      {"shared edge run the same way", {{0, 1, 2, 3}, {4, 5, 2, 1}}, "0000 0010"},
      {"triangle edge 2 is never marked", {{0, 1, 2}, {0, 1, 2}}, "0000 1101"},
      {"an edge of three polygons", {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}}, "0000 1000 1000"},
      {"zero-length edges are not shared", {{0, 0, 1, 2}, {0, 0, 3, 4}}, "0000 0000"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(mesh->ResizePolygons(LONG(c.polys.size())));
    std::copy(c.polys.begin(), c.polys.end(), mesh->GetPolygonW());
    Neighbor nb;
    ASSERT_TRUE(nb.Init(mesh->GetPointCount(), mesh->GetPolygonR(), mesh->GetPolygonCount(), nullptr)) << c.name;
    EXPECT_EQ(Marks(nb), c.marks) << c.name;
    EXPECT_EQ(nb.GetPolyInfo(LONG(c.polys.size())), nullptr) << c.name;
  }
}

TEST_F(PolygonHelpers, NeighborOnlySharesEdgesOfSelectedPolygons) {
  SetPolygons({{0, 1, 2, 3}, {1, 4, 5, 2}, {4, 6, 5}});
  BaseSelect only_last;
  only_last.Select(1);
  only_last.Select(2);
  Neighbor nb;
  // Polygon 0 is not selected, so the edge 1-2 it has in common with polygon 1 is ignored. Edge
  // 4-5 joins the two selected ones and is marked at polygon 2, whose edge 3 runs from 5 back to
  // 4.
  ASSERT_TRUE(nb.Init(8, mesh->GetPolygonR(), 3, &only_last));
  EXPECT_EQ(Marks(nb), "0000 0000 0001");
}

TEST_F(PolygonHelpers, NeighborRefusesBrokenInput) {
  SetPolygons({{0, 1, 2, 8}});
  Neighbor nb;
  EXPECT_FALSE(nb.Init(8, mesh->GetPolygonR(), 1, nullptr)) << "point 8 of 8";
  EXPECT_EQ(nb.GetPolyInfo(0), nullptr);
  EXPECT_FALSE(nb.Init(8, nullptr, 1, nullptr));
  SetPolygons({{0, 1, 2, 3}});
  // A count of 0 makes the very next call fail; the one after it works again on the same object.
  host::FailCallAfter(host::HostCall::kNeighborInit, 0);
  EXPECT_FALSE(nb.Init(8, mesh->GetPolygonR(), 1, nullptr));
  EXPECT_TRUE(nb.Init(8, mesh->GetPolygonR(), 1, nullptr));
  host::FailAllocationAfter(0);
  EXPECT_FALSE(nb.Init(8, mesh->GetPolygonR(), 1, nullptr)) << "records cannot be allocated";
}

TEST_F(PolygonHelpers, NgonsAreFansWithTheirInnerEdgesMarked) {
  struct Case {
    std::vector<LONG> outline;
    std::vector<int> bytes;  // per polygon: bit 0 edge a-b, bit 3 edge d-a
    std::vector<std::vector<LONG>> polys;
  } cases[] = {
      {{0, 1, 2}, {0}, {{0, 1, 2, 2}}},
      {{0, 1, 2, 3}, {0}, {{0, 1, 2, 3}}},
      {{0, 1, 2, 3, 4}, {8, 1}, {{0, 1, 2, 3}, {0, 3, 4, 4}}},
      {{7, 6, 5, 4, 3, 2}, {8, 1}, {{7, 6, 5, 4}, {7, 4, 3, 2}}},
      {{0, 1, 2, 3, 4, 5, 6}, {8, 9, 1}, {{0, 1, 2, 3}, {0, 3, 4, 5}, {0, 5, 6, 6}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(mesh->ResizePolygons(1));  // one plain polygon before the n-gon
    ASSERT_EQ(HostOf(mesh)->AddNgon(c.outline.data(), LONG(c.outline.size())), 1);
    std::vector<int> expected = {0};
    expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(NgonBytes(), expected) << c.outline.size() << " points";
    ASSERT_EQ(mesh->GetPolygonCount(), LONG(1 + c.polys.size()));
    for (size_t i = 0; i < c.polys.size(); ++i) {
      const CPolygon& p = mesh->GetPolygonR()[1 + i];
      EXPECT_EQ((std::vector<LONG>{p.a, p.b, p.c, p.d}), c.polys[i]) << c.outline.size() << " points, polygon " << i;
    }
  }
}

TEST_F(PolygonHelpers, NgonEdgeBytes) {
  const LONG outline[] = {0, 1, 2, 3, 4};
  EXPECT_EQ(HostOf(mesh)->AddNgon(outline, 2), -1) << "too short";
  const LONG outside[] = {0, 1, 8};
  EXPECT_EQ(HostOf(mesh)->AddNgon(outside, 3), -1) << "point out of range";
  EXPECT_EQ(mesh->GetPolygonCount(), 0);

  UCHAR* bytes = reinterpret_cast<UCHAR*>(1);
  EXPECT_FALSE(mesh->GetNgonEdgesCompact(&bytes)) << "no polygons";
  EXPECT_EQ(bytes, nullptr);

  ASSERT_EQ(HostOf(mesh)->AddNgon(outline, 5), 0);
  const int64_t live = host::LiveAllocations();
  EXPECT_EQ(NgonBytes(), (std::vector<int>{8, 1}));
  EXPECT_EQ(host::LiveAllocations(), live) << "the bytes are the caller's to free";
  host::FailAllocationAfter(0);
  EXPECT_FALSE(mesh->GetNgonEdgesCompact(&bytes));
  EXPECT_EQ(bytes, nullptr);
  ASSERT_TRUE(mesh->ResizePolygons(2));
  EXPECT_EQ(NgonBytes(), (std::vector<int>{0, 0})) << "new polygons carry no n-gon";
}

TEST_F(PolygonHelpers, EdgeSelectionOfAPolygonSelection) {
  SelectionTag* tag = static_cast<SelectionTag*>(BaseTag::Alloc(TAG_POLYGON_SELECTION));
  mesh->InsertTag(tag);
  tag->GetBaseSelect()->Select(0);
  tag->GetBaseSelect()->Select(2);
  SelectionChanger* changer = SelectionChanger::Alloc();
  ASSERT_NE(changer, nullptr);
  ASSERT_TRUE(changer->InitFromTag(tag));
  EXPECT_EQ(HostOf(changer->GetEdgeS())->Indices(), (std::vector<LONG>{0, 1, 2, 3, 8, 9, 10, 11}));

  HostOf(tag)->WithholdSelection(true);
  EXPECT_FALSE(changer->InitFromTag(tag));
  EXPECT_EQ(changer->GetEdgeS()->GetCount(), 0);
  HostOf(tag)->WithholdSelection(false);

  BaseTag* points = BaseTag::Alloc(TAG_POINT_SELECTION);
  mesh->InsertTag(points);
  EXPECT_FALSE(changer->InitFromTag(points)) << "point selections are not converted";
  EXPECT_FALSE(changer->InitFromTag(nullptr));

  host::FailCallAfter(host::HostCall::kSelectionChangerInit, 0);
  EXPECT_FALSE(changer->InitFromTag(tag));
  EXPECT_TRUE(changer->InitFromTag(tag));
  SelectionChanger::Free(changer);
  EXPECT_EQ(changer, nullptr);

  host::FailCallAfter(host::HostCall::kSelectionChangerAlloc, 0);
  EXPECT_EQ(SelectionChanger::Alloc(), nullptr);
  host::FailAllocationAfter(0);
  EXPECT_EQ(SelectionChanger::Alloc(), nullptr);
}

TEST(HostCallFaults, CountdownFailsOneCallThenCallsSucceedAgain) {
  host::ResetCallFaults();
  const int64_t before = host::CallCount(host::HostCall::kSplineObjectAlloc);
  // The count is the number of calls let through first: with 1, the first succeeds, the second
  // fails and the switch is then spent.
  host::FailCallAfter(host::HostCall::kSplineObjectAlloc, 1);
  std::vector<bool> made;
  for (int i = 0; i < 4; ++i) {
    SplineObject* s = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
    made.push_back(s != nullptr);
    BaseObject* op = s;
    BaseObject::Free(op);
  }
  EXPECT_EQ(made, (std::vector<bool>{true, false, true, true}));
  // The refused call counts too. Comparing with the count taken at the start keeps calls from
  // other tests out of it.
  EXPECT_EQ(host::CallCount(host::HostCall::kSplineObjectAlloc), before + 4);
  host::FailCallAlways(host::HostCall::kSplineObjectAlloc, true);
  EXPECT_EQ(SplineObject::Alloc(2, SPLINETYPE_LINEAR), nullptr);
  EXPECT_EQ(SplineObject::Alloc(2, SPLINETYPE_LINEAR), nullptr);
  host::ResetCallFaults();
  SplineObject* s = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  EXPECT_NE(s, nullptr);
  BaseObject* op = s;
  BaseObject::Free(op);
}

TEST(HostCallFaults, MakeVariableTagCanBeRefusedWithoutTouchingTheObject) {
  BaseObject* op = BaseObject::Alloc(OBJECT_SPLINE);
  host::FailCallAfter(host::HostCall::kMakeVariableTag, 0);
  EXPECT_EQ(op->MakeVariableTag(TAG_SEGMENT, 1), nullptr);
  EXPECT_EQ(op->GetTag(TAG_SEGMENT), nullptr);
  EXPECT_NE(op->MakeVariableTag(TAG_SEGMENT, 1), nullptr);
  host::FailCallAlways(host::HostCall::kMakeVariableTag, true);
  EXPECT_TRUE(static_cast<PointObject*>(op)->ResizePoints(3)) << "the host's own data is not refused";
  host::ResetCallFaults();
  BaseObject::Free(op);
}

}  // namespace

// Blobs along polygon edges: which edges are drawn, how they are sampled,
// how they fall into layers, and what the path does when its helpers fail.
#include <gtest/gtest.h>

#include "description/vpsplines.h"
#include "host_faults.h"
#include "host_memory.h"
#include "support/host_view.h"
#include "support/prepared_effect.h"

namespace {

using testing_support::HostOf;

using testing_support::Layering;
using testing_support::PreparedEffect;
using testing_support::SceneBuilder;

constexpr Real kDefaultEdgeBlobSize = 2.228169203286535;  // k0 / pi with k0 = 7

const std::initializer_list<LVector> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

// Reduces a layering to its blob counts. The last number is the open layer that nothing has closed
// yet, which is why most expected lists end in 0.
std::vector<size_t> LayerSizes(const Layering& layers) {
  std::vector<size_t> sizes;
  for (const auto& l : layers) sizes.push_back(l.size());
  return sizes;
}

class PolygonEdges : public ::testing::Test {
 protected:
  PreparedEffect fx;
};

TEST_F(PolygonEdges, ASquareWithTheDefaultsGetsFourLayersOfThreeBlobs) {
  // The step along an edge is 0.5 * 7 = 3.5, so an edge of length 10 gets blobs at 0, 3.5 and 7;
  // the next one, at 10.5, would lie beyond its end. Each edge closes its own layer, and the fifth
  // is the open one.
  fx.List({fx.Mesh(kSquare, {{0, 1, 2, 3}})});
  ASSERT_EQ(fx.Open(), RAY_OK);
  EXPECT_EQ(fx.Layers(), (Layering{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {}}));
  EXPECT_EQ(fx.LayerPositions(0), (std::vector<LVector>{{0, 0, 0}, {3.5, 0, 0}, {7, 0, 0}}));
  EXPECT_EQ(fx.LayerPositions(1), (std::vector<LVector>{{10, 0, 0}, {10, 3.5, 0}, {10, 7, 0}}));
  // The last edge runs from d back to a, so its blobs start at (0, 10, 0) and go down, and the
  // corner (0, 0, 0) is left to the first edge.
  EXPECT_EQ(fx.LayerPositions(3), (std::vector<LVector>{{0, 10, 0}, {0, 6.5, 0}, {0, 3, 0}}));
  for (Int32 b = 0; b < 12; ++b) {
    EXPECT_DOUBLE_EQ(fx.node().blobs[b].size_sq, kDefaultEdgeBlobSize * kDefaultEdgeBlobSize) << "blob " << b;
  }
}

TEST_F(PolygonEdges, WhichEdgesAreDrawn) {
  struct Case {
    const char* name;
    std::vector<LVector> points;
    std::vector<CPolygon> polygons;
    std::vector<LONG> ngon;  // an n-gon outline added after the polygons
    std::vector<size_t> layer_sizes;
  } cases[] = {
      {"a triangle draws a-b, b-c and c-a", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{0, 1, 2}}, {}, {3, 5, 3, 0}},
      {"two quads sharing an edge draw it once",
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {20, 0, 0}, {20, 10, 0}},
       {{0, 1, 2, 3}, {1, 4, 5, 2}},
       {},
       {3, 3, 3, 3, 3, 3, 3, 0}},
      {"an n-gon draws its outline only",
       {{0, 0, 0}, {10, 0, 0}, {14, 7, 0}, {5, 12, 0}, {-4, 7, 0}},
       {},
       {0, 1, 2, 3, 4},
       {3, 3, 3, 3, 3, 0}},
      {"a zero-length edge gets one blob", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{0, 0, 1, 2}}, {}, {1, 3, 5, 3, 0}},
  };
  // The numbers follow from the edge lengths. The triangle's edge b-c is about 14.14 long and
  // holds 0, 3.5, 7, 10.5 and 14, which makes 5 blobs. The two quads have 8 edges but 7 layers, as
  // the shared one is drawn once. The n-gon's edges lie between 8.06 and 10.3 and get 3 blobs
  // each.
  for (const Case& c : cases) {
    // A separate effect and scene per case, so no mesh of an earlier case is in the object list.
    PreparedEffect e;
    auto* mesh = static_cast<PolygonObject*>(e.scene().Add(OBJECT_POLYGON));
    mesh->ResizePoints(LONG(c.points.size()));
    std::copy(c.points.begin(), c.points.end(), mesh->GetPointW());
    mesh->ResizePolygons(LONG(c.polygons.size()));
    std::copy(c.polygons.begin(), c.polygons.end(), mesh->GetPolygonW());
    if (!c.ngon.empty()) {
      ASSERT_GE(HostOf(mesh)->AddNgon(c.ngon.data(), LONG(c.ngon.size())), 0) << c.name;
    }
    e.List({mesh});
    ASSERT_EQ(e.Open(), RAY_OK) << c.name;
    EXPECT_EQ(LayerSizes(e.Layers()), c.layer_sizes) << c.name;
  }
}

TEST_F(PolygonEdges, TheZeroLengthEdgeBlobLiesOnItsPoint) {
  // The quad names point 0 twice, so its edge a-b has no length and no direction. The one blob
  // must still land on the point itself.
  fx.List({fx.Mesh({{1, 2, 3}, {10, 0, 0}, {0, 10, 0}}, {{0, 0, 1, 2}})});
  ASSERT_EQ(fx.Open(), RAY_OK);
  EXPECT_EQ(fx.LayerPositions(0), (std::vector<LVector>{{1, 2, 3}}));
}

TEST_F(PolygonEdges, AMeshWithoutPointsOrPolygonsLeavesTheOpenLayerOpen) {
  // Neither mesh may add a blob or close a layer, so the null's blob is number 0 in the very first
  // layer.
  BaseObject* no_polygons = SceneBuilder::Points(fx.scene().Add(OBJECT_POLYGON), {{0, 0, 0}, {1, 0, 0}});
  BaseObject* no_points = fx.scene().Add(OBJECT_POLYGON);
  static_cast<PolygonObject*>(no_points)->ResizePolygons(1);
  BaseObject* null = SceneBuilder::At(fx.scene().Add(OBJECT_NULL), 5, 0, 0);
  fx.List({no_polygons, no_points, null});
  ASSERT_EQ(fx.Open(), RAY_OK);
  EXPECT_EQ(fx.Layers(), (Layering{{0}}));
}

TEST_F(PolygonEdges, NullsBeforeAndAfterAMeshShareItsFirstAndItsOpenLayer) {
  BaseObject* before = SceneBuilder::At(fx.scene().Add(OBJECT_NULL), -1, 0, 0);
  PolygonObject* mesh = fx.Mesh(kSquare, {{0, 1, 2, 3}});
  BaseObject* after = SceneBuilder::At(fx.scene().Add(OBJECT_NULL), 1, 0, 0);
  fx.List({before, mesh, after});
  ASSERT_EQ(fx.Open(), RAY_OK);
  // Blob 0 is the null before the mesh and joins the three blobs of the first edge. Blob 13 is the
  // null after it and goes into the layer opened when the fourth edge closed its own.
  EXPECT_EQ(fx.Layers(), (Layering{{0, 1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13}}));
  EXPECT_EQ(fx.PositionOf(0), LVector(-1, 0, 0));
  EXPECT_EQ(fx.PositionOf(13), LVector(1, 0, 0));
}

TEST_F(PolygonEdges, TheEntryMatrixPlacesTheEdgesAndTheGradientColoursThem) {
  PolygonObject* mesh = fx.Mesh(kSquare, {{0, 1, 2, 3}});
  // The scale of 2 lengthens the edges but not the step, which stays 3.5 in world units. An edge
  // therefore gets 6 blobs instead of 3, and the second lies at 100 + 3.5.
  mesh->SetMl(LMatrix(LVector(100, 0, 0), {2, 0, 0}, {0, 2, 0}, {0, 0, 2}));
  fx.SetColorGradient({{0.0, LVector(1, 0.5, 0)}, {1.0, LVector(0, 0, 1)}});
  fx.List({mesh});
  ASSERT_EQ(fx.Open(), RAY_OK);
  // Edges of world length 20 get blobs at 0, 3.5, ... 17.5.
  ASSERT_EQ(LayerSizes(fx.Layers()), (std::vector<size_t>{6, 6, 6, 6, 0}));
  EXPECT_EQ(fx.LayerPositions(0)[1], LVector(103.5, 0, 0));
  for (Int64 b = 0; b < fx.node().blobs.GetCount(); ++b) {
    EXPECT_EQ(fx.node().blobs[b].color, LVector(1, 0.5, 1e-8)) << "the gradient at 0, blob " << b;
  }
}

TEST_F(PolygonEdges, SpacingStepsEveryEdgeBySpacingSquared) {
  // The value 2 tells the square from a plain factor: a step of 0.5 * 7 * 2 = 7 would still give
  // two blobs per edge, at 0 and 7.
  fx.params().SetReal(VPSPLINES_SPACING, 2.0);
  fx.List({fx.Mesh(kSquare, {{0, 1, 2, 3}})});
  ASSERT_EQ(fx.Open(), RAY_OK);
  // Step 0.5 * 7 * 2 * 2 = 14 exceeds the edge: one blob per edge.
  EXPECT_EQ(LayerSizes(fx.Layers()), (std::vector<size_t>{1, 1, 1, 1, 0}));
}

// Two quads sharing the edge 1-2, the second carrying a polygon selection.
class PolygonSelection : public PolygonEdges {
 protected:
  void SetUp() override {
    mesh = fx.Mesh({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {20, 0, 0}, {20, 10, 0}},
                   {{0, 1, 2, 3}, {1, 4, 5, 2}});
    // The selection starts with polygon 0, the quad 0-1-2-3. The tag is what goes into the object
    // list, not the mesh, so the walk reaches the mesh through its selection.
    tag = SceneBuilder::Selection(mesh, TAG_POLYGON_SELECTION, {0});
    fx.List({tag});
  }
  PolygonObject* mesh = nullptr;
  SelectionTag* tag = nullptr;
};

TEST_F(PolygonSelection, DrawsOnlyTheSelectedPolygonsEdges) {
  ASSERT_EQ(fx.Open(), RAY_OK);
  // Polygon 0 comes first and draws the shared edge 1-2 itself, so all four of its edges appear.
  EXPECT_EQ(LayerSizes(fx.Layers()), (std::vector<size_t>{3, 3, 3, 3, 0}));
  EXPECT_EQ(fx.LayerPositions(1)[0], LVector(10, 0, 0)) << "polygon 0's edge b-c";
}

TEST_F(PolygonSelection, AnEdgeSharedWithAnUnselectedEarlierPolygonIsNotDrawn) {
  // Moves the selection to polygon 1, whose edges are 1-4, 4-5, 5-2 and 2-1. The last is the
  // shared one, which leaves three layers and the open one.
  tag->GetBaseSelect()->DeselectAll();
  tag->GetBaseSelect()->Select(1);
  ASSERT_EQ(fx.Open(), RAY_OK);
  // Edge 2-1 of polygon 1 is marked: polygon 0 draws it, but is not selected.
  EXPECT_EQ(LayerSizes(fx.Layers()), (std::vector<size_t>{3, 3, 3, 0}));
}

TEST_F(PolygonSelection, TakesTheHostsPointsWithTheEntrysMatrix) {
  // The mesh's deform cache is what the walk lists, with its own matrix and
  // points; the selection draws the host's points with that matrix.
  BaseObject* deformed = SceneBuilder::Points(BaseObject::Alloc(OBJECT_POLYGON), {{50, 50, 50}});
  deformed->SetMl(LMatrix(LVector(0, 0, 5), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  HostOf(mesh)->SetDeformCache(HostOf(deformed));
  mesh->SetMl(LMatrix(LVector(100, 0, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  ASSERT_EQ(fx.Open(), RAY_OK);
  ASSERT_EQ(LayerSizes(fx.Layers()), (std::vector<size_t>{3, 3, 3, 3, 0}));
  // The position shows where its parts come from: x is 100 from the mesh's matrix plus one step of
  // 3.5, and z is 5 from the cache's matrix. The cache's single point at (50, 50, 50) plays no
  // part.
  EXPECT_EQ(fx.LayerPositions(0)[1], LVector(103.5, 0, 5));
}

TEST_F(PolygonSelection, WithoutTheChangerTheMeshsOwnEdgeSelectionDecides) {
  struct Case {
    const char* name;
    host::HostCall refused;
  } cases[] = {{"no changer", host::HostCall::kSelectionChangerAlloc},
               {"changer not initialised", host::HostCall::kSelectionChangerInit}};
  for (const Case& c : cases) {
    // The mesh keeps its edge selection between renders, so it is emptied for each case; otherwise
    // the edge selected in the first case would still be drawn in the second.
    mesh->GetEdgeS()->DeselectAll();
    host::FailCallAlways(c.refused, true);
    ASSERT_EQ(fx.Open(), RAY_OK) << c.name;
    EXPECT_EQ(fx.Layers(), (Layering{{}})) << c.name << ": the mesh's edge selection is empty";
    // Edges are numbered as 4 * polygon + edge. Polygon 1 is 1-4-5-2 and its edge 1 runs from
    // point 4 to point 5, so the index is 5 and the first blob lies at point 4, (20, 0, 0).
    mesh->GetEdgeS()->Select(4 * 1 + 1);  // polygon 1, edge 4-5
    ASSERT_EQ(fx.Open(), RAY_OK) << c.name;
    EXPECT_EQ(LayerSizes(fx.Layers()), (std::vector<size_t>{3, 0})) << c.name;
    EXPECT_EQ(fx.LayerPositions(0)[0], LVector(20, 0, 0)) << c.name;
    // Lifted inside the loop, so that the second case refuses the initialisation alone and not the
    // allocation as well.
    host::ResetCallFaults();
  }
}

// An object that is no polygon object has no edge selection of its own: when
// the changer cannot give the selection's edges, none are drawn.
TEST_F(PolygonEdges, APolygonSelectionOnAnotherObjectWithoutTheChangerDrawsNothing) {
  BaseObject* op = SceneBuilder::Points(fx.scene().Add(OBJECT_POINT), kSquare);
  // Gives the point object storage for one polygon, which the next line fills, so there are edges
  // to draw although the object has no edge selection.
  HostOf(op)->ReplaceVariableTag(TAG_POLYGON, 1);
  *static_cast<CPolygon*>(HostOf(op)->GetTagDataW(TAG_POLYGON)) = CPolygon(0, 1, 2, 3);
  fx.List({SceneBuilder::Selection(op, TAG_POLYGON_SELECTION, {0})});
  ASSERT_EQ(fx.Open(), RAY_OK);
  // This first render shows that the setup does draw. Without it, the empty result below could
  // just as well come from a polygon that was never found.
  EXPECT_EQ(LayerSizes(fx.Layers()), (std::vector<size_t>{3, 3, 3, 3, 0})) << "with the changer";
  host::FailCallAlways(host::HostCall::kSelectionChangerInit, true);
  ASSERT_EQ(fx.Open(), RAY_OK);
  EXPECT_EQ(fx.Layers(), (Layering{{}})) << "without it";
  host::ResetCallFaults();
}

TEST_F(PolygonEdges, ANeighbourHelperThatCannotStartDrawsNothing) {
  BaseObject* null = fx.scene().Add(OBJECT_NULL);
  fx.List({fx.Mesh(kSquare, {{0, 1, 2, 3}}), null});
  host::FailCallAlways(host::HostCall::kNeighborInit, true);
  ASSERT_EQ(fx.Open(), RAY_OK);
  EXPECT_EQ(fx.Layers(), (Layering{{0}})) << "no layer closed, the null's blob in the first";
}

TEST_F(PolygonEdges, TheBreakCheckCountsPolygonsThatDrawNothing) {
  // 70 copies of one triangle: only the first draws, every one is a unit.
  std::vector<CPolygon> copies(70, CPolygon(0, 1, 2));
  // The mesh is made with points alone, and the 70 polygons are copied in afterwards.
  PolygonObject* mesh = fx.Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {});
  mesh->ResizePolygons(70);
  std::copy(copies.begin(), copies.end(), mesh->GetPolygonW());
  fx.List({mesh});
  // Taken before the first render, so the comparison at the end covers the store of both renders
  // and the helpers that were in use when the break came.
  const int64_t live = host::LiveAllocations();
  host::BaseThread thread;
  ASSERT_EQ(fx.Open(&thread), RAY_OK);
  // 70 units pass the 63rd once and stay below 126, hence one test. If the 69 copies that draw
  // nothing were not counted, there would be none.
  EXPECT_EQ(thread.TestCount(), 1);
  EXPECT_EQ(fx.Layers().size(), 4u);

  host::BaseThread stop;
  stop.BreakAtTest(1);
  EXPECT_EQ(fx.Open(&stop), RAY_USERBREAK);
  EXPECT_EQ(fx.node().layers.GetCount(), 0);
  EXPECT_EQ(host::LiveAllocations(), live) << "the helpers and the store are released";
}

TEST_F(PolygonEdges, EveryFailedAllocationLeavesAConsistentStore) {
  PolygonObject* mesh = fx.Mesh({{0, 0, 0}, {10, 0, 0}, {14, 7, 0}, {5, 12, 0}, {-4, 7, 0}}, {});
  const LONG outline[] = {0, 1, 2, 3, 4};
  HostOf(mesh)->AddNgon(outline, 5);
  fx.List({mesh});
  // Repeats the render with the failure moved one allocation further each time. The loop has no
  // fixed end: it stops at the first n that the render does not reach.
  for (int64_t n = 0;; ++n) {
    host::FailAllocationAfter(n);
    const int64_t before = host::AllocationCount();
    const LONG result = fx.Open();
    // Compares the allocations requested during the render with n. With n = 3, a fourth request
    // means that the fault was met; three or fewer mean that the render ran undisturbed.
    const bool fault_hit = host::AllocationCount() - before > n;
    host::ResetAllocationFaults();
    ASSERT_TRUE(result == RAY_OK || result == RAY_NOMEM) << "fault " << n;
    const SolidSplineData& node = fx.node();
    // Whatever failed, a layer may name only blobs that exist, and those blobs only positions that
    // exist. A blob kept without its position, or an index kept without its blob, would be caught
    // here.
    for (Int64 i = 0; i < node.layers.GetCount(); ++i) {
      for (Int64 j = 0; j < node.layers[i].indices.GetCount(); ++j) {
        const Int32 b = node.layers[i].indices[j];
        ASSERT_LT(b, node.blobs.GetCount()) << "fault " << n;
        ASSERT_LT(node.blobs[b].position, node.positions.GetCount()) << "fault " << n;
      }
    }
    if (!fault_hit) {
      // Reached in the pass without a fault, which must give the complete outline: five edges of 3
      // blobs and the open layer.
      EXPECT_EQ(LayerSizes(fx.Layers()), (std::vector<size_t>{3, 3, 3, 3, 3, 0}));
      break;
    }
  }
}

}  // namespace

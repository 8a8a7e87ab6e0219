// The host's table entries, called as a module calls them: through the
// plain C table, with handles and records only.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host_basedocument.h"
#include "host_customdata.h"
#include "host_handles.h"
#include "host_memory.h"
#include "host_table.h"

namespace {

// Lifts the allocation faults at the end of a test, even a failed one.
struct AllocationFaults {
  ~AllocationFaults() { host::ResetAllocationFaults(); }
};

// A record's numbers in order, to compare records field for field.
std::vector<double> Values(const C4D_Vector& v) { return {v.x, v.y, v.z}; }
std::vector<double> Values(const C4D_Matrix& m) {
  std::vector<double> values;
  for (const C4D_Vector& v : {m.off, m.v1, m.v2, m.v3}) values.insert(values.end(), {v.x, v.y, v.z});
  return values;
}

TEST(HostTable, TextTheModuleAsksForIsABlockOfTheHostsAllocator) {
  const C4D_DataServices& data = host::Table().data;
  const int64_t live = host::LiveAllocations();
  C4D_Data text{};
  ASSERT_EQ(data.set_string(&text, "strands", 7), 1);
  EXPECT_EQ(host::LiveAllocations(), live + 1) << "the text is counted among the host's blocks";
  ASSERT_NE(text.text, nullptr);
  EXPECT_EQ(std::strcmp(text.text, "strands"), 0);
  C4D_Data copy{};
  ASSERT_EQ(data.copy(&copy, &text), 1);
  EXPECT_EQ(host::LiveAllocations(), live + 2) << "so is its copy";
  data.clear(&copy);
  data.clear(&text);
  EXPECT_EQ(host::LiveAllocations(), live) << "and clearing gives both back";
}

TEST(HostTable, TextAnswersNothingWhenMemoryRunsOut) {
  const C4D_DataServices& data = host::Table().data;
  C4D_Data source{};
  ASSERT_EQ(data.set_string(&source, "strands", 7), 1);
  {
    AllocationFaults faults;
    host::FailAllAllocations(true);
    C4D_Data text{};
    EXPECT_EQ(data.set_string(&text, "strands", 7), 0) << "making text";
    EXPECT_EQ(text.kind, 0);
    EXPECT_EQ(text.text, nullptr);
    C4D_Data copy{};
    EXPECT_EQ(data.copy(&copy, &source), 0) << "copying text";
    EXPECT_EQ(copy.kind, 0);
    EXPECT_EQ(copy.text, nullptr);
  }
  data.clear(&source);
}

// Helpers the module asks the host for are blocks of the host's allocator:
// counted while they live, and refused when memory runs out.
TEST(HostTable, HelpersAreBlocksOfTheHostsAllocator) {
  const C4D_HostTable& table = host::Table();
  const int64_t live = host::LiveAllocations();
  C4D_Neighbor* neighbor = table.polygon.neighbor_alloc();
  ASSERT_NE(neighbor, nullptr);
  EXPECT_EQ(host::LiveAllocations(), live + 1) << "a neighbour helper";
  const C4D_Polygon square{0, 1, 2, 3};
  ASSERT_EQ(table.polygon.neighbor_init(neighbor, 4, &square, 1, nullptr), 1);
  EXPECT_NE(table.polygon.neighbor_info(neighbor, 0), nullptr);
  table.polygon.neighbor_free(neighbor);
  EXPECT_EQ(host::LiveAllocations(), live) << "a neighbour helper with its records, freed";
  table.polygon.neighbor_free(nullptr);

  C4D_AtomArray* array = table.selection.array_alloc();
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(host::LiveAllocations(), live + 1) << "a node array";
  table.selection.array_free(array);
  EXPECT_EQ(host::LiveAllocations(), live) << "a node array, freed";
  table.selection.array_free(nullptr);

  AllocationFaults faults;
  host::FailAllAllocations(true);
  EXPECT_EQ(table.polygon.neighbor_alloc(), nullptr) << "a neighbour helper without memory";
  EXPECT_EQ(table.selection.array_alloc(), nullptr) << "a node array without memory";
}

// Vectors, matrices and times cross the table field for field, both ways.
TEST(HostTable, RecordsCrossTheTableFieldForField) {
  const C4D_HostTable& table = host::Table();
  C4D_Node* op = table.object.alloc(OBJECT_NULL);
  ASSERT_NE(op, nullptr);
  const C4D_Matrix m{{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}, {7.0, 8.0, 9.0}, {10.0, 11.0, 12.0}};
  table.object.set_ml(op, &m);
  const C4D_Matrix ml = table.object.ml(op);
  EXPECT_EQ(Values(ml), Values(m)) << "the matrix read back";
  const C4D_ColorProperties color{1, 0, {0.25, 0.5, 0.75}};
  table.object.set_color(op, &color);
  C4D_ColorProperties read{};
  table.object.color(op, &read);
  EXPECT_EQ(read.mode, 1);
  EXPECT_EQ(Values(read.color), Values(color.color)) << "the colour read back";
  table.object.free(op);

  host::BaseDocument* doc = host::BaseDocument::Alloc();
  ASSERT_NE(doc, nullptr);
  BaseTime time;
  time.SetNumerator(7.5);
  time.SetDenominator(30.0);
  doc->SetTime(time);
  const C4D_Time t = table.document.time(host::Handle(doc));
  EXPECT_EQ(t.numerator, 7.5);
  EXPECT_EQ(t.denominator, 30.0);
  host::BaseDocument::Free(doc);
}

// The custom data entries reach the value behind the handle they are given:
// a gradient made, filled and evaluated through the table answers as the
// same gradient made by the host.
TEST(HostTable, GradientEntriesAnswerAsTheGradientBehindTheHandle) {
  const C4D_CustomDataServices& custom = host::Table().custom;
  C4D_CustomData* handle = custom.gradient_alloc();
  ASSERT_NE(handle, nullptr);
  host::Gradient* same = host::Gradient::Alloc();
  ASSERT_NE(same, nullptr);
  const C4D_GradientKnot knots[] = {
      {{1.0, 0.0, 0.0}, 1.0, 0.8, 0.5, 0, 0},
      {{0.0, 0.5, 1.0}, 1.0, 0.2, 0.5, 1, 0},
  };
  for (const C4D_GradientKnot& k : knots) {
    EXPECT_GE(custom.gradient_insert_knot(handle, &k), 0);
    GradientKnot knot;
    knot.col = LVector(k.col.x, k.col.y, k.col.z);
    knot.brightness = k.brightness;
    knot.pos = k.pos;
    knot.bias = k.bias;
    knot.index = k.index;
    same->InsertKnot(knot);
  }
  EXPECT_EQ(custom.gradient_knot_count(handle), 2);
  C4D_GradientKnot read{};
  ASSERT_EQ(custom.gradient_knot(handle, 1, &read), 1);
  EXPECT_EQ(read.pos, 0.2);
  EXPECT_EQ(custom.gradient_knot(handle, 2, &read), 0) << "a knot beyond the last";
  C4D_InitRender irs{};
  ASSERT_EQ(custom.gradient_init_render(handle, &irs), 1);
  ASSERT_TRUE(same->InitRender());
  for (double pos : {0.0, 0.2, 0.35, 0.5, 0.8, 1.0}) {
    const C4D_Vector c = custom.gradient_eval(handle, pos);
    const LVector expected = same->CalcGradientPixel(pos);
    EXPECT_EQ(c.x, expected.x) << "at " << pos;
    EXPECT_EQ(c.y, expected.y) << "at " << pos;
    EXPECT_EQ(c.z, expected.z) << "at " << pos;
  }
  host::Gradient::Free(same);
  custom.free(handle);
}

}  // namespace

// The host's table entries, called as a module calls them: through the
// plain C table, with handles and records only.
#include <gtest/gtest.h>

#include <cstring>

#include "host_memory.h"
#include "host_table.h"

namespace {

// Lifts the allocation faults at the end of a test, even a failed one.
struct AllocationFaults {
  ~AllocationFaults() { host::ResetAllocationFaults(); }
};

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

}  // namespace

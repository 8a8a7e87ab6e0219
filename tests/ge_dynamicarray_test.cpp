/*
 * The tests drive a growable array through its public calls and compare count, capacity, front
 * gap, storage address and contents with values worked out by hand. Fill and Contents load and
 * read the arrays, and State takes a snapshot, so that a refused or failed call can be shown to
 * change nothing. Cases mostly sit in tables, with a fresh array for each row. The fixture clears
 * injected faults and recorded checks before a test and compares the live host blocks after it.
 * Other element types then show the construct step, relocation and the release of memory that
 * elements own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ge_dynamicarray.h"
#include "host_memory.h"
#include "shader/blobs/blob_records.h"

namespace {

using IntArray = GeDynamicArray<Int32>;
// An operation on an array, named for the trace of a table case.
struct NamedOp {
  const char* name;
  // A plain function pointer, so a case's lambda can capture nothing and must work on the array it
  // is given.
  Int32 (*op)(IntArray&);
};

constexpr Int64 kMax = std::numeric_limits<Int64>::max();

// Appends first, first + 1, ... (n values).
void Fill(IntArray& a, Int32 first, Int64 n) {
  // A failed ASSERT in here ends Fill alone; the calling test goes on with a shorter array. With n
  // of 0 nothing is appended.
  for (Int64 i = 0; i < n; ++i) ASSERT_TRUE(a.Append(first + Int32(i)));
}

// Reads through operator[], so a front gap is skipped, and returns a copy that outlives any later
// change to the array.
std::vector<Int32> Contents(const IntArray& a) {
  std::vector<Int32> v;
  for (Int64 i = 0; i < a.GetCount(); ++i) v.push_back(a[i]);
  return v;
}

// Everything a failure must leave as it was.
struct State {
  // Compared as an address and never read through, so a reallocation counts as a change even when
  // the contents come out equal.
  const Int32* storage;
  Int64 front_gap, capacity, block_size, count;
  std::vector<Int32> contents;

  explicit State(const IntArray& a)
      : storage(a.GetStorage()),
        front_gap(a.GetFrontGap()),
        capacity(a.GetCapacity()),
        block_size(a.GetBlockSize()),
        count(a.GetCount()),
        contents(Contents(a)) {}
  // Two arrays that both hold storage never compare equal. Comparing with a fresh array therefore
  // also shows that no storage is left.
  bool operator==(const State& o) const {
    return storage == o.storage && front_gap == o.front_gap && capacity == o.capacity && block_size == o.block_size &&
           count == o.count && contents == o.contents;
  }
};

// GoogleTest finds this by argument lookup and prints both states in words when EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& os, const State& s) {
  os << "{storage " << s.storage << ", front gap " << s.front_gap << ", capacity " << s.capacity << ", block size "
     << s.block_size << ", count " << s.count << ", contents";
  for (Int32 v : s.contents) os << ' ' << v;
  return os << '}';
}

// Every test starts without injected faults or recorded checks and must give
// back every block it took from the host.
class GeDynamicArrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::ResetAllocationFaults();
    host::ClearFailedChecks();
    // The baseline is taken per test, so blocks the host already held are not counted as leaks.
    live_at_start_ = host::LiveAllocations();
  }
  void TearDown() override {
    // A test that an ASSERT ended early may still have a fault switched on; it must not reach the
    // next test.
    host::ResetAllocationFaults();
    // The arrays local to the test body are destroyed before TearDown runs, so what they held has
    // to be back by now.
    EXPECT_EQ(host::LiveAllocations(), live_at_start_) << "blocks leaked";
  }
  int64_t live_at_start_ = 0;
};

// For a block size of 4, the first append gives capacity 4, the values 1 to 3 fill it, and the
// fifth element takes the capacity to 8.
TEST_F(GeDynamicArrayTest, GrowsOneWholeBlockAtATime) {
  for (Int64 block : {1, 4, 128}) {
    SCOPED_TRACE("block size " + std::to_string(block));
    IntArray a(block);
    const int64_t allocations = host::AllocationCount();
    ASSERT_TRUE(a.Append(0));
    EXPECT_EQ(a.GetCapacity(), block) << "first append";
    // With a block size of 1 this adds nothing, since the first append has already filled the
    // block.
    Fill(a, 1, block - 1);
    EXPECT_EQ(a.GetCapacity(), block) << "block full";
    ASSERT_TRUE(a.Append(Int32(block)));
    EXPECT_EQ(a.GetCapacity(), 2 * block) << "append B + 1";
    EXPECT_EQ(host::AllocationCount() - allocations, 2) << "one allocation per block";
    // Every element was given its own index as value, so one lost or misplaced by the move to
    // larger storage shows here.
    for (Int64 i = 0; i <= block; ++i) ASSERT_EQ(a[i], Int32(i)) << "element " << i;
  }
}

TEST_F(GeDynamicArrayTest, AppendingOwnElementSurvivesTheResize) {
  // With a block size of 1 each append needs new storage, while its argument comes from the old
  // one. The value must be read before the old block is given back.
  IntArray a(1);
  Fill(a, 7, 1);
  ASSERT_TRUE(a.Append(a[0]));
  ASSERT_TRUE(a.Append(a[1]));
  EXPECT_EQ(Contents(a), (std::vector<Int32>{7, 7, 7}));
}

// Slots 2..4 hold 3, 4, 5 from before the count was cut to 2; the insertion
// at 5 must treat them as new slots too.
TEST_F(GeDynamicArrayTest, InsertionPastTheEnd) {
  struct Case {
    const char* name;
    Int32 clear, construct;
    std::vector<Int32> first_five;
  } cases[] = {
      {"clear zeroes the gap and the new slots", 1, 0, {1, 2, 0, 0, 0}},
      {"without clear the gap keeps its bytes", 0, 1, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntArray a(8);
    Fill(a, 1, 5);
    // Two elements still round up to one block of 8, so the storage stays and the old values
    // remain in slots 2 to 4. The capacity check that follows guards this premise.
    ASSERT_EQ(a.ReScopeNC(2, 0), 1);
    ASSERT_EQ(a.GetCapacity(), 8);
    // The new count is position plus n, 5 + 2 = 7, and that fits the 8 slots without new storage.
    ASSERT_EQ(a.InsertSpace(5, 2, c.clear, c.construct), 1);
    EXPECT_EQ(a.GetCount(), 7);
    std::vector<Int32> first_five(&a[0], &a[0] + 5);
    EXPECT_EQ(first_five, c.first_five);
    // Slots 5 and 6 were never written, so without the clear step their value is unknown and goes
    // unchecked.
    if (c.clear) {
      EXPECT_EQ(a[5] | a[6], 0) << "new slots";
    }
  }
}

// An element whose construct step shows: it makes kMade, and the clear step
// leaves 0.
struct Marked {
  Int32 value;
};
// Differs from the 0 of the clear step and from the positive test elements. A row with both steps
// expects this value, so construct has to run after clear.
constexpr Int32 kMade = -1;
// The array finds this overload through the type of its argument, so it has to stay in the same
// namespace as Marked.
void GeDynamicArrayConstruct(Marked* slot) { slot->value = kMade; }

// The clear and construct steps touch the new slots only (with the gap before
// them past the end), never the elements that moved to make room.
TEST_F(GeDynamicArrayTest, ClearAndConstructTouchOnlyTheNewSlots) {
  struct Case {
    const char* name;
    Int64 count;  // elements 1, 2, ... before the insertion
    // The position relative to the count picks the side that moves: position 1 of 6 lies in the
    // front half, position 2 of 4 in the back half.
    Int64 pos, n;
    Int32 clear, construct;
    std::vector<Int32> contents;
  } cases[] = {
      {"front half, clear, the front grows", 3, 0, 1, 1, 0, {0, 1, 2, 3}},
      {"front half, construct", 3, 0, 1, 0, 1, {kMade, 1, 2, 3}},
      {"front half, elements before pos move down", 6, 1, 2, 1, 1, {1, kMade, kMade, 2, 3, 4, 5, 6}},
      {"back half, clear", 4, 2, 1, 1, 0, {1, 2, 0, 3, 4}},
      {"back half, construct", 4, 2, 2, 0, 1, {1, 2, kMade, kMade, 3, 4}},
      {"back half, clear and construct, the storage grows", 4, 3, 2, 1, 1, {1, 2, 3, kMade, kMade, 4}},
      {"at the end, clear", 3, 3, 1, 1, 0, {1, 2, 3, 0}},
      {"past the end, clear zeroes the gap too", 2, 4, 1, 1, 0, {1, 2, 0, 0, 0}},
      {"past the end, construct makes the gap too", 2, 4, 2, 0, 1, {1, 2, kMade, kMade, kMade, kMade}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeDynamicArray<Marked> a(4);
    // These elements are copied in with the values 1, 2 and so on, so a construct or clear step
    // that strays onto them changes a known number.
    for (Int32 v = 1; v <= Int32(c.count); ++v) ASSERT_TRUE(a.Append(Marked{v}));
    ASSERT_EQ(a.InsertSpace(c.pos, c.n, c.clear, c.construct), 1);
    std::vector<Int32> contents;
    for (Int64 i = 0; i < a.GetCount(); ++i) contents.push_back(a[i].value);
    EXPECT_EQ(contents, c.contents);
  }
}

TEST_F(GeDynamicArrayTest, InsertionInsideKeepsOrder) {
  // Each step inserts n slots at pos and writes 100 + its number into them.
  struct Case {
    const char* name;
    Int64 block, initial;
    // Pairs of position and n, applied in order; each position refers to the array as the earlier
    // steps left it.
    std::vector<std::pair<Int64, Int64>> steps;
    // Expected after the last step. The gap is the old gap plus the blocks added minus n: with a
    // gap of 3, a block of 4 and five new slots, 3 + 4 - 5 = 2 remain.
    Int64 front_gap, capacity;
    std::vector<Int32> contents;
    bool last_step_allocates;
  } cases[] = {
      // Laid out by hand, in rows.
      // clang-format off
      {"front insertion without a gap grows the front by a block", 4, 3, {{0, 1}}, 3, 8,
       {100, 1, 2, 3}, true},
      {"front insertion takes its slot from the front gap", 4, 3, {{0, 1}, {0, 1}}, 2, 8,
       {101, 100, 1, 2, 3}, false},
      {"elements before pos move toward the front", 4, 6, {{0, 1}, {2, 2}}, 1, 12,
       {100, 1, 101, 101, 2, 3, 4, 5, 6}, false},
      {"front growth moves the elements from pos on before those ahead of it", 4, 6, {{1, 1}}, 3,
       12, {1, 100, 2, 3, 4, 5, 6}, true},
      {"a front gap too small grows by whole blocks", 4, 6, {{0, 1}, {1, 5}}, 2, 16,
       {100, 101, 101, 101, 101, 101, 1, 2, 3, 4, 5, 6}, true},
      {"front growth smaller than n moves the leading part down", 2, 4, {{0, 1}, {1, 3}}, 0, 8,
       {100, 101, 101, 101, 1, 2, 3, 4}, true},
      {"insertion in the back half moves the tail up", 4, 4, {{2, 1}}, 0, 8, {1, 2, 100, 3, 4},
       true},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntArray a(c.block);
    Fill(a, 1, c.initial);
    int64_t allocations = 0;
    for (size_t s = 0; s < c.steps.size(); ++s) {
      const auto [pos, n] = c.steps[s];
      // Taken again before each step, so after the loop it holds the count from just before the
      // last one.
      allocations = host::AllocationCount();
      ASSERT_EQ(a.InsertSpace(pos, n, 0, 0), 1) << "step " << s;
      // Neither clear nor construct was asked for, so the new slots hold unknown bytes until they
      // are written here.
      for (Int64 i = pos; i < pos + n; ++i) a[i] = 100 + Int32(s);
    }
    EXPECT_EQ(host::AllocationCount() > allocations, c.last_step_allocates);
    EXPECT_EQ(a.GetFrontGap(), c.front_gap);
    EXPECT_EQ(a.GetCapacity(), c.capacity);
    // Index 0 is the first element after the gap, not the start of the storage.
    EXPECT_EQ(&a[0], a.GetStorage() + c.front_gap);
    EXPECT_EQ(Contents(a), c.contents);
  }
}

TEST_F(GeDynamicArrayTest, ReScopeNCFitsStorageUnlessGrowing) {
  struct Case {
    const char* name;
    // Changing the block size after the appends leaves storage larger than the count needs. One
    // element appended with block 8 has capacity 8; with block 4 an unchanged count refits to 4,
    // while growing to 2 keeps the 8.
    Int64 block, appended, block_after, n, capacity;
  } cases[] = {
      {"growing within the storage keeps it", 4, 5, 4, 7, 8},
      {"growing past the storage adds whole blocks", 4, 5, 4, 10, 12},
      {"shrinking fits the storage to whole blocks", 4, 9, 4, 2, 4},
      {"growing never shrinks the storage", 8, 1, 4, 2, 8},
      {"an unchanged count fits the storage", 8, 1, 4, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntArray a(c.block);
    Fill(a, 1, c.appended);
    a.SetBlockSize(c.block_after);
    ASSERT_EQ(a.ReScopeNC(c.n, 0), 1);
    EXPECT_EQ(a.GetCount(), c.n);
    EXPECT_EQ(a.GetCapacity(), c.capacity);
    // Stops at the smaller count, because the slots gained by growing have no value to expect.
    for (Int64 i = 0; i < std::min(c.n, c.appended); ++i) ASSERT_EQ(a[i], Int32(i + 1)) << i;
  }
}

TEST_F(GeDynamicArrayTest, ReScopeNCToNothingFreesAndKeepsBlockSize) {
  // A negative count has to act like zero.
  for (Int64 n : {0, -5}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    IntArray a(4);
    Fill(a, 1, 3);
    // The insertion at the front leaves a gap of 3, so the test can show that freeing resets the
    // gap as well.
    ASSERT_EQ(a.InsertSpace(0, 1, 1, 0), 1);
    ASSERT_EQ(a.GetFrontGap(), 3);
    const int64_t live = host::LiveAllocations();
    ASSERT_EQ(a.ReScopeNC(n, 0), 1);
    // Equality with a fresh array covers storage, gap, capacity, count and the block size of 4 in
    // one comparison.
    EXPECT_EQ(State(a), State(IntArray(4)));
    EXPECT_EQ(host::LiveAllocations(), live - 1);
    ASSERT_TRUE(a.Append(9));
    EXPECT_EQ(a.GetCapacity(), 4);
  }
}

TEST_F(GeDynamicArrayTest, BlockSizeZeroIsReportedAndChangesNothing) {
  // The append alone would fit, with three elements in four slots, so the block size has to be
  // checked even when no growth is needed.
  const NamedOp cases[] = {
      {"append", [](IntArray& a) { return a.InsertSpace(a.GetCount(), 1, 1, 1); }},
      {"front insertion", [](IntArray& a) { return a.InsertSpace(0, 1, 1, 1); }},
      {"insertion past the end", [](IntArray& a) { return a.InsertSpace(10, 1, 1, 1); }},
      {"ReScopeNC", [](IntArray& a) { return a.ReScopeNC(9, 0); }},
  };
  for (const NamedOp& c : cases) {
    SCOPED_TRACE(c.name);
    host::ClearFailedChecks();
    IntArray a(4);
    Fill(a, 1, 3);
    // Set only after Fill, which needs a valid block size for its own appends.
    a.SetBlockSize(0);
    const State before(a);
    EXPECT_EQ(c.op(a), 0);
    EXPECT_EQ(State(a), before);
    const std::vector<host::FailedCheck> checks = host::FailedChecks();
    // Exactly one record per call: the refusal is reported, and reported once.
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NE(checks[0].file.find("ge_dynamicarray.h"), std::string::npos) << checks[0].file;
  }
}

TEST_F(GeDynamicArrayTest, PositionAndCountArguments) {
  // A negative position is refused even with no slots to insert, so it is judged before the count.
  // A valid position with n of zero or less succeeds and does nothing.
  struct Case {
    const char* name;
    Int64 pos, n;
    Int32 answer;
  } cases[] = {
      {"negative position", -1, 1, 0},
      {"negative position and no slots", -1, 0, 0},
      {"no slots", 0, 0, 1},
      {"negative count", 2, -3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntArray a(4);
    Fill(a, 1, 3);
    const State before(a);
    EXPECT_EQ(a.InsertSpace(c.pos, c.n, 1, 1), c.answer);
    EXPECT_EQ(State(a), before);
  }
  // Refusing a bad position is an ordinary answer and records no failed check, unlike a block size
  // of zero.
  EXPECT_TRUE(host::FailedChecks().empty());
}

TEST_F(GeDynamicArrayTest, FailedAllocationLeavesArrayIntact) {
  const NamedOp ops[] = {
      {"append into a full block", [](IntArray& a) { return a.InsertSpace(a.GetCount(), 1, 1, 1); }},
      {"Append", [](IntArray& a) { return Int32(a.Append(99)); }},
      {"front insertion", [](IntArray& a) { return a.InsertSpace(0, 1, 1, 1); }},
      {"ReScopeNC growth", [](IntArray& a) { return a.ReScopeNC(9, 0); }},
  };
  // One failing request would expose a retry that hides the failure; failing all of them shows the
  // result when no retry can help.
  struct Fault {
    const char* name;
    void (*inject)();
  } faults[] = {
      {"next allocation fails", [] { host::FailAllocationAfter(0); }},
      {"every allocation fails", [] { host::FailAllAllocations(true); }},
  };
  for (const NamedOp& c : ops) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(c.name) + ", " + f.name);
      IntArray a(4);
      // Four elements fill the block of 4, so each operation in the table has to ask for memory.
      Fill(a, 1, 4);
      const State before(a);
      f.inject();
      EXPECT_EQ(c.op(a), 0);
      host::ResetAllocationFaults();
      EXPECT_EQ(State(a), before);
      // With the faults gone the same array must still be able to grow, which an equal snapshot
      // alone would not prove.
      ASSERT_TRUE(a.Append(5));
      EXPECT_EQ(Contents(a), (std::vector<Int32>{1, 2, 3, 4, 5}));
    }
  }
}

// The byte size is checked before the host is asked, so a wrapped size never
// reaches the allocator.
TEST_F(GeDynamicArrayTest, SizeOverflowAnswersZeroWithoutAllocating) {
  // Each row overflows at a different point. For instance kMax / 4 new elements of four bytes
  // still fit in an Int64, but the four elements already there add 16 bytes and push the size
  // over.
  const NamedOp cases[] = {
      {"count overflows", [](IntArray& a) { return a.InsertSpace(a.GetCount(), kMax, 1, 1); }},
      {"position plus count overflows", [](IntArray& a) { return a.InsertSpace(kMax, 1, 1, 1); }},
      {"bytes overflow at the back", [](IntArray& a) { return a.InsertSpace(a.GetCount(), kMax / 4, 1, 1); }},
      {"bytes overflow at the front", [](IntArray& a) { return a.InsertSpace(0, kMax / 2, 1, 1); }},
      {"ReScopeNC", [](IntArray& a) { return a.ReScopeNC(kMax, 0); }},
  };
  for (const NamedOp& c : cases) {
    SCOPED_TRACE(c.name);
    IntArray a(4);
    Fill(a, 1, 4);
    const State before(a);
    const int64_t allocations = host::AllocationCount();
    // ASSERT rather than EXPECT: had the call succeeded, the snapshot below would try to read an
    // enormous number of elements.
    ASSERT_EQ(c.op(a), 0);
    EXPECT_EQ(host::AllocationCount(), allocations);
    EXPECT_EQ(State(a), before);
  }
}

TEST_F(GeDynamicArrayTest, AssignmentTakesBlockSizeAndElements) {
  for (Int64 target_block : {4, 16}) {
    SCOPED_TRACE("target block size " + std::to_string(target_block));
    IntArray src(4), target(target_block);
    Fill(src, 1, 3);
    // The target starts longer than the source and with other values, so leftovers of its six
    // elements would show.
    Fill(target, 9, 6);
    target = src;
    EXPECT_EQ(target.GetBlockSize(), 4);
    EXPECT_EQ(Contents(target), (std::vector<Int32>{1, 2, 3}));
  }
}

TEST_F(GeDynamicArrayTest, AssigningAnEmptyLayerFreesItsIndices) {
  BlobLayer layer;
  // Counted before the indices take their block; after the assignment the number has to be back
  // here.
  const int64_t live = host::LiveAllocations();
  Fill(layer.indices, 1, 3);
  layer = BlobLayer();
  EXPECT_EQ(State(layer.indices), State(IntArray(128)));
  EXPECT_EQ(host::LiveAllocations(), live);
}

TEST_F(GeDynamicArrayTest, NewLayerHasEmptyIndicesWithBlock128) {
  GeDynamicArray<BlobLayer> layers(4);
  ASSERT_TRUE(AppendEmptyLayer(layers));
  ASSERT_EQ(layers.GetCount(), 1);
  // The reference stays usable because nothing is added to the layer array until its last use.
  IntArray& indices = layers[0].indices;
  EXPECT_EQ(State(indices), State(IntArray(128)));
  ASSERT_TRUE(indices.Append(0));
  EXPECT_EQ(indices.GetCapacity(), 128);

  // The rest of the first block needs no allocation; the fifth layer does.
  host::FailAllAllocations(true);
  // Succeeds with allocation switched off, which also shows that an empty layer takes no index
  // storage of its own.
  for (int i = 1; i < 4; ++i) ASSERT_TRUE(AppendEmptyLayer(layers)) << "layer " << i;
  EXPECT_FALSE(AppendEmptyLayer(layers));
  host::ResetAllocationFaults();
  EXPECT_EQ(layers.GetCount(), 4);
  EXPECT_EQ(layers[0].indices.GetCount(), 1) << "first layer kept its index";
}

// Layers move as raw bytes when the layer array grows; their indices must
// come through, and Free must give back every layer's block.
TEST_F(GeDynamicArrayTest, LayersSurviveRelocationAndFreeReleasesIndices) {
  // A block size of 1 makes the layer array move to new storage with each added layer.
  GeDynamicArray<BlobLayer> layers(1);
  // One index, none, and 200, which needs two index blocks of 128; so a layer without storage gets
  // relocated too.
  const Int64 sizes[] = {1, 0, 200};
  for (Int64 l = 0; l < 3; ++l) {
    ASSERT_TRUE(AppendEmptyLayer(layers));
    // The values start at ten times the layer number, 0, 10 and 20, so indices swapped between
    // layers would be noticed.
    Fill(layers[l].indices, Int32(10 * l), sizes[l]);
  }
  for (Int64 l = 0; l < 3; ++l) {
    ASSERT_EQ(layers[l].indices.GetCount(), sizes[l]) << "layer " << l;
    for (Int64 i = 0; i < sizes[l]; ++i) ASSERT_EQ(layers[l].indices[i], Int32(10 * l + i));
  }
  layers.Free();
  // Checked while the array object still exists, so the release is the work of Free and not of the
  // destructor.
  EXPECT_EQ(host::LiveAllocations(), live_at_start_);
  EXPECT_EQ(layers.GetCount(), 0);
  EXPECT_EQ(layers.GetStorage(), nullptr);
  EXPECT_EQ(layers.GetBlockSize(), 1);
}

// Slot 1 still holds the bytes of an earlier blob when it is opened again, so
// the construct step shows which fields it sets and which it leaves alone.
TEST_F(GeDynamicArrayTest, BlobConstructStep) {
  struct Case {
    const char* name;
    Int32 clear;
    Real size_sq;
    Int32 position;
  } cases[] = {
      {"over stale bytes", 0, 2.5, 7},
      {"over cleared bytes", 1, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeDynamicArray<Blob> blobs(4);
    // The color, the mask of 5 and the three zero flags all differ from what the construct step
    // sets, so a field it skips would be seen.
    const Blob stale{2.5, LVector(0.1, 0.2, 0.3), 7, 5, 0, 0, 0};
    ASSERT_TRUE(blobs.Append(stale));
    ASSERT_TRUE(blobs.Append(stale));
    // One blob still needs the block of 4, so the storage stays and slot 1 keeps its old bytes.
    ASSERT_EQ(blobs.ReScopeNC(1, 0), 1);
    ASSERT_EQ(blobs.InsertSpace(1, 1, c.clear, 1), 1);
    const Blob& b = blobs[1];
    EXPECT_EQ(b.color, LVector(0.0, 0.0, 0.0));
    EXPECT_EQ(b.exclude_mask, 0);
    EXPECT_EQ(b.visible_a, 1);
    EXPECT_EQ(b.visible_b, 1);
    EXPECT_EQ(b.visible_c, 1);
    // The construct step leaves size and position alone: they show 2.5 and 7 from the old blob, or
    // zeros if the clear step ran.
    EXPECT_EQ(b.size_sq, c.size_sq);
    EXPECT_EQ(b.position, c.position);
  }
}

TEST_F(GeDynamicArrayTest, PositionConstructStepIsOrigin) {
  GeDynamicArray<LVector> positions(4);
  ASSERT_TRUE(positions.Append(LVector(1.0, 2.0, 3.0)));
  ASSERT_TRUE(positions.Append(LVector(1.0, 2.0, 3.0)));
  ASSERT_EQ(positions.ReScopeNC(1, 0), 1);
  // The clear step is off and the slot last held (1, 2, 3), so the zeros can only come from the
  // construct step.
  ASSERT_EQ(positions.InsertSpace(1, 1, 0, 1), 1);
  EXPECT_EQ(positions[1], LVector(0.0, 0.0, 0.0));
}

}  // namespace

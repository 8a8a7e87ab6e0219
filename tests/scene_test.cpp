// The host's scene: the tree, world matrices through caches, instance
// tests, variable tags and the faults a plug-in can meet.
#include <gtest/gtest.h>

#include "c4d.h"
#include "host_memory.h"
#include "support/host_view.h"

namespace {

// A generator that builds from the objects below it.
constexpr LONG kGenerator = OBJECT_CHILD_GENERATORS[2];

using testing_support::HostOf;

// A pure translation: the axes stay the unit axes, so chained matrices just add their offsets and
// the expected positions can be summed by hand.
LMatrix Offset(Real x, Real y, Real z) { return LMatrix(LVector(x, y, z), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }

// Owns the document for one test and frees it on scope exit. An object taken out with Remove() has
// to be freed by the test itself, as RemovedElementsNoLongerResolve does.
struct Doc {
  BaseDocument* doc = BaseDocument::Alloc();
  ~Doc() { BaseDocument::Free(doc); }
  // With a parent the object becomes its last child, without one it goes to the top level of the
  // document. The returned pointer is borrowed, since the scene holds the object.
  BaseObject* Add(LONG type, BaseObject* parent = nullptr) {
    BaseObject* op = BaseObject::Alloc(type);
    if (parent) {
      op->InsertUnderLast(parent);
    } else {
      doc->InsertObject(op, nullptr, nullptr);
    }
    return op;
  }
};

TEST(Scene, WorldMatrixRunsThroughParentsAndCacheOwners) {
  Doc d;
  BaseObject* gen = d.Add(kGenerator);
  gen->SetMl(Offset(1, 0, 0));
  BaseObject* child = d.Add(OBJECT_NULL, gen);
  child->SetMl(Offset(0, 2, 0));
  BaseObject* cache = BaseObject::Alloc(OBJECT_POLYGON);
  cache->SetMl(Offset(0, 0, 3));
  BaseObject* leaf = BaseObject::Alloc(OBJECT_POINT);
  leaf->SetMl(Offset(10, 0, 0));
  leaf->InsertUnder(cache);
  // This is the only tie between the cache and the scene: neither cache nor leaf is inserted into
  // the document.
  HostOf(child)->SetCache(HostOf(cache));

  EXPECT_EQ(child->GetMg().off, LVector(1, 2, 0));
  // Sums the whole chain: generator (1, 0, 0), child (0, 2, 0), cache (0, 0, 3) and leaf (10, 0,
  // 0) give (11, 2, 3).
  EXPECT_EQ(leaf->GetMg().off, LVector(11, 2, 3));
  // The owner is kept apart from the parent, so code that climbs with GetUp() alone stops at the
  // cache root and misses the owner's matrix.
  EXPECT_EQ(cache->GetUp(), nullptr);
  EXPECT_EQ(HostOf(cache)->GetCacheOwner(), HostOf(child));
  EXPECT_EQ(leaf->GetDocument(), d.doc);

  // SetMg takes a world matrix, so the chain above the leaf, (1, 2, 3), has to be taken off again:
  // the local offset must become (4, 3, 2) for the next line to hold.
  leaf->SetMg(Offset(5, 5, 5));
  EXPECT_EQ(leaf->GetMg().off, LVector(5, 5, 5));
}

TEST(Scene, InstanceTests) {
  struct Case {
    LONG type;
    // Whether the type must also count as an OBJECT_POINT, besides being itself and an
    // OBJECT_BASE.
    bool point;
  } cases[] = {{OBJECT_POLYGON, true}, {OBJECT_SPLINE, true},  {OBJECT_LINE, true},      {OBJECT_POINT, true},
               {OBJECT_NULL, false},   {OBJECT_SPHERE, false}, {OBJECT_INSTANCE, false}, {kGenerator, false}};
  for (const Case& c : cases) {
    BaseObject* op = BaseObject::Alloc(c.type);
    EXPECT_TRUE(op->IsInstanceOf(OBJECT_BASE)) << c.type;
    EXPECT_TRUE(op->IsInstanceOf(c.type)) << c.type;
    EXPECT_EQ(op->IsInstanceOf(OBJECT_POINT), c.point) << c.type;
    EXPECT_FALSE(op->IsInstanceOf(TAG_BASE)) << c.type;
    BaseObject::Free(op);
  }
  // 5999 has no named constant here, yet it must still allocate as a tag.
  for (LONG type : {TAG_POINT, TAG_COMPOSITING, TAG_POINT_SELECTION, 5999}) {
    BaseTag* tag = BaseTag::Alloc(type);
    EXPECT_TRUE(tag->IsInstanceOf(TAG_BASE)) << type;
    EXPECT_FALSE(tag->IsInstanceOf(OBJECT_BASE)) << type;
    BaseTag::Free(tag);
  }
}

TEST(Scene, RemovedElementsNoLongerResolve) {
  Doc d;
  BaseObject* op = d.Add(OBJECT_NULL);
  BaseTag* tag = BaseTag::Alloc(TAG_COMPOSITING);
  op->InsertTag(tag);
  BaseObject* other = d.Add(OBJECT_INSTANCE);
  other->GetDataInstance()->SetLink(INSTANCE_LINK, op);
  EXPECT_EQ(other->GetDataInstance()->GetObjectLink(INSTANCE_LINK, d.doc), op);
  // The tag is found by its id through the document, although it hangs on an object and not on the
  // document itself.
  EXPECT_EQ(ResolveLink(d.doc, tag->GetUniqueId()), tag);
  EXPECT_EQ(tag->GetMain(), op);

  // Remove() detaches op without freeing it, so op and its tag can still be used below. The
  // lookups fail because the two have left the document, not because their memory is gone.
  op->Remove();
  EXPECT_EQ(other->GetDataInstance()->GetObjectLink(INSTANCE_LINK, d.doc), nullptr);
  EXPECT_EQ(ResolveLink(d.doc, tag->GetUniqueId()), nullptr);
  EXPECT_EQ(d.doc->GetFirstObject(), other);
  BaseObject::Free(op);
}

TEST(Scene, VariableTagsHoldClearedRecordsAndReplaceTheirType) {
  BaseObject* op = BaseObject::Alloc(OBJECT_SPLINE);
  auto* spline = static_cast<SplineObject*>(op);
  // Asserted, not just expected, because the reads below index into the new points.
  ASSERT_TRUE(spline->ResizePoints(3));
  EXPECT_EQ(spline->GetPointCount(), 3);
  EXPECT_EQ(spline->GetPointR()[2], LVector(0, 0, 0));
  VariableTag* seg = op->MakeVariableTag(TAG_SEGMENT, 2);
  ASSERT_NE(seg, nullptr);
  EXPECT_EQ(spline->GetSegmentCount(), 2);
  EXPECT_EQ(spline->GetSegmentR()[1].cnt, 0);
  // A second call for the same type replaces the tag instead of adding one, so seg is not used
  // from here on. GetTag's second argument is an index: 1 asks for a second tag of the type and
  // must find none.
  VariableTag* again = op->MakeVariableTag(TAG_SEGMENT, 1);
  EXPECT_EQ(op->GetTag(TAG_SEGMENT), again);
  EXPECT_EQ(op->GetTag(TAG_SEGMENT, 1), nullptr);
  // Both refusals return null: a tag type that holds no variable records, and a negative count.
  EXPECT_EQ(op->MakeVariableTag(TAG_COMPOSITING, 1), nullptr);
  EXPECT_EQ(op->MakeVariableTag(TAG_POINT, -1), nullptr);
  BaseObject::Free(op);
  // Free() takes the pointer by reference and clears it.
  EXPECT_EQ(op, nullptr);
}

TEST(Scene, PlugInAllocationsFollowTheHostsFaultInjection) {
  // Taken before the first allocation, so the comparison at the end also catches blocks left
  // behind by the calls that fail halfway.
  const int64_t live = host::LiveAllocations();
  // The argument is how many allocations still succeed before one fails; 0 fails the very next.
  // The fault is used up by that failure, which is why the second Alloc works without a reset.
  host::FailAllocationAfter(0);
  EXPECT_EQ(BaseObject::Alloc(OBJECT_POLYGON), nullptr);
  BaseObject* op = BaseObject::Alloc(OBJECT_POLYGON);
  ASSERT_NE(op, nullptr);
  host::FailAllocationAfter(0);
  EXPECT_EQ(op->MakeVariableTag(TAG_POINT, 4), nullptr);
  EXPECT_EQ(op->GetTag(TAG_POINT), nullptr);
  // The records already allocated have to be given back when the tag fails, or the final count of
  // live allocations would be off by one.
  host::FailAllocationAfter(1);  // the records succeed, the tag fails
  EXPECT_EQ(op->MakeVariableTag(TAG_POINT, 4), nullptr);
  host::FailAllocationAfter(0);
  EXPECT_EQ(AtomArray::Alloc(), nullptr);
  AtomArray* array = AtomArray::Alloc();
  host::FailAllocationAfter(0);
  // A failed append leaves the array as it was, so the same append can simply be repeated.
  EXPECT_FALSE(array->Append(op));
  EXPECT_EQ(array->GetCount(), 0);
  EXPECT_TRUE(array->Append(op));
  EXPECT_EQ(array->GetIndex(0), op);
  EXPECT_EQ(array->GetIndex(1), nullptr);
  AtomArray::Free(array);
  EXPECT_EQ(array, nullptr);
  BaseObject::Free(op);
  host::ResetAllocationFaults();
  EXPECT_EQ(host::LiveAllocations(), live);
}

TEST(Scene, AMemoryLimitRefusesWhatGoesBeyondIt) {
  // The limit covers all live bytes, including those held before this test, so it is set relative
  // to the current total.
  const int64_t bytes = host::LiveBytes();
  host::SetMemoryLimit(bytes + 1000);
  void* small = GeAlloc(400, __LINE__, __FILE__);
  EXPECT_NE(small, nullptr);
  // A lower bound only, which leaves room for any overhead the host counts per block.
  EXPECT_GE(host::LiveBytes(), bytes + 400);
  EXPECT_EQ(GeAlloc(2000, __LINE__, __FILE__), nullptr);
  EXPECT_EQ(GeReallocNC(small, 2000, __LINE__, __FILE__), nullptr) << "the old block stays";
  // The refused reallocation left small valid, so it can be resized again. 500 bytes fit even if
  // the old and new blocks are counted together: 400 + 500 is below 1000.
  small = GeReallocNC(small, 500, __LINE__, __FILE__);
  ASSERT_NE(small, nullptr);
  // A limit of 0 means no limit, not a budget of zero bytes.
  host::SetMemoryLimit(0);
  void* large = GeAlloc(100000, __LINE__, __FILE__);
  EXPECT_NE(large, nullptr) << "no limit once it is lifted";
  GeFree(large);
  GeFree(small);
  EXPECT_EQ(host::LiveBytes(), bytes);
}

// A render that ran out of its budget is told so through its break test,
// as the effect checks for breaks but not for every failed append.
TEST(Scene, ARefusalForTheBudgetBreaksRenderThreads) {
  host::BaseThread thread;
  host::SetMemoryLimit(host::LiveBytes() + 1000);
  EXPECT_FALSE(host::MemoryLimitRefused());
  EXPECT_FALSE(thread.TestBreak());
  // The 10 bytes would fit the budget easily, so the injected fault is the only reason for this
  // refusal.
  host::FailAllocationAfter(0);
  EXPECT_EQ(GeAlloc(10, __LINE__, __FILE__), nullptr);
  EXPECT_FALSE(host::MemoryLimitRefused()) << "an injected fault is not the budget";
  EXPECT_FALSE(thread.TestBreak());
  EXPECT_EQ(GeAlloc(2000, __LINE__, __FILE__), nullptr);
  EXPECT_TRUE(host::MemoryLimitRefused());
  EXPECT_TRUE(thread.TestBreak());
  // A thread created after the refusal reports the break too: the state belongs to the host, not
  // to a single thread.
  EXPECT_TRUE(host::BaseThread().TestBreak()) << "every render thread";
  // Setting a limit also clears the recorded refusal. Without this call the limit would stay in
  // force for the tests that follow.
  host::SetMemoryLimit(0);
  EXPECT_FALSE(host::MemoryLimitRefused()) << "a new budget starts afresh";
  EXPECT_FALSE(thread.TestBreak());
}

TEST(Scene, SelectionsAndCompositingTags) {
  BaseTag* sel = BaseTag::Alloc(TAG_POINT_SELECTION);
  BaseSelect* bs = static_cast<SelectionTag*>(sel)->GetBaseSelect();
  bs->Select(4);
  bs->Select(1);
  // Selecting 4 again changes nothing: the set is {1, 4}, hence a count of 2.
  bs->Select(4);
  EXPECT_EQ(bs->GetCount(), 2);
  EXPECT_TRUE(bs->IsSelected(1));
  EXPECT_FALSE(bs->IsSelected(2));
  BaseTag::Free(sel);

  BaseTag* comp = BaseTag::Alloc(TAG_COMPOSITING);
  // Nothing sets these ids beforehand, so a freshly allocated compositing tag must already have
  // them switched on.
  for (LONG id : {1002, 1017, 1127, 1128, 1129, 1142}) EXPECT_TRUE(comp->GetDataInstance()->GetBool(id)) << id;
  BaseTag::Free(comp);
}

}  // namespace

// Reading the effect's object list into ObjectBlob records.
#include <gtest/gtest.h>

#include "description/vpsplines.h"
#include "host_customdata.h"
#include "host_memory.h"
#include "shader/blobs/gathering.h"
#include "support/host_view.h"
#include "support/scene_builder.h"

namespace {

using testing_support::HostOf;

using testing_support::SceneBuilder;

// Gather writes the entries into the node's list parameter and reads them back as records into the
// shared array. The node is declared after the scene builder, so it is destroyed before the
// document it was given.
class Gathering : public ::testing::Test {
 protected:
  Gathering() { node.SetDocument(s.doc()); }
  // The library switch and the allocation faults belong to the host and not to the fixture, so
  // they are put back here. Otherwise they would still act on the next test, even when this one
  // stopped early.
  ~Gathering() override {
    list.Free();
    host::SetInExcludeLibrary(true);
    host::ResetAllocationFaults();
  }

  // The answer is the array's count after the walk. The array is not emptied first, so a test that
  // gathers several times frees it in between to find its record at index 0.
  int Gather(const std::vector<std::pair<BaseList2D*, LONG>>& entries) {
    SceneBuilder::SetObjectList(node.get(), VPSPLINES_OBJECTS, entries);
    return gathering.GetInexObjects(node.get(), s.doc(), VPSPLINES_OBJECTS, list);
  }

  SceneBuilder s;
  testing_support::VideoPostElement node{ID_SOLIDSPLINES_VIDEOPOST};
  FuctionData gathering;
  GeDynamicArray<ObjectBlob> list;
};

// Bit 0 of the flags makes an entry take part, and bit 1 alone, as in {b, 2}, does not. The freed
// and the disabled object drop out as well, which leaves the last three of the seven entries, in
// list order.
TEST_F(Gathering, OnlyEntriesThatTakePartAndStillExistAreRead) {
  BaseObject* a = s.Add(OBJECT_NULL, "a");
  BaseObject* b = s.Add(OBJECT_NULL, "b");
  BaseObject* gone = s.Add(OBJECT_NULL, "gone");
  BaseObject* off = SceneBuilder::Disabled(s.Add(OBJECT_NULL, "off"));
  SceneBuilder::SetObjectList(node.get(), VPSPLINES_OBJECTS,
                              {{a, 0}, {b, 2}, {gone, 1}, {off, 3}, {a, 1}, {b, 3}, {a, 1}});
  // The object is freed after it was listed, so its entry is still in the list but leads to
  // nothing.
  BaseObject::Free(gone);
  EXPECT_EQ(gathering.GetInexObjects(node.get(), s.doc(), VPSPLINES_OBJECTS, list), 3);
  ASSERT_EQ(list.GetCount(), 3);
  // Listed twice, read twice: this walk makes no duplicate test.
  EXPECT_EQ(list[0].op, a);
  EXPECT_EQ(list[1].op, b);
  EXPECT_EQ(list[2].op, a);
}

// The parent's offset (1, 2, 3) and the object's own (10, 0, 0) add up to (11, 2, 3). With no
// compositing tag the mask is 0 and the three visibility values are all on, which the sum of 3
// checks at once.
TEST_F(Gathering, AnObjectRecordCarriesItsWorldMatrix) {
  BaseObject* parent = SceneBuilder::At(s.Add(OBJECT_NULL, "p"), 1, 2, 3);
  BaseObject* op = SceneBuilder::At(s.Add(OBJECT_POLYGON, "op", parent), 10, 0, 0);
  ASSERT_EQ(Gather({{op, 1}}), 1);
  const ObjectBlob& r = list[0];
  EXPECT_EQ(r.op, op);
  EXPECT_EQ(r.tag, nullptr);
  EXPECT_EQ(r.mg.off, LVector(11, 2, 3));
  EXPECT_EQ(r.owned, 0);
  EXPECT_EQ(r.exclude_mask, 0);
  EXPECT_EQ(r.visible_a + r.visible_b + r.visible_c, 3);
}

// Both op and tag hold the tag itself, so code that needs the mesh has to go from the tag to its
// object. Matrix, colour and compositing come from the mesh: switching off 1128 sets mask bit 0x1
// and clears visible_b.
TEST_F(Gathering, ATagEntryTakesEverythingButOpAndTagFromItsObject) {
  BaseObject* op = SceneBuilder::At(s.Add(OBJECT_POLYGON, "mesh"), 4, 5, 6);
  SceneBuilder::Colored(op, 2, LVector(0.5, 0.25, 1));
  SceneBuilder::Compositing(op, {1128});
  SelectionTag* sel = SceneBuilder::Selection(op, TAG_POINT_SELECTION, {0, 2});
  ASSERT_EQ(Gather({{sel, 3}}), 1);
  const ObjectBlob& r = list[0];
  EXPECT_EQ(r.op, sel);
  EXPECT_EQ(r.tag, sel);
  EXPECT_EQ(r.mg.off, LVector(4, 5, 6));
  EXPECT_EQ(r.color, LVector(0.5, 0.25, 1));
  EXPECT_EQ(r.use_color, 1);
  EXPECT_EQ(r.exclude_mask, 0x1);
  EXPECT_EQ(r.visible_b, 0);
}

// The tag is listed with bit 0 set, so it is the state of the object carrying it that drops the
// entry.
TEST_F(Gathering, ATagOfADisabledObjectIsSkipped) {
  BaseObject* op = SceneBuilder::Disabled(s.Add(OBJECT_POLYGON));
  EXPECT_EQ(Gather({{SceneBuilder::Tag(op, TAG_POLYGON_SELECTION), 1}}), 0);
}

TEST_F(Gathering, AnObjectAndItsTagGiveOneRecordEach) {
  BaseObject* op = s.Add(OBJECT_POLYGON);
  BaseTag* tag = SceneBuilder::Tag(op, TAG_POLYGON_SELECTION);
  ASSERT_EQ(Gather({{op, 1}, {tag, 1}}), 2);
  EXPECT_EQ(list[0].op, op);
  EXPECT_EQ(list[0].tag, nullptr);
  EXPECT_EQ(list[1].op, tag);
  EXPECT_EQ(list[1].tag, tag);
}

// Bit 1 of the flags asks for the object's own colour, so 3 means taking part with its own colour.
// When use_color is 0 the black in the record is not a choice of black, whereas modes 1 and 7 give
// black with use_color 1.
TEST_F(Gathering, ColourRule) {
  struct Case {
    const char* what;
    LONG flags;
    LONG type;
    LONG mode;
    LVector color;
    Int32 use_color;
  } cases[] = {
      {"own colour off", 1, OBJECT_NULL, 2, {0, 0, 0}, 0},
      {"mode 2 takes the object's colour", 3, OBJECT_NULL, 2, {0.2, 0.4, 0.6}, 1},
      {"mode 0 hands back to the gradient", 3, OBJECT_NULL, 0, {0, 0, 0}, 0},
      {"mode 3 hands back to the gradient", 3, OBJECT_NULL, 3, {0, 0, 0}, 0},
      {"mode 1 draws black", 3, OBJECT_NULL, 1, {0, 0, 0}, 1},
      {"an unknown mode draws black", 3, OBJECT_NULL, 7, {0, 0, 0}, 1},
      {"a particle group reads parameter 52", 3, OBJECT_PARTICLE_GROUP, 0, {0.1, 0.2, 0.3}, 1},
      {"a particle group without own colour", 1, OBJECT_PARTICLE_GROUP, 2, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseObject* op = SceneBuilder::Colored(s.Add(c.type), c.mode, LVector(0.2, 0.4, 0.6));
    // Every object gets this parameter with a value different from its display colour, so a colour
    // read from the wrong place shows up. Only the particle group with flags 3 is expected to use
    // it.
    op->GetDataInstance()->SetVector(52, LVector(0.1, 0.2, 0.3));
    // Without this the records of earlier cases would stay, and index 0 would go on showing the
    // first case.
    list.Free();
    ASSERT_EQ(Gather({{op, c.flags}}), 1);
    EXPECT_EQ(list[0].color, c.color);
    EXPECT_EQ(list[0].use_color, c.use_color);
  }
}

// A missing vector reads as zero, and use_color stays 1. The group is therefore drawn black and
// does not fall back to the gradient.
TEST_F(Gathering, AParticleGroupWithoutParameter52IsBlack) {
  BaseObject* op = s.Add(OBJECT_PARTICLE_GROUP);
  ASSERT_EQ(Gather({{op, 3}}), 1);
  EXPECT_EQ(list[0].color, LVector(0, 0, 0));
  EXPECT_EQ(list[0].use_color, 1);
}

// Switches 1128, 1127, 1129, 1017 and 1142 set the mask bits 0x1, 0x2, 0x4, 0x400 and 0x2000,
// which together make 0x2407. The first two also clear visible_b and visible_c, and 1002 clears
// visible_a without a mask bit.
TEST_F(Gathering, CompositingTable) {
  struct Case {
    std::initializer_list<LONG> off;
    Int32 mask, a, b, c;
  } cases[] = {
      {{}, 0, 1, 1, 1},       {{1017}, 0x400, 1, 1, 1},       {{1142}, 0x2000, 1, 1, 1},
      {{1129}, 0x4, 1, 1, 1}, {{1128}, 0x1, 1, 0, 1},         {{1127}, 0x2, 1, 1, 0},
      {{1002}, 0, 0, 1, 1},   {{1128, 1017}, 0x401, 1, 0, 1}, {{1002, 1017, 1127, 1128, 1129, 1142}, 0x2407, 0, 0, 0},
  };
  for (const Case& c : cases) {
    BaseObject* op = s.Add(OBJECT_NULL);
    SceneBuilder::Compositing(op, c.off);
    list.Free();
    ASSERT_EQ(Gather({{op, 1}}), 1);
    const ObjectBlob& r = list[0];
    EXPECT_EQ(r.exclude_mask, c.mask) << "switches off: " << c.off.size();
    EXPECT_EQ(r.visible_a, c.a) << r.exclude_mask;
    EXPECT_EQ(r.visible_b, c.b) << r.exclude_mask;
    EXPECT_EQ(r.visible_c, c.c) << r.exclude_mask;
  }
}

// An object without the tag has everything on, but a tag without the values has everything off.
// Emptying the container therefore gives the full mask 0x2407, and the second tag with all
// switches on changes nothing.
TEST_F(Gathering, ACompositingSwitchMissingFromTheTagCountsAsOff) {
  BaseObject* op = s.Add(OBJECT_NULL);
  SceneBuilder::Tag(op, TAG_COMPOSITING)->GetDataInstance()->FlushAll();
  SceneBuilder::Compositing(op, {});  // only the first compositing tag counts
  ASSERT_EQ(Gather({{op, 1}}), 1);
  EXPECT_EQ(list[0].exclude_mask, 0x2407);
  EXPECT_EQ(list[0].visible_a, 0);
}

// A scene hook can stand in the list but has no matrix, display colour or compositing tag. It
// still gives a record, and use_color stays 0 although flags 3 asks for its own colour.
TEST_F(Gathering, AnElementThatIsNoSceneObjectGetsIdentityAndDefaults) {
  host::BaseSceneHook* host_hook = new host::BaseSceneHook(424242);
  HostOf(s.doc())->InsertSceneHook(host_hook);
  BaseSceneHook* hook = host::Interface(host_hook);
  ASSERT_EQ(Gather({{hook, 3}}), 1);
  const ObjectBlob& r = list[0];
  EXPECT_EQ(r.op, hook);
  EXPECT_EQ(r.mg, LMatrix());
  EXPECT_EQ(r.use_color, 0);
  EXPECT_EQ(r.exclude_mask, 0);
  EXPECT_EQ(r.visible_a + r.visible_b + r.visible_c, 3);
}

// Two blank records and one gathered make the answer 3, so the answer is not the number of records
// added. New ones go to the end, and the blank record at index 0 keeps its null op.
TEST_F(Gathering, RecordsAlreadyInTheListAreCounted) {
  list.Append(ObjectBlob());
  list.Append(ObjectBlob());
  EXPECT_EQ(Gather({{s.Add(OBJECT_NULL), 1}}), 3);
  EXPECT_EQ(list[0].op, nullptr);
}

// The cases go from no node, through no parameter and one of the wrong type, to an empty list and
// a missing library. All answer 0, so 0 does not mean that the array is empty: the record appended
// by hand is still there at the end.
TEST_F(Gathering, NothingToReadAnswersZeroAndLeavesTheListAlone) {
  BaseObject* op = s.Add(OBJECT_NULL);
  EXPECT_EQ(gathering.GetInexObjects(nullptr, s.doc(), VPSPLINES_OBJECTS, list), 0);
  EXPECT_EQ(gathering.GetInexObjects(node.get(), s.doc(), VPSPLINES_OBJECTS, list), 0) << "no parameter";
  node->GetDataInstance()->SetLong(VPSPLINES_OBJECTS, 5);
  EXPECT_EQ(gathering.GetInexObjects(node.get(), s.doc(), VPSPLINES_OBJECTS, list), 0) << "a parameter of another type";
  list.Append(ObjectBlob());
  EXPECT_EQ(Gather({}), 0) << "an empty list answers 0 even with records in the array";
  host::SetInExcludeLibrary(false);
  EXPECT_EQ(Gather({{op, 1}}), 0) << "no include/exclude library";
  EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(Gathering, ARecordThatCannotBeAppendedIsDroppedAndTheWalkGoesOn) {
  BaseObject* a = s.Add(OBJECT_NULL);
  BaseObject* b = s.Add(OBJECT_NULL);
  // The list is set before the fault is armed, and the walk is called directly. Going through
  // Gather would let the setup use up the one allocation that may succeed.
  SceneBuilder::SetObjectList(node.get(), VPSPLINES_OBJECTS, {{a, 1}, {b, 1}});
  host::FailAllocationAfter(1);  // the private copy succeeds, the first append fails
  // Only one allocation fails, so a is lost and b becomes the first record. The lower count is the
  // only sign of the loss.
  EXPECT_EQ(gathering.GetInexObjects(node.get(), s.doc(), VPSPLINES_OBJECTS, list), 1);
  EXPECT_EQ(list[0].op, b);
}

// The walk works on a private copy of the list, so after gathering the stored list must still hold
// its one entry with the same flags.
TEST_F(Gathering, TheNodesOwnListIsNotChanged) {
  BaseObject* a = s.Add(OBJECT_NULL);
  ASSERT_EQ(Gather({{a, 1}}), 1);
  const auto* stored = static_cast<const InExcludeData*>(
      node->GetDataInstance()->GetCustomDataType(VPSPLINES_OBJECTS, CUSTOMDATATYPE_INEXCLUDE_LIST));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetObjectCount(), 1);
  EXPECT_EQ(stored->GetFlags(0), 1);
}

}  // namespace

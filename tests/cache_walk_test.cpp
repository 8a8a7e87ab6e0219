// Walking a listed object's deform caches, caches and children, and
// replacing instances by what they show.
#include <gtest/gtest.h>

#include <string>

#include "host_memory.h"
#include "shader/blobs/gathering.h"
#include "support/host_view.h"
#include "support/reference_cache_walk.h"
#include "support/scene_builder.h"

namespace {

// A generator that builds from the objects below it.
constexpr LONG kGenerator = OBJECT_CHILD_GENERATORS[2];

using testing_support::HostOf;

using testing_support::SceneBuilder;

// Records pile up in `out` from one Walk to the next within a test, as they do over the entries of
// a source list. A test that wants a fresh start calls out.Free() first.
class CacheWalk : public ::testing::Test {
 protected:
  // An injected fault is host state, not fixture state, so it is reset here lest it reach the next
  // test.
  ~CacheWalk() override {
    out.Free();
    host::ResetAllocationFaults();
  }

  // Walks `entry` as pass 1 does and answers the names of the records' objects.
  // The records must be those of the plain recursive walk, field for field.
  std::string Walk(BaseObject* entry, int flag = 0) {
    // Starts from default settings, so that only the fields set here differ in the records and
    // nothing is left from an earlier Walk.
    src = ObjectBlob();
    src.op = entry;
    src.color = LVector(0.5, 0.5, 0.5);
    src.use_color = 1;
    src.exclude_mask = 0x400;
    GeDynamicArray<ObjectBlob> expected;
    if (compare_with_reference) {
      // The reference starts from the records already gathered, because its duplicate test must
      // see the same ones as the walk under test.
      expected = out;
      testing_support::ReferenceWalk(entry, s.doc(), src, expected);
    }
    gathering.GetDeformedObject(entry, s.doc(), src, out, flag);
    if (compare_with_reference) {
      EXPECT_EQ(testing_support::RecordDifference(expected, out), "");
    }
    return Names();
  }

  // Lists the whole of `out`, records of earlier walks included, in the order they were appended.
  std::string Names() const {
    std::string names;
    for (Int64 i = 0; i < out.GetCount(); ++i) {
      if (!names.empty()) names += " ";
      names += out[i].op ? out[i].op->GetName().str() : "(null)";
    }
    return names;
  }

  SceneBuilder s;
  FuctionData gathering;
  ObjectBlob src;
  GeDynamicArray<ObjectBlob> out;
  // Off where an injected allocation fault must reach the walk itself.
  bool compare_with_reference = true;
};

TEST_F(CacheWalk, APlainObjectGivesOneRecordCopiedFromTheEntry) {
  BaseObject* op = SceneBuilder::At(s.Add(OBJECT_POLYGON, "op"), 1, 2, 3);
  ASSERT_EQ(Walk(op), "op");
  const ObjectBlob& r = out[0];
  EXPECT_EQ(r.mg.off, LVector(1, 2, 3));
  EXPECT_EQ(r.color, src.color);
  EXPECT_EQ(r.use_color, 1);
  EXPECT_EQ(r.exclude_mask, 0x400);
  EXPECT_EQ(r.owned, 0);
}

// E and C give no record: the cache stands in for E, and a null at the root of a generator's cache
// is not admitted, though its children are. The control object k1 is left out, while k2 follows as
// an ordinary child of E.
TEST_F(CacheWalk, GeneratorExample) {
  BaseObject* e = s.Add(kGenerator, "E");
  BaseObject* c = s.Cache(e, OBJECT_NULL, "C");
  s.Add(OBJECT_POINT, "p1", c);
  s.Add(OBJECT_POINT, "p2", c);
  SceneBuilder::Control(s.Add(OBJECT_POLYGON, "k1", e));
  s.Add(OBJECT_NULL, "k2", e);
  EXPECT_EQ(Walk(e), "p1 p2 k2");
}

// L is recorded at the instance's place, (5, 0, 0), but its child m keeps its own matrix. The
// instance's child j is not visited, since the walk goes on below L instead.
TEST_F(CacheWalk, InstanceExample) {
  BaseObject* l = s.Add(OBJECT_POLYGON, "L");
  BaseObject* m = SceneBuilder::At(s.Add(OBJECT_POLYGON, "m", l), 0, 7, 0);
  BaseObject* i = SceneBuilder::At(s.Instance(l, true, "I"), 5, 0, 0);
  s.Add(OBJECT_POLYGON, "j", i);
  ASSERT_EQ(Walk(i), "L m");
  EXPECT_EQ(out[0].mg.off, LVector(5, 0, 0));
  EXPECT_EQ(out[1].mg.off, m->GetMg().off);
}

// A substituted object is recorded even when it already has a record, because it stands at another
// matrix. Its child m meets the duplicate test as usual, so the second walk adds only L.
TEST_F(CacheWalk, InstanceExampleWithTheLinkedObjectAlreadyGathered) {
  BaseObject* l = s.Add(OBJECT_POLYGON, "L");
  s.Add(OBJECT_POLYGON, "m", l);
  BaseObject* i = s.Instance(l, true, "I");
  s.Add(OBJECT_POLYGON, "j", i);
  ASSERT_EQ(Walk(l), "L m");
  EXPECT_EQ(Walk(i), "L m L");
}

// With a deform cache present the ordinary cache is not walked at all, so "generated" is absent.
// The object's own children still follow.
TEST_F(CacheWalk, TheDeformCacheComesBeforeTheCache) {
  BaseObject* op = s.Add(OBJECT_POLYGON, "op");
  s.DeformCache(op, OBJECT_POLYGON, "deformed");
  s.Cache(op, OBJECT_POLYGON, "generated");
  s.Add(OBJECT_POLYGON, "child", op);
  EXPECT_EQ(Walk(op), "deformed child");
}

TEST_F(CacheWalk, ASphereIsDrawnItselfUnlessDeformed) {
  BaseObject* sphere = s.Add(OBJECT_SPHERE, "sphere");
  s.Cache(sphere, OBJECT_POLYGON, "tessellation");
  s.Add(OBJECT_NULL, "child", sphere);
  EXPECT_EQ(Walk(sphere), "sphere child");

  // Without this, "child" would count as already gathered and the new order could not be seen.
  out.Free();
  s.DeformCache(sphere, OBJECT_POLYGON, "deformed");
  EXPECT_EQ(Walk(sphere), "deformed child");

  // Leaf collection makes no exception for spheres.
  AtomArray* leaves = AtomArray::Alloc();
  // With the deform cache gone, DoRecursion takes the ordinary cache that the walk above passed
  // over; the two leaves are the tessellation and the child.
  HostOf(sphere)->SetDeformCache(nullptr);
  gathering.DoRecursion(sphere, leaves);
  ASSERT_EQ(leaves->GetCount(), 2);
  EXPECT_EQ(leaves->GetIndex(0)->AsObject()->GetName().str(), "tessellation");
  AtomArray::Free(leaves);
}

// A control object gives no record of its own, but what hangs on it is still reached: the children
// of "bare" and the cache of "cached".
TEST_F(CacheWalk, ControlObjects) {
  BaseObject* root = s.Add(OBJECT_NULL, "root");
  BaseObject* bare = SceneBuilder::Control(s.Add(OBJECT_POLYGON, "bare", root));
  s.Add(OBJECT_POLYGON, "under_bare", bare);
  BaseObject* cached = SceneBuilder::Control(s.Add(OBJECT_POLYGON, "cached", root));
  s.Cache(cached, OBJECT_POLYGON, "its_cache");
  EXPECT_EQ(Walk(root), "root under_bare its_cache");
}

TEST_F(CacheWalk, UnderAGeneratorOnlyPointObjectsAndChildrenAreAdmitted) {
  std::vector<std::pair<LONG, bool>> types;  // a type, and whether it generates from its children
  for (LONG g : OBJECT_CHILD_GENERATORS) types.emplace_back(g, true);
  types.emplace_back(OBJECT_POLYGON, false);
  types.emplace_back(5159, false);  // a type this host knows by number only
  for (const auto& [type, generator] : types) {
    SCOPED_TRACE(type);
    out.Free();
    BaseObject* e = s.Add(type, "E");
    BaseObject* root = s.Cache(e, OBJECT_NULL, "root");
    s.Add(OBJECT_NULL, "child", root);
    EXPECT_EQ(Walk(e), generator ? "child" : "root child");

    out.Free();
    // The point object takes the place of the null as cache root, and is admitted under a
    // generator and any other type alike.
    s.Cache(e, OBJECT_POINT, "points");
    EXPECT_EQ(Walk(e), "points");

    out.Free();
    BaseObject* bare = s.Add(type, "bare");
    EXPECT_EQ(Walk(bare), generator ? "" : "bare");
    BaseObject* parent = s.Add(OBJECT_NULL, "parent");
    BaseObject* inner = s.Add(type, "inner", parent);
    // The walk starts at "inner" itself, yet its parent matters: below a plain null even a
    // generator without a cache is recorded, unlike "bare" at the top level. `out` is not freed in
    // between, so the other types list both.
    EXPECT_EQ(Walk(inner), generator ? "inner" : "bare inner");
  }
}

// Each answer names all of `out`, so three equal answers mean that the second and third walks
// appended nothing.
TEST_F(CacheWalk, AnObjectReachedTwiceHasOneRecordButItsChildrenAreVisited) {
  BaseObject* a = s.Add(OBJECT_POLYGON, "a");
  BaseObject* b = s.Add(OBJECT_POLYGON, "b", a);
  s.Add(OBJECT_POLYGON, "c", b);
  EXPECT_EQ(Walk(a), "a b c");
  EXPECT_EQ(Walk(b), "a b c");
  EXPECT_EQ(Walk(a, 1), "a b c") << "the flag changes nothing";
}

TEST_F(CacheWalk, ARecordThatCannotBeAppendedIsLost) {
  BaseObject* a = s.Add(OBJECT_POLYGON, "a");
  s.Add(OBJECT_POLYGON, "b", a);
  // The reference walk appends to an array of its own and would use up the fault before the real
  // walk began.
  compare_with_reference = false;
  // The first append has to allocate storage and fails, losing "a"; the walk goes on, and the next
  // append succeeds with "b".
  host::FailAllocationAfter(0);
  EXPECT_EQ(Walk(a), "b");
}

// An instance that shows L; the guards decide whether L's first leaf
// replaces it.
TEST_F(CacheWalk, InstanceSubstitutionGuards) {
  struct Case {
    const char* what;
    void (*setup)(SceneBuilder& s, BaseObject* instance, BaseObject* linked);
    const char* records;
  } cases[] = {
      {"substituted", [](SceneBuilder&, BaseObject*, BaseObject*) {}, "L"},
      {"switch off",
       [](SceneBuilder&, BaseObject* i, BaseObject*) {
         i->GetDataInstance()->SetBool(INSTANCE_RENDER_INSTANCE, false);
       },
       "I own"},
      {"switch missing",
       [](SceneBuilder&, BaseObject* i, BaseObject*) { i->GetDataInstance()->RemoveData(INSTANCE_RENDER_INSTANCE); },
       "I own"},
      {"no link", [](SceneBuilder&, BaseObject* i, BaseObject*) { i->GetDataInstance()->RemoveData(INSTANCE_LINK); },
       "I own"},
      {"link to an object out of the document", [](SceneBuilder&, BaseObject*, BaseObject* l) { l->Remove(); },
       "I own"},
      {"link to itself",
       [](SceneBuilder&, BaseObject* i, BaseObject*) { i->GetDataInstance()->SetLink(INSTANCE_LINK, i); }, "I own"},
      {"linked object has no leaf", [](SceneBuilder&, BaseObject*, BaseObject* l) { SceneBuilder::Control(l); },
       "I own"},
      {"no leaf array", [](SceneBuilder&, BaseObject*, BaseObject*) { host::FailAllocationAfter(1); }, "I own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneBuilder scene;
    BaseObject* l = scene.Add(OBJECT_POLYGON, "L");
    BaseObject* i = scene.Instance(l, true, "I");
    scene.Add(OBJECT_POLYGON, "own", i);
    // The fault is armed before the append below: with FailAllocationAfter(1) that append passes
    // and the next allocation, the leaf array, fails.
    c.setup(scene, i, l);
    out.Free();
    ObjectBlob entry;
    entry.op = i;
    // The first append into `out` is the only allocation before the leaf
    // array; an out array with room already makes "no leaf array" exact.
    out.Append(ObjectBlob());
    gathering.GetDeformedObject(i, scene.doc(), entry, out, 0);
    std::string names;
    // Starts at 1 to pass over the blank record appended above.
    for (Int64 k = 1; k < out.GetCount(); ++k) names += (names.empty() ? "" : " ") + out[k].op->GetName().str();
    EXPECT_EQ(names, c.records);
    host::ResetAllocationFaults();
    // Only the case that removes L from the document gets here with no document on it; L then has
    // to be freed by hand.
    if (!l->GetDocument()) BaseObject::Free(l);
  }
}

TEST_F(CacheWalk, AnInstanceLinkedToTheListedEntryIsNotSubstituted) {
  BaseObject* e = s.Add(OBJECT_POLYGON, "E");
  s.Instance(e, true, "I", e);
  EXPECT_EQ(Walk(e), "E I");
}

// An instance at the root of a generator's cache is refused a record, as it is no point object.
// Its link is followed all the same: L takes over without a record, and its child is gathered in
// place of "own".
TEST_F(CacheWalk, ARefusedInstanceIsStillSubstituted) {
  BaseObject* l = s.Add(OBJECT_POLYGON, "L");
  s.Add(OBJECT_POLYGON, "under_l", l);
  BaseObject* gen = s.Add(kGenerator, "gen");
  BaseObject* root = s.Cache(gen, OBJECT_INSTANCE, "I");
  root->GetDataInstance()->SetLink(INSTANCE_LINK, l);
  root->GetDataInstance()->SetBool(INSTANCE_RENDER_INSTANCE, true);
  s.Add(OBJECT_POLYGON, "own", root);
  EXPECT_EQ(Walk(gen), "under_l");
}

// L is a control object and so no leaf itself; its first leaf is "first". That one is recorded at
// (0, 0, 9) instead of its own (1, 0, 0), and its child follows, while "second" is dropped.
TEST_F(CacheWalk, OnlyTheFirstLeafStandsInAtTheInstancesMatrix) {
  BaseObject* l = SceneBuilder::Control(s.Add(OBJECT_NULL, "L"));
  BaseObject* first = SceneBuilder::At(s.Add(OBJECT_POLYGON, "first", l), 1, 0, 0);
  s.Add(OBJECT_POLYGON, "below_first", first);
  s.Add(OBJECT_POLYGON, "second", l);
  BaseObject* i = SceneBuilder::At(s.Instance(l, true, "I"), 0, 0, 9);
  ASSERT_EQ(Walk(i), "first below_first");
  EXPECT_EQ(out[0].mg.off, LVector(0, 0, 9));
}

// A listed instance below the object it shows is that object's first leaf's
// descendant: substituting it again on the way down would never end.
TEST_F(CacheWalk, AnInstanceThatLeadsBackToItselfIsSubstitutedOnce) {
  BaseObject* l = s.Add(OBJECT_POLYGON, "L");
  BaseObject* i = SceneBuilder::At(s.Instance(l, true, "I", l), 3, 0, 0);
  s.Add(OBJECT_POLYGON, "own", i);
  ASSERT_EQ(Walk(i), "L I own");
  EXPECT_EQ(out[0].mg.off, LVector(3, 0, 0));

  // Two instances that show each other's parents.
  SceneBuilder t;
  BaseObject* a = t.Add(OBJECT_POLYGON, "A");
  BaseObject* b = t.Add(OBJECT_POLYGON, "B");
  // IA lies below A and shows B; IB lies below B and shows A. From IA the walk records B, finds IB
  // below it, records A for that, and then meets IA again, which ends the chain.
  BaseObject* ia = t.Instance(b, true, "IA", a);
  t.Instance(a, true, "IB", b);
  out.Free();
  ObjectBlob entry;
  entry.op = ia;
  // Called directly because Walk passes the document of `s`, and these objects belong to `t`.
  gathering.GetDeformedObject(ia, t.doc(), entry, out, 0);
  EXPECT_EQ(Names(), "B A IA");
}

}  // namespace

// The cache walk against the plain recursive walk with its linear duplicate
// scan, on random hierarchies where objects are reached many times: through
// repeated and nested list entries, instances and records already gathered.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "host_memory.h"
#include "shader/blobs/gathered_objects.h"
#include "shader/blobs/gathering.h"
#include "support/reference_cache_walk.h"
#include "support/scene_builder.h"

namespace {

using testing_support::RecordDifference;
using testing_support::ReferenceWalk;
using testing_support::SceneBuilder;

// Laid out by hand, in rows.
// clang-format off
constexpr LONG kTypes[] = {OBJECT_POLYGON,             OBJECT_POINT,               OBJECT_NULL,
                           OBJECT_SPHERE,              OBJECT_SPLINE,              OBJECT_CHILD_GENERATORS[2],
                           OBJECT_CHILD_GENERATORS[0], OBJECT_CHILD_GENERATORS[3], 5159};
// clang-format on

// A random scene: objects with children, caches and deform caches, some of
// them control objects, under random matrices; optionally instances that
// show random objects (their own ancestors included). `objects` lists every
// object made, caches included.
struct RandomScene {
  SceneBuilder s;
  std::vector<BaseObject*> objects;
  std::vector<BaseObject*> roots;  // the top-level objects
  std::mt19937 rng;

  RandomScene(unsigned seed, int count, bool instances) : rng(seed) {
    std::vector<BaseObject*> instance_objects;
    for (int i = 0; i < count; ++i) {
      const int kind = Pick(10);
      BaseObject* op = nullptr;
      const std::string name = "o" + std::to_string(i);
      if (i < 4) {
        op = s.Add(Type(), name);
        roots.push_back(op);
      } else if (kind == 1 || kind == 2) {
        // A cache is never replaced, which would destroy objects listed
        // here; an owner that has one gets a child in it instead.
        BaseObject* owner = Any();
        BaseObject* cache = kind == 1 ? owner->GetCache() : owner->GetDeformCache();
        if (cache) {
          op = s.Add(Type(), name, cache);
        } else {
          op = kind == 1 ? s.Cache(owner, Type(), name) : s.DeformCache(owner, Type(), name);
        }
      } else if (kind == 3 && instances) {
        op = s.Add(OBJECT_INSTANCE, name, Any());
        instance_objects.push_back(op);
      } else {
        op = s.Add(Type(), name, Any());
      }
      if (Pick(7) == 0) SceneBuilder::Control(op);
      LMatrix m;
      m.off = LVector(Real(Pick(9)) - 4.0, Real(Pick(9)) * 0.25, 1.0 / Real(1 + Pick(5)));
      m.v1 = LVector(1.0, 0.1 * Real(Pick(3)), 0.0);
      op->SetMl(m);
      objects.push_back(op);
    }
    // Links are set once the scene stands, so that they may name any object.
    for (BaseObject* instance : instance_objects) {
      instance->GetDataInstance()->SetLink(INSTANCE_LINK, Any());
      instance->GetDataInstance()->SetBool(INSTANCE_RENDER_INSTANCE, Pick(5) != 0);
    }
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  LONG Type() { return kTypes[Pick(int(sizeof kTypes / sizeof kTypes[0]))]; }
  BaseObject* Any() { return objects[size_t(Pick(int(objects.size())))]; }

  // A listed entry: a top-level object or any other (often one already
  // listed, or one below it), with random colour and compositing settings.
  ObjectBlob Entry() {
    ObjectBlob e;
    e.op = Pick(2) ? roots[size_t(Pick(int(roots.size())))] : Any();
    e.color = LVector(Real(Pick(4)) * 0.25, 0.5, 1.0);
    e.use_color = Pick(2);
    e.exclude_mask = Pick(2) ? 0x400 : 0;
    e.visible_b = Pick(2);
    return e;
  }
};

// Records gathered for `entries` in one source list, the way pass 1 walks
// them: one set of gathered objects kept across entries, or (`per_call`) a
// fresh one for every entry.
void Gather(RandomScene& scene, const std::vector<ObjectBlob>& entries, GeDynamicArray<ObjectBlob>& out,
            bool per_call) {
  FuctionData gathering;
  GatheredObjects gathered(out);
  for (const ObjectBlob& e : entries) {
    BaseObject* op = e.op->AsObject();
    if (per_call) {
      gathering.GetDeformedObject(op, scene.s.doc(), e, out, 0);
    } else {
      gathering.GetDeformedObject(op, scene.s.doc(), e, out, 0, gathered);
    }
  }
}

void Reference(RandomScene& scene, const std::vector<ObjectBlob>& entries, GeDynamicArray<ObjectBlob>& out) {
  for (const ObjectBlob& e : entries) ReferenceWalk(e.op->AsObject(), scene.s.doc(), e, out);
}

// Records that pass 1 copied before the walks: the duplicate test must see
// them as well.
void Prefill(RandomScene& scene, GeDynamicArray<ObjectBlob>& out) {
  const int n = scene.Pick(40);
  for (int i = 0; i < n; ++i) {
    ObjectBlob copy;
    copy.op = scene.Any();
    out.Append(copy);
  }
}

TEST(CacheWalkRandom, RecordsAreThoseOfTheRecursiveWalkWithItsLinearScan) {
  int indexed = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    RandomScene scene(seed, 20 + int(seed % 8) * 150, true);
    std::vector<ObjectBlob> entries;
    const int n = 1 + scene.Pick(12);
    for (int i = 0; i < n; ++i) entries.push_back(scene.Entry());

    GeDynamicArray<ObjectBlob> expected, kept, fresh;
    Prefill(scene, expected);
    kept = expected;
    fresh = expected;
    Reference(scene, entries, expected);
    Gather(scene, entries, kept, false);
    Gather(scene, entries, fresh, true);
    ASSERT_EQ(RecordDifference(expected, kept), "") << "seed " << seed;
    ASSERT_EQ(RecordDifference(expected, fresh), "") << "seed " << seed << ", a fresh set per entry";
    if (expected.GetCount() > 256) ++indexed;
  }
  EXPECT_GT(indexed, 50) << "many scenes must be large enough to be indexed";
}

// The walk's own memory (its stack of pending work, the index of gathered
// objects) running out changes no record: every one of its allocations is
// failed in turn, and then all of them at once. Scenes without instances,
// whose leaf arrays may fail by design, and a source list with room for
// every record, so that the walk's are the only allocations.
TEST(CacheWalkRandom, TheWalksOwnMemoryRunningOutChangesNoRecord) {
  int failures_tried = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    RandomScene scene(1000 + seed, 300, false);
    std::vector<ObjectBlob> entries;
    for (int i = 0; i < 6; ++i) entries.push_back(scene.Entry());
    GeDynamicArray<ObjectBlob> expected(4096);
    Prefill(scene, expected);
    expected.Append(ObjectBlob());  // the storage exists before the walk
    GeDynamicArray<ObjectBlob> prefix(4096);
    prefix = expected;
    Reference(scene, entries, expected);
    ASSERT_LT(expected.GetCount(), 4096);

    GeDynamicArray<ObjectBlob> out(4096);
    out = prefix;
    const int64_t before = host::AllocationCount();
    Gather(scene, entries, out, false);
    const int64_t allocations = host::AllocationCount() - before;
    ASSERT_EQ(RecordDifference(expected, out), "");
    for (int64_t k = 0; k <= allocations; ++k) {
      out = prefix;
      if (k < allocations) {
        host::FailAllocationAfter(k);
      } else {
        host::FailAllAllocations(true);
      }
      Gather(scene, entries, out, false);
      host::ResetAllocationFaults();
      ++failures_tried;
      ASSERT_EQ(RecordDifference(expected, out), "") << "seed " << seed << ", allocation " << k;
    }
  }
  EXPECT_GT(failures_tried, 24);
  std::printf("%d walks with one allocation failed\n", failures_tried);
}

}  // namespace

// Scenes nested a hundred thousand levels deep: the cache walk, leaf
// collection, render preparation and the scene's own tree operations run
// on a thread with a small stack, which a walk recursing once per level
// would overflow many times over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description/vpsplines.h"
#include "shader/blobs/gathering.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/host_view.h"
#include "support/scene_builder.h"
#include "support/small_stack.h"

namespace {

using testing_support::HostOf;

using testing_support::SceneBuilder;

constexpr int kDepth = 100000;
// Flat code needs a few kilobytes; recursion over kDepth levels needs
// megabytes.
constexpr std::size_t kStack = 1 << 20;

// Below `root`: a chain of control nulls kDepth deep. Every level also has
// a control polygon after the next link, so that a walk has something to
// come back to at every level; at the bottom hangs a point object with one
// point. Only `root` and the bottom are drawn.
BaseObject* Comb(SceneBuilder& s, BaseObject* root) {
  BaseObject* link = root;
  for (int i = 0; i < kDepth; ++i) {
    BaseObject* next = SceneBuilder::Control(s.Add(OBJECT_NULL, "n", link));
    if (i > 0) SceneBuilder::Control(s.Add(OBJECT_POLYGON, "k", link));
    link = next;
  }
  return SceneBuilder::Points(s.Add(OBJECT_POINT, "bottom", link), {{1, 2, 3}});
}

// `root`'s cache, that cache's deform cache, and so on, kDepth levels, each
// with a control child; the innermost cache is a point object.
BaseObject* CacheChain(SceneBuilder& s, BaseObject* root) {
  BaseObject* owner = root;
  for (int i = 0; i < kDepth; ++i) {
    const LONG type = i + 1 == kDepth ? OBJECT_POINT : OBJECT_NULL;
    const std::string name = i + 1 == kDepth ? "bottom" : "c";
    BaseObject* cache = i % 2 ? s.DeformCache(owner, type, name) : s.Cache(owner, type, name);
    SceneBuilder::Control(s.Add(OBJECT_POLYGON, "k", cache));
    owner = cache;
  }
  return owner;
}

std::string Names(const GeDynamicArray<ObjectBlob>& records) {
  std::string names;
  for (Int64 i = 0; i < records.GetCount(); ++i) names += (names.empty() ? "" : " ") + records[i].op->GetName().str();
  return names;
}

std::string LeafNames(BaseObject* op) {
  FuctionData gathering;
  AtomArray* leaves = AtomArray::Alloc();
  gathering.DoRecursion(op, leaves);
  std::string names;
  for (LONG i = 0; i < leaves->GetCount(); ++i)
    names += (names.empty() ? "" : " ") + leaves->GetIndex(i)->AsObject()->GetName().str();
  AtomArray::Free(leaves);
  return names;
}

std::string Walk(BaseObject* entry, BaseDocument* doc, GeDynamicArray<ObjectBlob>& out) {
  FuctionData gathering;
  ObjectBlob src;
  src.op = entry;
  gathering.GetDeformedObject(entry, doc, src, out, 0);
  return Names(out);
}

// Runs `body` on the small stack; the test fails if it cannot start.
void OnSmallStack(const std::function<void()>& body) { ASSERT_TRUE(testing_support::RunOnStack(kStack, body)); }

TEST(DeepScene, AChainOfNullsIsWalkedAndCollected) {
  std::string records, through_instance, leaves, bottom_offset;
  OnSmallStack([&] {
    SceneBuilder s;
    BaseObject* root = s.Add(OBJECT_POLYGON, "root");
    Comb(s, root);
    BaseObject* instance = SceneBuilder::At(s.Instance(root, true, "I"), 5, 0, 0);
    GeDynamicArray<ObjectBlob> out;
    records = Walk(root, s.doc(), out);
    // The instance shows root's first leaf, root itself, at its own matrix;
    // root's tree is gathered already.
    through_instance = Walk(instance, s.doc(), out);
    bottom_offset = std::to_string(out[1].mg.off.x) + " " + std::to_string(out[2].mg.off.x);
    leaves = LeafNames(root);
  });  // the scene is destroyed on the small stack too
  EXPECT_EQ(records, "root bottom");
  EXPECT_EQ(through_instance, "root bottom root");
  EXPECT_EQ(bottom_offset, "0.000000 5.000000");
  EXPECT_EQ(leaves, "root bottom");
}

TEST(DeepScene, ACacheChainIsWalkedAndCollected) {
  std::string records, leaves;
  OnSmallStack([&] {
    SceneBuilder s;
    BaseObject* root = s.Add(OBJECT_POLYGON, "root");
    CacheChain(s, root);
    GeDynamicArray<ObjectBlob> out;
    records = Walk(root, s.doc(), out);
    leaves = LeafNames(root);
  });
  EXPECT_EQ(records, "bottom");
  EXPECT_EQ(leaves, "bottom");
}

TEST(DeepScene, RenderPreparationDrawsTheBottomOfDeepTrees) {
  Int64 blobs = -1;
  LONG answer = -1;
  OnSmallStack([&] {
    SceneBuilder s;
    BaseObject* comb_root = s.Add(OBJECT_POLYGON, "comb");
    Comb(s, comb_root);
    BaseObject* cache_root = s.Add(OBJECT_POLYGON, "cached");
    SceneBuilder::Points(CacheChain(s, cache_root), {{4, 5, 6}});
    testing_support::VideoPostElement element(ID_SOLIDSPLINES_VIDEOPOST);
    element.SetDocument(s.doc());
    auto* node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
    node->Init(element);
    SceneBuilder::SetObjectList(element, VPSPLINES_OBJECTS, {{comb_root, 1}, {cache_root, 1}});
    VideoPostStruct vps;
    vps.vp = VIDEOPOSTCALL_RENDER;
    vps.open = 1;
    vps.doc = s.doc();
    answer = node->Execute(element, &vps);
    blobs = node->blobs.GetCount();
    delete node;
  });
  EXPECT_EQ(answer, RAY_OK);
  EXPECT_EQ(blobs, 2);
}

// The platform's own tree operations: a deep tree moved into a document
// (every object takes the document) and destroyed on its own.
TEST(DeepScene, TheSceneMovesAndFreesDeepTreesWithoutRecursion) {
  bool moved = false, freed = false;
  OnSmallStack([&] {
    BaseDocument* doc = BaseDocument::Alloc();
    BaseObject* root = BaseObject::Alloc(OBJECT_NULL);
    BaseObject* link = root;
    for (int i = 0; i < kDepth; ++i) {
      BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
      if (i % 3 == 0) {
        HostOf(link)->SetCache(HostOf(child));
      } else {
        child->InsertUnder(link);
      }
      link = child;
    }
    doc->InsertObject(root, nullptr, nullptr);
    moved = link->GetDocument() == doc;
    root->Remove();
    BaseObject::Free(root);
    freed = doc->GetFirstObject() == nullptr;
    BaseDocument::Free(doc);
  });
  EXPECT_TRUE(moved);
  EXPECT_TRUE(freed);
}

}  // namespace

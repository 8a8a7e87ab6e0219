/*
 * Walks an object's caches and children recursively and appends a record for each object that
 * would be drawn. Pass 1 sorts the listed entries and hands the remaining ones to the walk, which
 * calls the leaf collector to find what a render instance shows. The output list is shared by all
 * entries of a pass, so earlier entries influence which objects later ones add. The comparison at
 * the end turns two such lists into a readable message.
 */
#include "support/reference_cache_walk.h"

#include <cstdint>
#include <cstring>

namespace testing_support {

namespace {

// Bit for bit, so that -0 differs from 0 and a NaN matches itself.
bool SameBits(Real a, Real b) {
  static_assert(sizeof(Real) == sizeof(std::uint64_t), "a Real is a double");
  std::uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}
bool SameBits(const LVector& a, const LVector& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
bool SameBits(const LMatrix& a, const LMatrix& b) {
  return SameBits(a.off, b.off) && SameBits(a.v1, b.v1) && SameBits(a.v2, b.v2) && SameBits(a.v3, b.v3);
}

// Compares exact types, so an object merely derived from a listed generator does not count; null
// gives false.
bool UnderParentOnlyGenerator(const BaseList2D* entry) {
  if (!entry) return false;
  for (LONG g : OBJECT_CHILD_GENERATORS)
    if (entry->GetType() == g) return true;
  return false;
}

// The render instances being resolved, innermost first. Links live in the stack frames of Visit
// and are only passed down to deeper calls, so they outlive their use.
struct Chain {
  const BaseObject* instance;
  const Chain* outer;
};

struct Reference {
  BaseDocument* doc;
  const ObjectBlob& src;
  GeDynamicArray<ObjectBlob>& out;

  // Records of earlier entries count too, so the first entry to reach an object keeps it.
  bool Gathered(const BaseObject* op) const {
    for (Int64 i = 0; i < out.GetCount(); ++i)
      if (out[i].op == op) return true;
    return false;
  }

  // Answers the object a render instance shows, or null when the instance is to be recorded as
  // itself. An instance already on the chain is refused, which stops instances that contain each
  // other from recursing forever.
  BaseObject* Substitute(BaseObject* op, const Chain* chain) const {
    for (const Chain* c = chain; c; c = c->outer)
      if (c->instance == op) return nullptr;
    const BaseContainer* bc = op->GetDataInstance();
    if (!bc || !bc->GetBool(INSTANCE_RENDER_INSTANCE, false)) return nullptr;
    BaseObject* linked = bc->GetObjectLink(INSTANCE_LINK, doc);
    if (!linked || linked == src.op || linked == op) return nullptr;
    AtomArray* leaves = AtomArray::Alloc();
    if (!leaves) return nullptr;
    // Only the first leaf stands in for the linked object; a tree without leaves gives null.
    ReferenceLeaves(linked, leaves);
    GeListNode* first = leaves->GetIndex(0);
    AtomArray::Free(leaves);
    return first ? first->AsObject() : nullptr;
  }

  void Visit(BaseObject* op, const Chain* chain) {
    Chain link{op, chain};
    // The deform cache wins over the ordinary cache, and either replaces the object itself. A
    // sphere is recorded as itself even when it has a cache.
    if (BaseObject* deformed = op->GetDeformCache()) {
      Visit(deformed, chain);
    } else if (BaseObject* cache = op->GetCache(nullptr); cache && op->GetType() != OBJECT_SPHERE) {
      Visit(cache, chain);
    } else if (!(op->GetAllBits() & BIT_CONTROLOBJECT) && !Gathered(op)) {
      // Matrix and admission are taken before the substitution, so the shown object appears where
      // the instance stands. Two instances of one object thus give two records with the same op
      // and different matrices.
      const LMatrix mg = op->GetMg();
      const bool admitted =
          op->IsInstanceOf(OBJECT_POINT) || !UnderParentOnlyGenerator(src.op) || op->GetUp() != nullptr;
      if (op->GetType() == OBJECT_INSTANCE) {
        if (BaseObject* shown = Substitute(op, chain)) {
          op = shown;
          chain = &link;
        }
      }
      if (admitted) {
        // Starting from the listed entry's record carries its tag, colour and flags over to the
        // new one.
        ObjectBlob record = src;
        record.op = op;
        record.mg = mg;
        record.owned = 0;
        out.Append(record);
      }
    }
    // Children are visited even when the object gave no record. After a substitution these are the
    // shown object's children, walked with the instance on the chain.
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) Visit(child, chain);
  }
};

}  // namespace

void ReferenceWalk(BaseObject* obj, BaseDocument* doc, const ObjectBlob& src, GeDynamicArray<ObjectBlob>& out) {
  Reference{doc, src, out}.Visit(obj, nullptr);
}

// Same cache precedence as Visit, but with no exception for spheres, no duplicate test and no
// substitution.
void ReferenceLeaves(BaseObject* obj, AtomArray* leaves) {
  if (BaseObject* deformed = obj->GetDeformCache()) {
    ReferenceLeaves(deformed, leaves);
  } else if (BaseObject* cache = obj->GetCache(nullptr)) {
    ReferenceLeaves(cache, leaves);
  } else if (!(obj->GetAllBits() & BIT_CONTROLOBJECT)) {
    leaves->Append(obj);
  }
  for (BaseObject* child = obj->GetDown(); child; child = child->GetNext()) ReferenceLeaves(child, leaves);
}

void ReferencePass1(GeDynamicArray<ObjectBlob>& listed, BaseDocument* doc, GeDynamicArray<ObjectBlob>& sources) {
  for (Int64 i = 0; i < listed.GetCount(); ++i) {
    ObjectBlob& e = listed[i];
    if (!e.op) continue;
    const LONG type = e.op->GetType();
    if (type == OBJECT_LINE || type == OBJECT_NULL || type == OBJECT_SPHERE || type == OBJECT_PARTICLE_GROUP) {
      sources.Append(e);
      continue;
    }
    if (e.op->IsInstanceOf(TAG_BASE)) {
      // The listed entry is rewritten in place, so records copied from it carry the tag. A tag on
      // no object leaves op null, and nothing is walked.
      e.tag = static_cast<BaseTag*>(e.op);
      e.op = e.tag->GetMain();
    }
    if (BaseObject* op = e.op ? e.op->AsObject() : nullptr) ReferenceWalk(op, doc, e, sources);
  }
}

std::string RecordDifference(const GeDynamicArray<ObjectBlob>& expected, const GeDynamicArray<ObjectBlob>& actual) {
  auto name = [](const ObjectBlob& r) { return r.op ? "'" + r.op->GetName().str() + "'" : std::string("null"); };
  // The common part is compared first, so a differing record is named before a differing length.
  // With 3 expected and 2 matching, the answer is "3 records expected, got 2".
  const Int64 n = expected.GetCount() < actual.GetCount() ? expected.GetCount() : actual.GetCount();
  for (Int64 i = 0; i < n; ++i) {
    const ObjectBlob& e = expected[i];
    const ObjectBlob& a = actual[i];
    const bool same = e.op == a.op && e.tag == a.tag && SameBits(e.mg, a.mg) && SameBits(e.color, a.color) &&
                      e.use_color == a.use_color && e.owned == a.owned && e.exclude_mask == a.exclude_mask &&
                      e.visible_a == a.visible_a && e.visible_b == a.visible_b && e.visible_c == a.visible_c;
    if (!same) return "record " + std::to_string(i) + ": expected " + name(e) + ", got " + name(a);
  }
  if (expected.GetCount() != actual.GetCount())
    return std::to_string(expected.GetCount()) + " records expected, got " + std::to_string(actual.GetCount());
  return "";
}

}  // namespace testing_support

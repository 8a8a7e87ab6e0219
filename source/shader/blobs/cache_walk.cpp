// Walking the deform caches, caches and children of a listed object, and
// replacing instances by the object they show.
//
// Both walks recurse once per level of hierarchy and cache nesting, so a
// very deep scene costs stack in proportion to its depth.
#include "source/shader/blobs/gathering.h"

namespace {

// Under an entry of these generator types, an object that is no point
// object is taken only when it has a parent: their cache roots are
// construction helpers, not geometry.
constexpr LONG kParentOnlyGenerators[] = {5109, 5142, 5150, 1018544, 1018957};

bool TakesOnlyChildren(const BaseList2D* entry) {
  if (!entry) return false;
  const LONG type = entry->GetType();
  for (LONG g : kParentOnlyGenerators)
    if (type == g) return true;
  return false;
}

// The instances whose substitution the current visit lies below. An
// instance on this chain is not substituted again: its substitute's tree
// leads back to it, and substituting it once more would walk without end.
struct Substitution {
  const BaseObject* instance;
  const Substitution* outer;
};

bool IsBeingSubstituted(const BaseObject* instance, const Substitution* chain) {
  for (; chain; chain = chain->outer)
    if (chain->instance == instance) return true;
  return false;
}

struct Walk {
  FuctionData& gathering;
  BaseDocument* doc;
  const ObjectBlob& src;
  GeDynamicArray<ObjectBlob>& out;
  int flag;

  bool AlreadyGathered(const BaseObject* op) const {
    for (Int64 i = 0; i < out.GetCount(); ++i)
      if (out[i].op == op) return true;
    return false;
  }

  // The first leaf of what instance `op` shows, or null when it shows none
  // (or must not show one here).
  BaseObject* Substitute(BaseObject* op, const Substitution* chain) {
    if (IsBeingSubstituted(op, chain)) return nullptr;
    const BaseContainer* bc = op->GetDataInstance();
    if (!bc || !bc->GetBool(INSTANCE_RENDER_INSTANCE, false)) return nullptr;
    BaseObject* linked = bc->GetObjectLink(INSTANCE_LINK, doc);
    if (!linked || linked == src.op || linked == op) return nullptr;
    AtomArray* leaves = AtomArray::Alloc();
    if (!leaves) return nullptr;
    gathering.DoRecursion(linked, leaves);
    GeListNode* first = leaves->GetCount() >= 1 ? leaves->GetIndex(0) : nullptr;
    AtomArray::Free(leaves);
    return first ? first->AsObject() : nullptr;
  }

  void Visit(BaseObject* op, const Substitution* chain) {
    // Lives for the whole visit: the children below a substitute walk with
    // this instance on their chain.
    Substitution link{op, chain};
    if (BaseObject* deformed = op->GetDeformCache()) {
      Visit(deformed, chain);
    } else if (BaseObject* cache = op->GetCache(nullptr); cache && op->GetType() != OBJECT_SPHERE) {
      // A sphere's cache is its tessellation; the sphere itself is drawn.
      Visit(cache, chain);
    } else if (!(op->GetAllBits() & BIT_CONTROLOBJECT) && !AlreadyGathered(op)) {
      const LMatrix mg = op->GetMg();
      const bool admitted = op->IsInstanceOf(OBJECT_POINT) || !TakesOnlyChildren(src.op) || op->GetUp() != nullptr;
      // Admission, matrix and the duplicate test were decided on the
      // instance itself; only the record's object and the children change.
      if (op->GetType() == OBJECT_INSTANCE) {
        if (BaseObject* shown = Substitute(op, chain)) {
          op = shown;
          chain = &link;
        }
      }
      if (admitted) {
        ObjectBlob record = src;
        record.op = op;
        record.mg = mg;
        record.owned = 0;
        out.Append(record);  // a record that cannot be appended is lost
      }
    }
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) Visit(child, chain);
  }
};

}  // namespace

void FuctionData::GetDeformedObject(BaseObject* obj, BaseDocument* doc, const ObjectBlob& src,
                                    GeDynamicArray<ObjectBlob>& out, int flag) {
  if (!obj) return;
  Walk{*this, doc, src, out, flag}.Visit(obj, nullptr);
}

void FuctionData::DoRecursion(BaseObject* obj, AtomArray* leaves) {
  if (BaseObject* deformed = obj->GetDeformCache()) {
    DoRecursion(deformed, leaves);
  } else if (BaseObject* cache = obj->GetCache(nullptr)) {
    DoRecursion(cache, leaves);
  } else if (!(obj->GetAllBits() & BIT_CONTROLOBJECT)) {
    leaves->Append(obj);  // a leaf that cannot be appended is ignored
  }
  for (BaseObject* child = obj->GetDown(); child; child = child->GetNext()) DoRecursion(child, leaves);
}

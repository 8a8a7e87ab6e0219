// Walking the deform caches, caches and children of a listed object, and
// replacing instances by the object they show.
//
// Both walks go depth first, each object before its children, in the order
// of a walk that recurses once per level; they keep their pending work off
// the call stack (tree_walk.h), so the depth of a scene costs no stack.
#include "shader/blobs/gathered_objects.h"
#include "shader/blobs/gathering.h"
#include "shader/blobs/tree_walk.h"

namespace {

// Under an entry of a generator that builds from the objects below it, an
// object that is no point object is taken only when it has a parent: such a
// generator's cache roots are construction helpers, not geometry.
bool TakesOnlyChildren(const BaseList2D* entry) {
  if (!entry) return false;
  const LONG type = entry->GetType();
  for (LONG g : OBJECT_CHILD_GENERATORS)
    if (type == g) return true;
  return false;
}

// One link of a chain of substituted instances: a visit's context is the
// index of the innermost substitution that it lies below, or -1.
struct Substitution {
  const BaseObject* instance;
  Int32 outer;
};

class Walk {
 public:
  Walk(FuctionData& gathering, BaseDocument* doc, const ObjectBlob& src, GeDynamicArray<ObjectBlob>& out,
       GatheredObjects& gathered)
      : gathering_(gathering), doc_(doc), src_(src), out_(out), gathered_(gathered) {}

  static BaseObject* CacheToWalk(const BaseObject* op) {
    if (BaseObject* deformed = op->GetDeformCache()) return deformed;
    // A sphere's cache is its tessellation; the sphere itself is drawn.
    BaseObject* cache = op->GetCache(nullptr);
    return cache && op->GetType() != OBJECT_SPHERE ? cache : nullptr;
  }

  TreeWalkStep Handle(BaseObject* op, Int32 chain) {
    TreeWalkStep step{op, chain};
    if ((op->GetAllBits() & BIT_CONTROLOBJECT) || gathered_.Contains(op)) return step;
    const bool admitted = op->IsInstanceOf(OBJECT_POINT) || !TakesOnlyChildren(src_.op) || op->GetUp() != nullptr;
    // Admission, matrix and the duplicate test are decided on the instance
    // itself; only the record's object and the children change.
    const LMatrix mg = admitted ? op->GetMg() : LMatrix();
    if (op->GetType() == OBJECT_INSTANCE) {
      BaseObject* shown = Substitute(op, chain);
      // Without room to note the substitution on the chain there is none,
      // as when the leaf array cannot be made.
      if (shown && chains_.Append(Substitution{op, chain})) step = {shown, Int32(chains_.GetCount() - 1)};
    }
    if (admitted) {
      ObjectBlob record = src_;
      record.op = step.children_of;
      record.mg = mg;
      record.owned = 0;
      out_.Append(record);  // a record that cannot be appended is lost
    }
    return step;
  }

 private:
  // An instance on the chain is not substituted again: its substitute's
  // tree leads back to it, and substituting it once more would walk without
  // end.
  bool IsBeingSubstituted(const BaseObject* instance, Int32 chain) const {
    for (; chain >= 0; chain = chains_[chain].outer)
      if (chains_[chain].instance == instance) return true;
    return false;
  }

  // The first leaf of what instance `op` shows, or null when it shows none
  // (or must not show one here).
  BaseObject* Substitute(BaseObject* op, Int32 chain) {
    if (IsBeingSubstituted(op, chain)) return nullptr;
    const BaseContainer* bc = op->GetDataInstance();
    if (!bc || !bc->GetBool(INSTANCE_RENDER_INSTANCE, false)) return nullptr;
    BaseObject* linked = bc->GetObjectLink(INSTANCE_LINK, doc_);
    if (!linked || linked == src_.op || linked == op) return nullptr;
    AtomArray* leaves = AtomArray::Alloc();
    if (!leaves) return nullptr;
    gathering_.DoRecursion(linked, leaves);
    GeListNode* first = leaves->GetCount() >= 1 ? leaves->GetIndex(0) : nullptr;
    AtomArray::Free(leaves);
    return first ? first->AsObject() : nullptr;
  }

  FuctionData& gathering_;
  BaseDocument* doc_;
  const ObjectBlob& src_;
  GeDynamicArray<ObjectBlob>& out_;
  GatheredObjects& gathered_;  // follows out_
  GeDynamicArray<Substitution> chains_{16};
};

struct LeafCollection {
  AtomArray* leaves;

  static BaseObject* CacheToWalk(const BaseObject* op) {
    if (BaseObject* deformed = op->GetDeformCache()) return deformed;
    return op->GetCache(nullptr);
  }

  TreeWalkStep Handle(BaseObject* op, Int32 context) {
    if (!(op->GetAllBits() & BIT_CONTROLOBJECT)) leaves->Append(op);  // a leaf that cannot be appended is ignored
    return {op, context};
  }
};

}  // namespace

void FuctionData::GetDeformedObject(BaseObject* obj, BaseDocument* doc, const ObjectBlob& src,
                                    GeDynamicArray<ObjectBlob>& out, int flag) {
  GatheredObjects gathered(out);
  GetDeformedObject(obj, doc, src, out, flag, gathered);
}

void FuctionData::GetDeformedObject(BaseObject* obj, BaseDocument* doc, const ObjectBlob& src,
                                    GeDynamicArray<ObjectBlob>& out, int flag, GatheredObjects& gathered) {
  if (!obj) return;
  if (&gathered.Records() != &out) {
    GetDeformedObject(obj, doc, src, out, flag);
    return;
  }
  Walk walk(*this, doc, src, out, gathered);
  TreeWalk<Walk>(walk).Walk(obj, -1);
}

void FuctionData::DoRecursion(BaseObject* obj, AtomArray* leaves) {
  if (!obj || !leaves) return;
  LeafCollection collection{leaves};
  TreeWalk<LeafCollection>(collection).Walk(obj, -1);
}

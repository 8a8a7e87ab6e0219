#include <new>
#include <vector>

#include "c4d_nodedata.h"
#include "call_faults.h"
#include "host_basedocument.h"
#include "host_baseobject.h"
#include "host_particles.h"
#include "scene_allocation.h"

namespace host {

namespace {

// The inverse of an affine matrix; a singular matrix gives the identity, so
// that SetMg under a collapsed parent keeps the object where it was asked.
LMatrix Invert(const LMatrix& m) {
  const LVector& a = m.v1;
  const LVector& b = m.v2;
  const LVector& c = m.v3;
  const Real det = Dot(a, Cross(b, c));
  if (det == 0.0) return LMatrix();
  // Rows of the inverse linear part are the cross products of the columns.
  const LVector r1 = Cross(b, c) / det;
  const LVector r2 = Cross(c, a) / det;
  const LVector r3 = Cross(a, b) / det;
  LMatrix inv;
  inv.v1 = LVector(r1.x, r2.x, r3.x);
  inv.v2 = LVector(r1.y, r2.y, r3.y);
  inv.v3 = LVector(r1.z, r2.z, r3.z);
  inv.off = -inv.TransformDir(m.off);
  return inv;
}

}  // namespace

BaseObject::BaseObject(LONG type) : BaseList2D(type) {}

BaseObject::~BaseObject() {
  Unlink();
  // The owned trees are taken apart one object at a time rather than by
  // recursion, so that a hierarchy or cache chain of any depth costs no
  // stack: each object is detached, its own children and caches join the
  // objects still to destroy (chained through the sibling pointer, which a
  // detached object no longer needs), and it is destroyed owning nothing.
  BaseObject* doomed = nullptr;
  auto detach = [&doomed](BaseObject*& slot) {
    while (BaseObject* o = slot) {
      o->Unlink();  // moves `slot` on to o's next sibling
      o->next_ = doomed;
      doomed = o;
    }
  };
  detach(down_);
  detach(cache_);
  detach(deform_cache_);
  while (BaseObject* o = doomed) {
    doomed = o->next_;
    o->next_ = nullptr;
    detach(o->down_);
    detach(o->cache_);
    detach(o->deform_cache_);
    delete o;
  }
  while (first_tag_) delete first_tag_;
}

BaseObject* BaseObject::Alloc(LONG type) {
  if (!scene_internal::AllocationGranted()) return nullptr;
  switch (type) {
    case OBJECT_POLYGON: return new (std::nothrow) PolygonObject(type);
    case OBJECT_SPLINE: return new (std::nothrow) SplineObject(type);
    case OBJECT_LINE:
    case OBJECT_POINT: return new (std::nothrow) PointObject(type);
    case OBJECT_PARTICLE_GROUP: return new (std::nothrow) ParticleGroup;
    default: return new (std::nothrow) BaseObject(type);
  }
}

void BaseObject::Free(BaseObject*& op) {
  delete op;  // the destructor takes it out of its tree
  op = nullptr;
}

LMatrix BaseObject::GetMg() const {
  LMatrix m = ml_;
  const BaseObject* o = this;
  for (;;) {
    if (o->up_) {
      o = o->up_;
    } else if (o->cache_owner_) {
      o = o->cache_owner_;
    } else {
      return m;
    }
    m = o->ml_ * m;
  }
}

void BaseObject::SetMg(const LMatrix& m) {
  const BaseObject* frame = up_ ? up_ : cache_owner_;
  ml_ = frame ? Invert(frame->GetMg()) * m : m;
}

void BaseObject::GetColorProperties(ObjectColorProperties* co) const {
  if (co) *co = color_;
}

BaseObject* BaseObject::GetCache(void*) const { return cache_; }

BaseTag* BaseObject::GetTag(LONG type, LONG nr) const {
  for (BaseTag* t = first_tag_; t; t = t->next_) {
    if (t->GetType() == type && nr-- == 0) return t;
  }
  return nullptr;
}

void BaseObject::InsertTag(BaseTag* tag, BaseTag* pred) {
  if (!tag) return;
  tag->Remove();
  if (pred && pred->object_ == this) {
    tag->pred_ = pred;
    tag->next_ = pred->next_;
    pred->next_ = tag;
  } else {
    tag->next_ = first_tag_;
    first_tag_ = tag;
  }
  if (tag->next_) tag->next_->pred_ = tag;
  tag->object_ = this;
  tag->SetDocument(GetDocument());
}

VariableTag* BaseObject::MakeVariableTag(LONG type, LONG count, BaseTag* pred) {
  if (platform_internal::CallFails(host::HostCall::kMakeVariableTag)) return nullptr;
  return ReplaceVariableTag(type, count, pred);
}

VariableTag* BaseObject::ReplaceVariableTag(LONG type, LONG count, BaseTag* pred) {
  VariableTag* tag = VariableTag::Alloc(type, count);
  if (!tag) return nullptr;
  BaseTag* old = GetTag(type);
  InsertTag(tag, old ? old->pred_ : pred);
  if (old) BaseTag::Free(old);
  return tag;
}

LONG BaseObject::GetTagDataCount(LONG type) const {
  if (VariableTag::RecordSize(type) <= 0) return 0;
  const BaseTag* tag = GetTag(type);
  return tag ? static_cast<const VariableTag*>(tag)->GetDataCount() : 0;
}

const void* BaseObject::GetTagDataR(LONG type, LONG nr) const {
  if (VariableTag::RecordSize(type) <= 0) return nullptr;
  const BaseTag* tag = GetTag(type, nr);
  return tag ? static_cast<const VariableTag*>(tag)->GetDataAddressR() : nullptr;
}

void* BaseObject::GetTagDataW(LONG type, LONG nr) {
  if (VariableTag::RecordSize(type) <= 0) return nullptr;
  BaseTag* tag = GetTag(type, nr);
  return tag ? static_cast<VariableTag*>(tag)->GetDataAddressW() : nullptr;
}

Bool BaseObject::Message(LONG type, void*) {
  if (type == MSG_UPDATE) {
    ++updates_;
    if (SplineObject* spline = dynamic_cast<SplineObject*>(this)) spline->BuildLineCache();
  }
  return true;
}

void BaseObject::InsertUnder(BaseObject* parent) {
  if (!parent || parent == this) return;
  Remove();
  up_ = parent;
  next_ = parent->down_;
  if (next_) next_->pred_ = this;
  parent->down_ = this;
  SetTreeDocument(parent->GetDocument());
}

void BaseObject::InsertUnderLast(BaseObject* parent) {
  if (!parent || parent == this) return;
  BaseObject* last = parent->down_;
  while (last && last->next_) last = last->next_;
  if (last) {
    InsertAfter(last);
  } else {
    InsertUnder(parent);
  }
}

void BaseObject::InsertAfter(BaseObject* pred) {
  if (!pred || pred == this) return;
  Remove();
  up_ = pred->up_;
  cache_owner_ = pred->cache_owner_;
  pred_ = pred;
  next_ = pred->next_;
  if (next_) next_->pred_ = this;
  pred->next_ = this;
  SetTreeDocument(pred->GetDocument());
}

void BaseObject::Remove() {
  Unlink();
  SetTreeDocument(nullptr);
}

void BaseObject::Unlink() {
  if (pred_) {
    pred_->next_ = next_;
  } else if (up_) {
    up_->down_ = next_;
  } else if (cache_owner_) {
    if (cache_owner_->cache_ == this) cache_owner_->cache_ = next_;
    if (cache_owner_->deform_cache_ == this) cache_owner_->deform_cache_ = next_;
  } else if (GetDocument() && GetDocument()->first_ == this) {
    GetDocument()->first_ = next_;
  }
  if (next_) next_->pred_ = pred_;
  up_ = next_ = pred_ = nullptr;
  cache_owner_ = nullptr;
}

void BaseObject::SetTreeDocument(BaseDocument* doc) {
  // A work list rather than recursion: trees may be nested without limit.
  std::vector<BaseObject*> pending{this};
  while (!pending.empty()) {
    BaseObject* o = pending.back();
    pending.pop_back();
    o->SetDocument(doc);
    for (BaseTag* t = o->first_tag_; t; t = t->next_) t->SetDocument(doc);
    for (BaseObject* first : {o->cache_, o->deform_cache_, o->down_})
      for (BaseObject* c = first; c; c = c->next_) pending.push_back(c);
  }
}

void BaseObject::AdoptCache(BaseObject*& slot, BaseObject* root) {
  while (slot) delete slot;
  if (!root) return;
  root->Remove();
  slot = root;
  root->cache_owner_ = this;
  root->SetTreeDocument(GetDocument());
}

void BaseObject::SetCache(BaseObject* root) { AdoptCache(cache_, root); }
void BaseObject::SetDeformCache(BaseObject* root) { AdoptCache(deform_cache_, root); }

Bool PointObject::ResizePoints(LONG count) { return ReplaceVariableTag(TAG_POINT, count) != nullptr; }

Bool PolygonObject::ResizePolygons(LONG count) {
  if (!ReplaceVariableTag(TAG_POLYGON, count)) return false;
  ngon_edges_.clear();
  return true;
}

}  // namespace host

#include <new>

#include "host_baseobject.h"
#include "host_basetag.h"
#include "scene_allocation.h"

namespace host {

namespace {

// The switches of a compositing tag that decide where an object is visible.
constexpr LONG kCompositingSwitches[] = {COMPOSITINGTAG_SEEN_BY_CAMERA,       COMPOSITINGTAG_SEEN_BY_GI,
                                         COMPOSITINGTAG_SEEN_BY_TRANSPARENCY, COMPOSITINGTAG_SEEN_BY_REFLECTION,
                                         COMPOSITINGTAG_SEEN_BY_REFRACTION,   COMPOSITINGTAG_SEEN_BY_AO};

}  // namespace

BaseTag::BaseTag(LONG type) : BaseList2D(type) {}

BaseTag::~BaseTag() { Remove(); }

BaseTag* BaseTag::Alloc(LONG type) {
  if (VariableTag::RecordSize(type) > 0) return VariableTag::Alloc(type, 0);
  if (!scene_internal::AllocationGranted()) return nullptr;
  BaseTag* tag = nullptr;
  if (type == TAG_POINT_SELECTION || type == TAG_POLYGON_SELECTION) {
    tag = new (std::nothrow) SelectionTag(type);
  } else {
    tag = new (std::nothrow) BaseTag(type);
  }
  if (tag && type == TAG_COMPOSITING) {
    for (LONG id : kCompositingSwitches) tag->GetDataInstance()->SetBool(id, true);
  }
  return tag;
}

void BaseTag::Free(BaseTag*& tag) {
  delete tag;  // the destructor takes it off its object
  tag = nullptr;
}

BaseList2D* BaseTag::GetMain() const { return object_; }

void BaseTag::Remove() {
  if (!object_) return;
  if (pred_) {
    pred_->next_ = next_;
  } else {
    object_->first_tag_ = next_;
  }
  if (next_) next_->pred_ = pred_;
  object_ = nullptr;
  next_ = pred_ = nullptr;
  SetDocument(nullptr);
}

Int64 VariableTag::RecordSize(LONG type) { return ::VariableTag::RecordSize(type); }

VariableTag* VariableTag::Alloc(LONG type, LONG count) {
  const Int64 size = RecordSize(type);
  if (size <= 0 || count < 0) return nullptr;
  void* data = nullptr;
  if (count > 0) {
    data = host::Alloc(size * Int64(count), true, __LINE__, __FILE__);
    if (!data) return nullptr;
  }
  VariableTag* tag = scene_internal::AllocationGranted() ? new (std::nothrow) VariableTag(type, count, data) : nullptr;
  if (!tag) FreeBlock(data);
  return tag;
}

VariableTag::~VariableTag() { FreeBlock(data_); }

}  // namespace host

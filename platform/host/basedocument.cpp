#include <new>

#include "host_basedocument.h"

namespace host {

BaseDocument::BaseDocument() : BaseList2D(DOCUMENT_TYPE) { SetDocument(this); }

BaseDocument::~BaseDocument() {
  while (first_) delete first_;
  for (BaseSceneHook* h : hooks_) delete h;
}

BaseDocument* BaseDocument::Alloc() { return new (std::nothrow) BaseDocument; }

void BaseDocument::Free(BaseDocument*& doc) {
  delete doc;
  doc = nullptr;
}

void BaseDocument::InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred) {
  if (!op) return;
  if (pred) {
    op->InsertAfter(pred);
    return;
  }
  if (parent) {
    op->InsertUnder(parent);
    return;
  }
  op->Remove();
  op->next_ = first_;
  if (first_) first_->pred_ = op;
  first_ = op;
  op->SetTreeDocument(this);
}

BaseSceneHook* BaseDocument::FindSceneHook(LONG id) const {
  for (BaseSceneHook* h : hooks_)
    if (h->GetHookId() == id) return h;
  return nullptr;
}

void BaseDocument::InsertSceneHook(BaseSceneHook* hook) {
  if (!hook) return;
  for (BaseSceneHook*& h : hooks_) {
    if (h->GetHookId() == hook->GetHookId()) {
      delete h;
      h = hook;
      hook->SetDocument(this);
      return;
    }
  }
  hooks_.push_back(hook);
  hook->SetDocument(this);
}

}  // namespace host

/*
 * Builds test scenes in a document that the builder allocates and frees. Objects and tags are
 * appended behind their existing siblings, so a scene's order is the order of the calls. The
 * modifying helpers return the object they were given, which lets calls be nested around Add.
 * Caches are attached through the host objects, since they do not belong to the document's object
 * tree.
 */
#include "support/scene_builder.h"

#include "support/host_view.h"

namespace testing_support {

namespace {

BaseObject* Named(LONG type, const std::string& name) {
  BaseObject* op = BaseObject::Alloc(type);
  if (op) op->SetName(String(name));
  return op;
}

}  // namespace

SceneBuilder::SceneBuilder() : doc_(BaseDocument::Alloc()) {}
SceneBuilder::~SceneBuilder() { BaseDocument::Free(doc_); }

BaseObject* SceneBuilder::Add(LONG type, const std::string& name, BaseObject* parent) {
  BaseObject* op = Named(type, name);
  if (parent) {
    op->InsertUnderLast(parent);
    return op;
  }
  // Finds the last top-level object to insert behind; in an empty document it stays null and the
  // new object becomes the first.
  BaseObject* last = doc_->GetFirstObject();
  while (last && last->GetNext()) last = last->GetNext();
  doc_->InsertObject(op, nullptr, last);
  return op;
}

BaseObject* SceneBuilder::Cache(BaseObject* owner, LONG type, const std::string& name) {
  BaseObject* op = Named(type, name);
  HostOf(owner)->SetCache(HostOf(op));
  return op;
}

BaseObject* SceneBuilder::DeformCache(BaseObject* owner, LONG type, const std::string& name) {
  BaseObject* op = Named(type, name);
  HostOf(owner)->SetDeformCache(HostOf(op));
  return op;
}

BaseObject* SceneBuilder::Instance(BaseObject* linked, bool render_instance, const std::string& name,
                                   BaseObject* parent) {
  // Both settings matter to a cache walk: the link names the object shown, and the flag decides
  // whether the instance is replaced by it at all.
  BaseObject* op = Add(OBJECT_INSTANCE, name, parent);
  op->GetDataInstance()->SetLink(INSTANCE_LINK, linked);
  op->GetDataInstance()->SetBool(INSTANCE_RENDER_INSTANCE, render_instance);
  return op;
}

BaseObject* SceneBuilder::At(BaseObject* op, Real x, Real y, Real z) {
  // Only the offset of the local matrix changes, so axes set earlier survive and the position is
  // relative to the parent.
  LMatrix m = op->GetMl();
  m.off = LVector(x, y, z);
  op->SetMl(m);
  return op;
}

BaseObject* SceneBuilder::Control(BaseObject* op) {
  op->SetBit(BIT_CONTROLOBJECT);
  return op;
}

BaseObject* SceneBuilder::Disabled(BaseObject* op) {
  op->SetDeformMode(false);
  return op;
}

BaseObject* SceneBuilder::Colored(BaseObject* op, LONG mode, const LVector& color) {
  // Starts from default properties, so colour settings made earlier on the object are not merged
  // in.
  ObjectColorProperties co;
  co.mode = mode;
  co.color = color;
  op->SetColorProperties(co);
  return op;
}

BaseObject* SceneBuilder::Points(BaseObject* op, std::initializer_list<LVector> points) {
  // The tag is made with exactly as many entries as the loop writes; four points fill entries 0 to
  // 3.
  VariableTag* tag = op->MakeVariableTag(TAG_POINT, LONG(points.size()));
  auto* out = static_cast<LVector*>(tag->GetDataAddressW());
  for (const LVector& p : points) *out++ = p;
  return op;
}

BaseTag* SceneBuilder::Tag(BaseObject* op, LONG type, const std::string& name) {
  BaseTag* tag = BaseTag::Alloc(type);
  tag->SetName(String(name));
  // Appending keeps tags in call order, which matters where several of one type sit on an object.
  BaseTag* last = op->GetFirstTag();
  while (last && last->GetNext()) last = last->GetNext();
  op->InsertTag(tag, last);
  return tag;
}

SelectionTag* SceneBuilder::Selection(BaseObject* op, LONG type, std::initializer_list<LONG> indices,
                                      const std::string& name) {
  auto* tag = static_cast<SelectionTag*>(Tag(op, type, name));
  // Indices are selected one by one, so {0, 2} leaves 1 unselected.
  for (LONG i : indices) tag->GetBaseSelect()->Select(i);
  return tag;
}

BaseTag* SceneBuilder::Compositing(BaseObject* op, std::initializer_list<LONG> off) {
  BaseTag* tag = Tag(op, TAG_COMPOSITING);
  // Only the listed settings are switched off; the others keep the values of a new tag.
  for (LONG id : off) tag->GetDataInstance()->SetBool(id, false);
  return tag;
}

// Each pair is an element and its flags. The temporary list is freed here once the node's
// container has been given its data.
void SceneBuilder::SetObjectList(BaseList2D* node, LONG id, const std::vector<std::pair<BaseList2D*, LONG>>& entries) {
  InExcludeData* list = InExcludeData::Alloc();
  for (const auto& e : entries) list->InsertObject(e.first, e.second);
  node->GetDataInstance()->SetData(id, GeData(CUSTOMDATATYPE_INEXCLUDE_LIST, *list));
  InExcludeData::Free(list);
}

}  // namespace testing_support

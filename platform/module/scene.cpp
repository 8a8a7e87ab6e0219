// Scene elements: every call goes to the host with the element's handle.
#include "c4d_scene.h"
#include "kept_table.h"

using c4d_module::As;
using c4d_module::FromC;
using c4d_module::Host;
using c4d_module::Node;
using c4d_module::ToC;

// ---- GeListNode, BaseList2D

LONG GeListNode::GetType() const { return Host().node.type(Node(this)); }

// The table answers with an integer; comparing with zero turns any nonzero answer into true.
Bool GeListNode::IsInstanceOf(LONG type) const { return Host().node.is_instance_of(Node(this), type) != 0; }

BaseDocument* GeListNode::GetDocument() const { return As<BaseDocument>(Host().node.document(Node(this))); }

// The type test must come before the downcast, since static_cast checks nothing at run time. Nodes
// of other types give null.
BaseObject* GeListNode::AsObject() { return IsInstanceOf(OBJECT_BASE) ? static_cast<BaseObject*>(this) : nullptr; }

String BaseList2D::GetName() const {
  // The host returns the text and writes its length here; the String is built from both, so the
  // length, not a terminator, decides where the name ends.
  Int64 length = 0;
  const char* text = Host().node.name(Node(this), &length);
  return String(text, length);
}

void BaseList2D::SetName(const String& name) {
  Host().node.set_name(Node(this), name.c_str(), c4d_module::Length(name));
}

// Gives the address of the host's own reference record, viewed as a BaseContainer; no container is
// built here, so the caller has nothing to free.
BaseContainer* BaseList2D::GetDataInstance() { return c4d_module::AsContainer(Host().node.data(Node(this))); }

const BaseContainer* BaseList2D::GetDataInstance() const {
  return c4d_module::AsContainer(Host().node.data(Node(this)));
}

LONG BaseList2D::GetAllBits() const { return Host().node.bits(Node(this)); }

void BaseList2D::SetBit(LONG mask) { Host().node.set_bits(Node(this), mask); }

Int64 BaseList2D::GetUniqueId() const { return Host().node.unique_id(Node(this)); }

BaseList2D* BaseList2D::GetMain() const { return As<BaseList2D>(Host().node.main(Node(this))); }

BaseList2D* ResolveLink(const BaseDocument* doc, Int64 uid) {
  // Uid 0 stands for no link, so it resolves to null without asking the host, as does a missing
  // document.
  if (!doc || uid == 0) return nullptr;
  return As<BaseList2D>(Host().node.resolve_link(Node(doc), uid));
}

// ---- BaseObject

BaseObject* BaseObject::Alloc(LONG type) { return As<BaseObject>(Host().object.alloc(type)); }

void BaseObject::Free(BaseObject*& op) {
  // Null is accepted and skipped. The parameter is a reference, so the caller's pointer is null
  // afterwards, but other copies of it are left dangling.
  if (op) Host().object.free(Node(op));
  op = nullptr;
}

BaseObject* BaseObject::GetUp() const { return As<BaseObject>(Host().object.up(Node(this))); }
BaseObject* BaseObject::GetDown() const { return As<BaseObject>(Host().object.down(Node(this))); }
BaseObject* BaseObject::GetNext() const { return As<BaseObject>(Host().object.next(Node(this))); }

LMatrix BaseObject::GetMl() const { return FromC(Host().object.ml(Node(this))); }

void BaseObject::SetMl(const LMatrix& m) {
  // The table takes the matrix by address, so the converted copy needs a name and must live until
  // the call returns.
  const C4D_Matrix c = ToC(m);
  Host().object.set_ml(Node(this), &c);
}

LMatrix BaseObject::GetMg() const { return FromC(Host().object.mg(Node(this))); }

void BaseObject::SetMg(const LMatrix& m) {
  const C4D_Matrix c = ToC(m);
  Host().object.set_mg(Node(this), &c);
}

Bool BaseObject::GetDeformMode() const { return Host().object.deform_mode(Node(this)) != 0; }

// Normalised to exactly 1 or 0 for the table's integer flag.
void BaseObject::SetDeformMode(Bool enabled) { Host().object.set_deform_mode(Node(this), enabled ? 1 : 0); }

void BaseObject::GetColorProperties(ObjectColorProperties* co) const {
  if (!co) return;
  // Zeroed before the call, so that a field the host leaves alone reads as zero rather than as
  // stack contents.
  C4D_ColorProperties c{};
  Host().object.color(Node(this), &c);
  co->mode = c.mode;
  co->color = FromC(c.color);
}

void BaseObject::SetColorProperties(const ObjectColorProperties& co) {
  // Fields of the C record that are not set below reach the host as zero.
  C4D_ColorProperties c{};
  c.mode = co.mode;
  c.color = ToC(co.color);
  Host().object.set_color(Node(this), &c);
}

BaseObject* BaseObject::GetDeformCache() const { return As<BaseObject>(Host().object.deform_cache(Node(this))); }

// The unnamed argument is ignored; the host is asked with the object alone.
BaseObject* BaseObject::GetCache(void*) const { return As<BaseObject>(Host().object.cache(Node(this))); }

BaseTag* BaseObject::GetFirstTag() const { return As<BaseTag>(Host().object.first_tag(Node(this))); }

BaseTag* BaseObject::GetTag(LONG type, LONG nr) const { return As<BaseTag>(Host().object.tag(Node(this), type, nr)); }

void BaseObject::InsertTag(BaseTag* tag, BaseTag* pred) {
  // Only the tag is checked. A null pred is passed on as null, and its meaning is up to the host.
  if (tag) Host().object.insert_tag(Node(this), Node(tag), Node(pred));
}

VariableTag* BaseObject::MakeVariableTag(LONG type, LONG count, BaseTag* pred) {
  return As<VariableTag>(Host().object.make_variable_tag(Node(this), type, count, Node(pred)));
}

LONG BaseObject::GetTagDataCount(LONG type) const { return Host().object.tag_data_count(Node(this), type); }

// Reads and writes go through the same host call; GetTagDataW differs only in returning a
// non-const pointer. The index nr is not checked on this side.
const void* BaseObject::GetTagDataR(LONG type, LONG nr) const { return Host().object.tag_data(Node(this), type, nr); }

void* BaseObject::GetTagDataW(LONG type, LONG nr) { return Host().object.tag_data(Node(this), type, nr); }

Bool BaseObject::Message(LONG type, void* data) { return Host().object.message(Node(this), type, data) != 0; }

void BaseObject::InsertUnder(BaseObject* parent) {
  // With a null parent nothing happens: the object stays where it is and the caller is not told.
  // InsertUnderLast and InsertAfter treat a null argument the same way.
  if (parent) Host().object.insert_under(Node(this), Node(parent));
}

void BaseObject::InsertUnderLast(BaseObject* parent) {
  if (parent) Host().object.insert_under_last(Node(this), Node(parent));
}

void BaseObject::InsertAfter(BaseObject* pred) {
  if (pred) Host().object.insert_after(Node(this), Node(pred));
}

void BaseObject::Remove() { Host().object.remove(Node(this)); }

// The result must be checked: false means that the host did not accept the new count.
Bool PointObject::ResizePoints(LONG count) { return Host().object.resize_points(Node(this), count) != 0; }

Bool PolygonObject::ResizePolygons(LONG count) { return Host().object.resize_polygons(Node(this), count) != 0; }

Bool PolygonObject::GetNgonEdgesCompact(UCHAR** edges) const {
  if (!edges) return false;
  *edges = nullptr;
  // The output was cleared first, so a caller sees null instead of an old address if the host
  // fails without writing to it.
  return Host().polygon.ngon_edges(Node(this), edges) != 0;
}

BaseSelect* PolygonObject::GetEdgeS() { return c4d_module::AsSelect(Host().polygon.edge_selection(Node(this))); }

// ---- SplineObject

SplineObject* SplineObject::Alloc(LONG count, LONG type) { return As<SplineObject>(Host().spline.alloc(count, type)); }

LONG SplineObject::GetSplineType() const { return Host().spline.type(Node(this)); }

Bool SplineObject::IsClosed() const { return Host().spline.closed(Node(this)) != 0; }

// The points cross without copying, since ToC only casts the pointer. A null array therefore stays
// null, and the array must stay valid during the call.
LVector SplineObject::GetSplinePoint(Real t, LONG segment, const LVector* points) const {
  return FromC(Host().spline.point(Node(this), t, segment, ToC(points)));
}

// ---- tags

BaseTag* BaseTag::Alloc(LONG type) { return As<BaseTag>(Host().tag.alloc(type)); }

void BaseTag::Free(BaseTag*& tag) {
  if (tag) Host().tag.free(Node(tag));
  tag = nullptr;
}

BaseTag* BaseTag::GetNext() const { return As<BaseTag>(Host().tag.next(Node(this))); }
void BaseTag::Remove() { Host().tag.remove(Node(this)); }

// The address belongs to the host's tag. The element type is not known here, so the caller must
// cast it to match the tag's type.
void* VariableTag::GetDataAddressW() { return Host().tag.data(Node(this)); }

BaseSelect* SelectionTag::GetBaseSelect() { return c4d_module::AsSelect(Host().tag.selection(Node(this))); }

// ---- BaseDocument

BaseDocument* BaseDocument::Alloc() { return As<BaseDocument>(Host().document.alloc()); }

void BaseDocument::Free(BaseDocument*& doc) {
  // Same contract as BaseObject::Free: null is skipped, and the caller's variable ends up null.
  if (doc) Host().document.free(Node(doc));
  doc = nullptr;
}

BaseObject* BaseDocument::GetFirstObject() const { return As<BaseObject>(Host().document.first_object(Node(this))); }

void BaseDocument::InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred) {
  // Only op is required; parent and pred may be null and are passed on as they are.
  if (op) Host().document.insert_object(Node(this), Node(op), Node(parent), Node(pred));
}

BaseTime BaseDocument::GetTime() const { return FromC(Host().document.time(Node(this))); }

LONG BaseDocument::GetFps() const { return Host().document.fps(Node(this)); }

BaseSceneHook* BaseDocument::FindSceneHook(LONG id) const {
  return As<BaseSceneHook>(Host().document.find_scene_hook(Node(this), id));
}

// ---- selections and node arrays

BaseSelect::BaseSelect() {
  // Allocation can fail. handle_ is then null, and the methods below answer false or 0 instead of
  // calling the host.
  C4D_SelectRef* made = Host().selection.alloc();
  // The host made its own reference record; this object keeps the handle,
  // and the record goes with the selection.
  handle_ = made ? made->select : nullptr;
}

BaseSelect::~BaseSelect() {
  // Freeing by handle also releases the host's reference record, which this object did not keep.
  if (handle_) Host().selection.free(handle_);
}

// Unlike the constructor, this returns the host's own record itself. Such a selection must be
// released with Free, not with delete.
BaseSelect* BaseSelect::Alloc() { return c4d_module::AsSelect(Host().selection.alloc()); }

void BaseSelect::Free(BaseSelect*& select) {
  // The destructor is not run here, as the record is the host's; running it as well would free the
  // same handle twice.
  if (select && select->handle_) Host().selection.free(select->handle_);
  select = nullptr;
}

// The handle test comes first, so an empty object counts as having nothing selected.
Bool BaseSelect::IsSelected(LONG index) const { return handle_ && Host().selection.is_selected(handle_, index) != 0; }

Bool BaseSelect::Select(LONG index) { return handle_ && Host().selection.select(handle_, index) != 0; }

void BaseSelect::DeselectAll() {
  if (handle_) Host().selection.deselect_all(handle_);
}

LONG BaseSelect::GetCount() const { return handle_ ? Host().selection.count(handle_) : 0; }

namespace {

// An AtomArray is the host's handle under an interface type, so unlike BaseSelect it has no member
// to test, and the methods below pass it on unchecked.
C4D_AtomArray* Array(const AtomArray* a) { return reinterpret_cast<C4D_AtomArray*>(const_cast<AtomArray*>(a)); }

}  // namespace

AtomArray* AtomArray::Alloc() { return reinterpret_cast<AtomArray*>(Host().selection.array_alloc()); }

void AtomArray::Free(AtomArray*& array) {
  if (array) Host().selection.array_free(Array(array));
  array = nullptr;
}

LONG AtomArray::GetCount() const { return Host().selection.array_count(Array(this)); }

// The index is passed on as given. The cast to GeListNode changes no address, so the result is the
// node's own handle.
GeListNode* AtomArray::GetIndex(LONG i) const { return As<GeListNode>(Host().selection.array_index(Array(this), i)); }

Bool AtomArray::Append(GeListNode* node) { return Host().selection.array_append(Array(this), Node(node)) != 0; }

// The host's table: each entry unwraps the handles it is given, calls the
// host's own objects and wraps what it answers. No entry throws: where the
// host's containers could run out of memory, the entry answers failure.
#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "host_atomarray.h"
#include "host_basecontainer.h"
#include "host_basedocument.h"
#include "host_baseobject.h"
#include "host_baseselect.h"
#include "host_basetag.h"
#include "host_customdata.h"
#include "host_description.h"
#include "host_dialog.h"
#include "host_handles.h"
#include "host_library.h"
#include "host_memory.h"
#include "host_noise.h"
#include "host_polygon.h"
#include "host_records.h"
#include "host_registry.h"
#include "host_splinehelp.h"
#include "host_table.h"
#include "host_videopost.h"
#include "scene_allocation.h"

namespace host {
namespace {

// ---- plain records and handles

// Vectors of the caller's arrays cross as they are.
const LVector* Points(const C4D_Vector* p) { return reinterpret_cast<const LVector*>(p); }
// The text is taken by length and needs no terminator. Null text and a zero or negative length all
// give an empty string.
std::string Text(const char* text, int64_t length) {
  return text && length > 0 ? std::string(text, size_t(length)) : std::string();
}

template <typename T>
T* As(const C4D_Node* n) {
  // The cast is checked, so an element of another kind gives null, which the callers below turn
  // into their neutral answer.
  return dynamic_cast<T*>(Element(n));
}
// The kinds that most calls ask for, by the elements' own answer.
BaseList2D* List(const C4D_Node* n) { return n ? Element(n)->AsList() : nullptr; }
// Null goes in and comes out as null. Optional arguments such as a parent or predecessor rely on
// this.
BaseObject* Object(const C4D_Node* n) { return n ? Element(n)->AsObject() : nullptr; }
BaseTag* Tag(const C4D_Node* n) { return n ? Element(n)->AsTag() : nullptr; }
BaseDocument* Document(const C4D_Node* n) { return As<BaseDocument>(n); }
// A custom value's handle is of the kind its entry names (a gradient entry
// is handed a gradient): that is the caller's promise, as for every other
// handle, so the value is not checked again, not even on the per-ray calls.
template <typename T>
T* Custom(const C4D_CustomData* d) {
  return static_cast<T*>(CustomOf(d));
}
BaseContainer* Container(const C4D_Container* c) { return BaseContainer::Of(c); }
BaseSelect* Select(const C4D_Select* s) { return BaseSelect::Of(s); }
// Passes null through, so a failed allocation or a missing selection reaches the caller as null.
C4D_SelectRef* Ref(BaseSelect* s) { return s ? s->Ref() : nullptr; }

// Runs `make` where the host's own containers may throw, answering `failed`
// when they do.
template <typename R, typename F>
R Guarded(R failed, F make) {
  // An exception must not cross into the plug-in through a C function pointer. Catching
  // std::exception covers std::bad_alloc and the length errors of the standard containers. The
  // type of `failed` fixes the result type, so what `make` returns has to convert to it.
  try {
    return make();
  } catch (const std::exception&) {
    return failed;
  }
}

// ---- memory (any thread)

void* MemAlloc(int64_t size, int32_t clear, int32_t line, const char* file) {
  return Alloc(size, clear != 0, line, file);
}
// A null `p` acts as a fresh allocation. Bytes gained by growing are not zeroed, whatever `clear`
// the block was first made with, and on a null answer the caller still owns the old block.
void* MemRealloc(void* p, int64_t size, int32_t line, const char* file) { return Realloc(p, size, line, file); }
// Takes blocks made by the entries above and those the host hands over, such as the edge marks
// from PolyNgonEdges. Null does nothing.
void MemFree(void* p) { Free(p); }
void MemFailedCheck(const char* file, int32_t line) { ReportFailedCheck(file, line); }

// ---- console

void ConsolePrint(const char* text, int64_t length) {
  // Guarded needs a value to return, so entries without a result pass a dummy 0. If building the
  // text runs out of memory, nothing is printed and the caller is not told.
  Guarded(0, [&] {
    Print(Text(text, length));
    return 0;
  });
}
int32_t ConsoleOpenUrl(const char* text, int64_t length) {
  return Guarded(0, [&] {
    OpenUrl(Text(text, length));
    // The 1 says that the call came back without an exception, not that a page was shown.
    return 1;
  });
}
void ConsoleCallCommand(int32_t id, int32_t sub_id) { CallCommand(id, sub_id); }

// ---- resources and strings

const C4D_Resources* ResourcesLoad(const char* folder, int64_t length) {
  // The result type is spelled out because a bare nullptr would make R the type of nullptr itself,
  // which a pointer cannot convert to.
  return Guarded<const C4D_Resources*>(nullptr, [&]() -> const C4D_Resources* {
    std::string error;
    // The folder is the plug-in's own; its resources are looked for one level down, so
    // "tools/demo" loads from "tools/demo/res".
    const PluginResources* loaded = LoadPluginResources(Text(folder, length) + "/res", &error);
    if (!loaded) Print("Resources not loaded: " + error);
    // The handle is the address of the loaded resources under an opaque type. ResourcesString
    // casts it back, so no other pointer may be passed there.
    return reinterpret_cast<const C4D_Resources*>(loaded);
  });
}
int32_t ResourcesString(const C4D_Resources* resources, int32_t id, const char** text, int64_t* length) {
  const auto* loaded = reinterpret_cast<const PluginResources*>(resources);
  if (!loaded) return 0;
  // A missing id answers 0 and leaves `text` and `length` as the caller set them. On success they
  // describe the string held by the resources, which is borrowed and must not be freed.
  auto it = loaded->strings.find(id);
  if (it == loaded->strings.end()) return 0;
  *text = it->second.c_str();
  *length = int64_t(it->second.str().size());
  return 1;
}
int64_t ResourcesRealToString(double value, int32_t before, int32_t after, int32_t exponent, int32_t fill, char* out,
                              int64_t capacity) {
  return Guarded<int64_t>(0, [&] {
    const std::string text = RealToString(value, before, after, exponent != 0, UWORD(fill)).str();
    // Copies at most `capacity` bytes and adds no terminator. The full length is returned either
    // way: "12.5" with a capacity of 2 writes "12" and answers 4. A caller can pass a null `out`
    // first to learn the size it needs.
    if (out && capacity > 0) text.copy(out, std::min(size_t(capacity), text.size()));
    return int64_t(text.size());
  });
}

// ---- registration

int32_t RegistryVideoPost(const C4D_VideoPostRegistration* r) {
  if (!r) return 0;
  // Copying the texts may throw, so the whole record is built inside the guard. A refused
  // registration and a lack of memory both answer 0.
  return Guarded(0, [&] {
    // Value-initialised, so the fields that belong to the other kind of plug-in stay at their
    // defaults.
    PluginRecord record{};
    record.kind = PluginKind::kVideoPost;
    record.id = r->id;
    record.name = Text(r->name, r->name_length);
    record.info = r->info;
    // The allocator is the plug-in's, registered as the C function it is.
    record.alloc = reinterpret_cast<DataAllocator*>(r->alloc);
    record.description = Text(r->description, r->description_length);
    record.disklevel = r->disklevel;
    record.priority = r->priority;
    record.reserved = r->reserved;
    record.plugin_folder = Text(r->plugin_folder, r->plugin_folder_length);
    return RegisterVideoPost(record) ? 1 : 0;
  });
}
int32_t RegistryCommand(const C4D_CommandRegistration* r) {
  if (!r) return 0;
  return Guarded(0, [&] {
    PluginRecord record{};
    record.kind = PluginKind::kCommand;
    record.id = r->id;
    record.name = Text(r->name, r->name_length);
    record.info = r->info;
    record.icon = r->icon;
    record.help = Text(r->help, r->help_length);
    // The pointer is taken for a CommandData as it stands, with no check. The plug-in has to
    // register an object of exactly that layout.
    record.command = reinterpret_cast<CommandData*>(r->command);
    record.plugin_folder = Text(r->plugin_folder, r->plugin_folder_length);
    return RegisterCommand(record) ? 1 : 0;
  });
}

// ---- containers and their data

C4D_Container* ContainerAlloc(int32_t id) {
  // The probe lets injected faults and the byte budget refuse a container, although the object
  // itself comes from the standard allocator.
  if (!scene_internal::AllocationGranted()) return nullptr;
  BaseContainer* c = new (std::nothrow) BaseContainer(id);
  return c ? c->Handle() : nullptr;
}
// Pairs with the `new` in ContainerAlloc. The container behind NodeData is reached through its
// element, so it is not for this call.
void ContainerFree(C4D_Container* c) { delete Container(c); }
const C4D_Data* ContainerGet(const C4D_Container* c, int32_t id) {
  const GeData* d = Container(c)->GetDataPointer(id);
  // Hands out the address of the stored record and not a copy. Null means no value was found under
  // this id.
  return d ? &d->Raw() : nullptr;
}
int32_t ContainerSet(C4D_Container* c, int32_t id, const C4D_Data* value) {
  // Tested before the guard because the value is dereferenced below; a null pointer is not an
  // exception that Guarded could catch.
  if (!value) return 0;
  return Guarded(0, [&] { return Container(c)->SetRecord(id, *value) ? 1 : 0; });
}
int32_t ContainerRemove(C4D_Container* c, int32_t id) { return Container(c)->RemoveData(id) ? 1 : 0; }
void ContainerFlush(C4D_Container* c) { Container(c)->FlushAll(); }

// The source is checked before it is dereferenced, so copying from null answers 0 and leaves `to`
// alone.
int32_t DataCopy(C4D_Data* to, const C4D_Data* from) { return from && GeData::CopyRecord(to, *from) ? 1 : 0; }
void DataClear(C4D_Data* data) {
  if (data) GeData::ClearRecord(data);
}
int32_t DataSetString(C4D_Data* to, const char* text, int64_t length) {
  return GeData::SetText(to, text, length) ? 1 : 0;
}
int32_t DataSetCustom(C4D_Data* to, int32_t type, const C4D_CustomData* value) {
  return GeData::SetCustom(to, type, CustomOf(value)) ? 1 : 0;
}
int32_t DataSetDefault(C4D_Data* to, int32_t type) { return GeData::SetDefault(to, type) ? 1 : 0; }

// ---- descriptions

int32_t DescriptionLoad(C4D_Description* d, int32_t type) {
  return Guarded(0, [&] { return Description::Of(d)->LoadDescription(type) ? 1 : 0; });
}
C4D_ContainerRef* DescriptionParameter(C4D_Description* d, const C4D_DescID* id) {
  // The id record is read in place as a DescID, so both types must keep the same layout. The null
  // second argument has to stay matched to GetParameterI's own signature.
  BaseContainer* settings = Description::Of(d)->GetParameterI(*reinterpret_cast<const DescID*>(id), nullptr);
  return settings ? settings->Ref() : nullptr;
}

// ---- scene elements

int32_t NodeType(const C4D_Node* n) { return Element(n)->GetType(); }
int32_t NodeIsInstanceOf(const C4D_Node* n, int32_t type) { return Element(n)->IsInstanceOf(type) ? 1 : 0; }
C4D_Node* NodeDocument(const C4D_Node* n) { return Handle(Element(n)->GetDocument()); }
const char* NodeName(const C4D_Node* n, int64_t* length) {
  const BaseList2D* l = List(n);
  // The length may be left out by passing null. It counts bytes, not characters.
  if (length) *length = l ? int64_t(l->GetName().str().size()) : 0;
  // An element without a name gives an empty string and not null, so the result can be read
  // untested. Otherwise the text is the element's own and is good until the name changes.
  return l ? l->GetName().c_str() : "";
}
void NodeSetName(C4D_Node* n, const char* text, int64_t length) {
  if (BaseList2D* l = List(n)) {
    // If memory runs out while the text is copied, the exception ends here and the caller gets no
    // sign of it.
    Guarded(0, [&] {
      l->SetName(String(text, length));
      return 0;
    });
  }
}
C4D_ContainerRef* NodeData(C4D_Node* n) {
  BaseList2D* l = List(n);
  // Answers the element's own settings, so what the caller sets there applies to the element
  // directly.
  return l ? l->GetDataInstance()->Ref() : nullptr;
}
int32_t NodeBits(const C4D_Node* n) {
  const BaseList2D* l = List(n);
  return l ? l->GetAllBits() : 0;
}
void NodeSetBits(C4D_Node* n, int32_t mask) {
  if (BaseList2D* l = List(n)) l->SetBit(mask);
}
int64_t NodeUniqueId(const C4D_Node* n) {
  const BaseList2D* l = List(n);
  // 0 stands for an element that is no list element.
  return l ? l->GetUniqueId() : 0;
}
C4D_Node* NodeMain(const C4D_Node* n) {
  const BaseList2D* l = List(n);
  return l ? Handle(l->GetMain()) : nullptr;
}
C4D_Node* NodeResolveLink(const C4D_Node* doc, int64_t uid) { return Handle(ResolveLink(Document(doc), uid)); }

// ---- objects

C4D_Node* ObjAlloc(int32_t type) { return Handle(BaseObject::Alloc(type)); }
void ObjFree(C4D_Node* op) {
  // The handle came by value, so the caller's copy is not cleared and must not be used after this.
  // The same holds for the other Free entries.
  BaseObject* o = Object(op);
  BaseObject::Free(o);
}
// From here on the object entries call through Object(op) without a test, so `op` must be the
// handle of a live object. ObjResizePoints and ObjResizePolygons are the ones that check the kind.
C4D_Node* ObjUp(const C4D_Node* op) { return Handle(Object(op)->GetUp()); }
C4D_Node* ObjDown(const C4D_Node* op) { return Handle(Object(op)->GetDown()); }
C4D_Node* ObjNext(const C4D_Node* op) { return Handle(Object(op)->GetNext()); }
C4D_Matrix ObjMl(const C4D_Node* op) { return ToRecord(Object(op)->GetMl()); }
// Matrices and colours are converted field by field through the record helpers, unlike the point
// arrays, which are read in place. `m` must not be null.
void ObjSetMl(C4D_Node* op, const C4D_Matrix* m) { Object(op)->SetMl(FromRecord(*m)); }
C4D_Matrix ObjMg(const C4D_Node* op) { return ToRecord(Object(op)->GetMg()); }
void ObjSetMg(C4D_Node* op, const C4D_Matrix* m) { Object(op)->SetMg(FromRecord(*m)); }
int32_t ObjDeformMode(const C4D_Node* op) { return Object(op)->GetDeformMode() ? 1 : 0; }
void ObjSetDeformMode(C4D_Node* op, int32_t enabled) { Object(op)->SetDeformMode(enabled != 0); }
void ObjColor(const C4D_Node* op, C4D_ColorProperties* out) {
  // The host's structure is filled first and then copied into the caller's record, so the two
  // layouts may differ.
  ObjectColorProperties props;
  Object(op)->GetColorProperties(&props);
  out->mode = props.mode;
  out->color = ToRecord(props.color);
}
void ObjSetColor(C4D_Node* op, const C4D_ColorProperties* color) {
  ObjectColorProperties props;
  props.mode = color->mode;
  props.color = FromRecord(color->color);
  Object(op)->SetColorProperties(props);
}
C4D_Node* ObjDeformCache(const C4D_Node* op) { return Handle(Object(op)->GetDeformCache()); }
C4D_Node* ObjCache(const C4D_Node* op) { return Handle(Object(op)->GetCache()); }
C4D_Node* ObjFirstTag(const C4D_Node* op) { return Handle(Object(op)->GetFirstTag()); }
C4D_Node* ObjTag(const C4D_Node* op, int32_t type, int32_t nr) { return Handle(Object(op)->GetTag(type, nr)); }
// A `pred` that is null or no tag arrives as null. `op` itself must be an object.
void ObjInsertTag(C4D_Node* op, C4D_Node* tag, C4D_Node* pred) { Object(op)->InsertTag(Tag(tag), Tag(pred)); }
C4D_Node* ObjMakeVariableTag(C4D_Node* op, int32_t type, int32_t count, C4D_Node* pred) {
  return Handle(Object(op)->MakeVariableTag(type, count, Tag(pred)));
}
int32_t ObjTagDataCount(const C4D_Node* op, int32_t type) { return Object(op)->GetTagDataCount(type); }
void* ObjTagData(const C4D_Node* op, int32_t type, int32_t nr) {
  return const_cast<void*>(Object(op)->GetTagDataR(type, nr));
}
int32_t ObjMessage(C4D_Node* op, int32_t type, void* data) { return Object(op)->Message(type, data) ? 1 : 0; }
void ObjInsertUnder(C4D_Node* op, C4D_Node* parent) { Object(op)->InsertUnder(Object(parent)); }
void ObjInsertUnderLast(C4D_Node* op, C4D_Node* parent) { Object(op)->InsertUnderLast(Object(parent)); }
void ObjInsertAfter(C4D_Node* op, C4D_Node* pred) { Object(op)->InsertAfter(Object(pred)); }
void ObjRemove(C4D_Node* op) { Object(op)->Remove(); }
int32_t ObjResizePoints(C4D_Node* op, int32_t count) {
  // A checked cast, since an object may have no points at all. Such a handle answers 0, just as a
  // failed resize does.
  PointObject* p = As<PointObject>(op);
  return p && p->ResizePoints(count) ? 1 : 0;
}
int32_t ObjResizePolygons(C4D_Node* op, int32_t count) {
  // Having points is not enough here: a spline passes the entry above but answers 0 in this one.
  PolygonObject* p = As<PolygonObject>(op);
  return p && p->ResizePolygons(count) ? 1 : 0;
}

// ---- tags

C4D_Node* TagAlloc(int32_t type) { return Handle(BaseTag::Alloc(type)); }
void TagFree(C4D_Node* tag) {
  BaseTag* t = Tag(tag);
  BaseTag::Free(t);
}
C4D_Node* TagNext(const C4D_Node* tag) { return Handle(Tag(tag)->GetNext()); }
void TagRemove(C4D_Node* tag) { Tag(tag)->Remove(); }
void* TagData(const C4D_Node* tag) {
  // Tags without an array of data, and handles that are no tag, answer null. The address is
  // writable, and a change goes straight into the tag.
  VariableTag* v = As<VariableTag>(tag);
  return v ? v->GetDataAddressW() : nullptr;
}
C4D_SelectRef* TagSelection(C4D_Node* tag) {
  // The selection stays part of the tag. It is reached by reference, so it must not go to SelFree.
  SelectionTag* s = As<SelectionTag>(tag);
  return s ? Ref(s->GetBaseSelect()) : nullptr;
}

// ---- documents

C4D_Node* DocAlloc() { return Handle(BaseDocument::Alloc()); }
void DocFree(C4D_Node* doc) {
  BaseDocument* d = Document(doc);
  BaseDocument::Free(d);
}
C4D_Node* DocFirstObject(const C4D_Node* doc) { return Handle(Document(doc)->GetFirstObject()); }
void DocInsertObject(C4D_Node* doc, C4D_Node* op, C4D_Node* parent, C4D_Node* pred) {
  // Object turns a missing parent or predecessor into null before the call; the document itself
  // must be valid, as it is dereferenced.
  Document(doc)->InsertObject(Object(op), Object(parent), Object(pred));
}
C4D_Time DocTime(const C4D_Node* doc) { return ToRecord(Document(doc)->GetTime()); }
int32_t DocFps(const C4D_Node* doc) { return Document(doc)->GetFps(); }
C4D_Node* DocFindSceneHook(const C4D_Node* doc, int32_t id) { return Handle(Document(doc)->FindSceneHook(id)); }

// ---- selections and node arrays

C4D_SelectRef* SelAlloc() { return Ref(BaseSelect::Alloc()); }
void SelFree(C4D_Select* s) {
  BaseSelect* b = Select(s);
  BaseSelect::Free(b);
}
int32_t SelIsSelected(const C4D_Select* s, int32_t index) { return Select(s)->IsSelected(index) ? 1 : 0; }
int32_t SelSelect(C4D_Select* s, int32_t index) {
  // Selecting may need memory, so it is guarded; 0 then means the index was not selected. The
  // queries beside it run without a guard.
  return Guarded(0, [&] { return Select(s)->Select(index) ? 1 : 0; });
}
void SelDeselectAll(C4D_Select* s) { Select(s)->DeselectAll(); }
int32_t SelCount(const C4D_Select* s) { return Select(s)->GetCount(); }

// One helper serves the const and the plain entries, hence the const_cast. The handle is the
// array's own address, so no lookup is involved.
AtomArray* Array(const C4D_AtomArray* a) { return reinterpret_cast<AtomArray*>(const_cast<C4D_AtomArray*>(a)); }
C4D_AtomArray* ArrayAlloc() { return reinterpret_cast<C4D_AtomArray*>(AtomArray::Alloc()); }
void ArrayFree(C4D_AtomArray* a) {
  AtomArray* array = Array(a);
  AtomArray::Free(array);
}
int32_t ArrayCount(const C4D_AtomArray* a) { return Array(a)->GetCount(); }
C4D_Node* ArrayIndex(const C4D_AtomArray* a, int32_t i) { return Handle(Array(a)->GetIndex(i)); }
// The element goes in without a check of its kind, so objects, tags and other elements can share
// one array.
int32_t ArrayAppend(C4D_AtomArray* a, C4D_Node* node) { return Array(a)->Append(Element(node)) ? 1 : 0; }

// ---- polygons and neighbours

int32_t PolyNgonEdges(const C4D_Node* mesh, uint8_t** edges) {
  const PolygonObject* p = As<PolygonObject>(mesh);
  // `edges` is cleared here too, so that a handle that is no mesh leaves null behind as the mesh's
  // own failures do. `edges` itself must not be null on this path.
  if (!p) {
    *edges = nullptr;
    return 0;
  }
  // On success the caller owns a block with one byte per polygon and gives it back through
  // MemFree.
  return p->GetNgonEdgesCompact(edges) ? 1 : 0;
}
C4D_SelectRef* PolyEdgeSelection(C4D_Node* mesh) {
  PolygonObject* p = As<PolygonObject>(mesh);
  return p ? Ref(p->GetEdgeS()) : nullptr;
}
Neighbor* NeighborOf(C4D_Neighbor* n) { return reinterpret_cast<Neighbor*>(n); }
C4D_Neighbor* NeighborAlloc() { return reinterpret_cast<C4D_Neighbor*>(Neighbor::Alloc()); }
void NeighborFree(C4D_Neighbor* n) {
  // Neighbor::Free takes its pointer by reference and sets it to null, so it needs a named
  // variable. What gets cleared is this local, not the plug-in's handle.
  Neighbor* neighbor = NeighborOf(n);
  Neighbor::Free(neighbor);
}
int32_t NeighborInit(C4D_Neighbor* n, int32_t point_count, const C4D_Polygon* polygons, int32_t polygon_count,
                     const C4D_Select* selection) {
  return Guarded(0, [&] {
    // The polygons are read in place as CPolygon, without a copy, so both types must have the same
    // layout. They are needed during the call alone. A null selection means that all polygons take
    // part.
    return NeighborOf(n)->Init(point_count, reinterpret_cast<const CPolygon*>(polygons), polygon_count,
                               selection ? Select(selection) : nullptr)
               ? 1
               : 0;
  });
}
C4D_PolyInfo* NeighborInfo(C4D_Neighbor* n, int32_t poly) {
  // Points into the table built by NeighborInit, so it is good until the next Init or Free. An
  // index out of range, or a table that was not built, gives null.
  return reinterpret_cast<C4D_PolyInfo*>(NeighborOf(n)->GetPolyInfo(poly));
}
SelectionChanger* ChangerOf(C4D_SelectionChanger* c) { return reinterpret_cast<SelectionChanger*>(c); }
C4D_SelectionChanger* ChangerAlloc() { return reinterpret_cast<C4D_SelectionChanger*>(SelectionChanger::Alloc()); }
void ChangerFree(C4D_SelectionChanger* c) {
  SelectionChanger* changer = ChangerOf(c);
  SelectionChanger::Free(changer);
}
int32_t ChangerInit(C4D_SelectionChanger* c, C4D_Node* tag, C4D_Node* op) {
  // A tag that is null or of another kind arrives as null or fails the type test, and either way
  // the changer is left with no edges selected.
  return Guarded(0, [&] { return ChangerOf(c)->InitFromTag(Tag(tag), Object(op)) ? 1 : 0; });
}
C4D_SelectRef* ChangerEdges(C4D_SelectionChanger* c) { return Ref(ChangerOf(c)->GetEdgeS()); }

// ---- splines and spline helpers

C4D_Node* SplineAlloc(int32_t count, int32_t type) { return Handle(SplineObject::Alloc(count, type)); }
int32_t SplineType(const C4D_Node* s) {
  const SplineObject* spline = As<SplineObject>(s);
  // A handle that is no spline is reported as linear, which agrees with how the length helpers
  // treat line objects.
  return spline ? spline->GetSplineType() : SPLINETYPE_LINEAR;
}
int32_t SplineClosed(const C4D_Node* s) {
  const SplineObject* spline = As<SplineObject>(s);
  return spline && spline->IsClosed() ? 1 : 0;
}
C4D_Vector SplinePoint(const C4D_Node* s, double t, int32_t segment, const C4D_Vector* points) {
  const SplineObject* spline = As<SplineObject>(s);
  // A wrong handle, a bad segment and a lack of memory all give the zero vector, so the answer
  // alone does not show whether the point is real. Null `points` means the spline's own.
  return spline ? Guarded(C4D_Vector{0.0, 0.0, 0.0},
                          [&] { return ToRecord(spline->GetSplinePoint(t, segment, Points(points))); })
                : C4D_Vector{0.0, 0.0, 0.0};
}
SplineHelp* HelpOf(const C4D_SplineHelp* h) { return reinterpret_cast<SplineHelp*>(const_cast<C4D_SplineHelp*>(h)); }
C4D_SplineHelp* HelpAlloc() { return reinterpret_cast<C4D_SplineHelp*>(SplineHelp::Alloc()); }
void HelpFree(C4D_SplineHelp* h) {
  SplineHelp* help = HelpOf(h);
  SplineHelp::Free(help);
}
int32_t HelpInit(C4D_SplineHelp* h, C4D_Node* op, const C4D_Vector* up, C4D_Node* rail, int32_t rail_target,
                 int32_t deformed, int32_t force_update, int32_t global_space) {
  return Guarded(0, [&] {
    // A missing `up` becomes a default vector. Object turns a null `op` into null, which
    // InitSpline refuses.
    return HelpOf(h)->InitSpline(Object(op), up ? FromRecord(*up) : LVector(), Object(rail), rail_target != 0,
                                 deformed != 0, force_update != 0, global_space != 0)
               ? 1
               : 0;
  });
}
int32_t HelpSegmentCount(const C4D_SplineHelp* h) { return HelpOf(h)->GetSegmentCount(); }
// Segments are numbered from 0 to HelpSegmentCount - 1; other numbers give 0.0, and so does every
// number before a successful HelpInit.
double HelpSegmentLength(const C4D_SplineHelp* h, int32_t segment) { return HelpOf(h)->GetSegmentLength(segment); }
SplineLengthData* LengthOf(const C4D_SplineLength* l) {
  return reinterpret_cast<SplineLengthData*>(const_cast<C4D_SplineLength*>(l));
}
C4D_SplineLength* LengthAlloc() { return reinterpret_cast<C4D_SplineLength*>(SplineLengthData::Alloc()); }
void LengthFree(C4D_SplineLength* l) {
  SplineLengthData* data = LengthOf(l);
  SplineLengthData::Free(data);
}
int32_t LengthInit(C4D_SplineLength* l, const C4D_Node* spline, int32_t segment, const C4D_Vector* points) {
  // A handle that is no spline becomes null, and Init then answers false after clearing the old
  // table. The caller's points are read during this call and not kept.
  return Guarded(0, [&] { return LengthOf(l)->Init(As<SplineObject>(spline), segment, Points(points)) ? 1 : 0; });
}
double LengthLength(const C4D_SplineLength* l) { return LengthOf(l)->GetLength(); }
// Maps a fraction of the length to the parameter SplinePoint takes: steps of equal `u` give points
// at about equal distances. Without a measured length, `u` comes back clamped to 0..1.
double LengthUniformToNatural(const C4D_SplineLength* l, double u) { return LengthOf(l)->UniformToNatural(u); }

// ---- custom data

void CustomFree(C4D_CustomData* d) { delete CustomOf(d); }
// Gradients, spline data and lists have separate Alloc entries but share CustomFree, which deletes
// them through their common base.
C4D_CustomData* GradientAlloc() { return Handle(Gradient::Alloc()); }
int32_t GradientInsertKnot(C4D_CustomData* g, const C4D_GradientKnot* knot) {
  // The knot is copied field by field, so a field added to the record needs a line here and one in
  // GradientKnotAt.
  GradientKnot k;
  k.col = FromRecord(knot->col);
  k.brightness = knot->brightness;
  k.pos = knot->pos;
  k.bias = knot->bias;
  k.index = knot->index;
  return Custom<Gradient>(g)->InsertKnot(k);
}
int32_t GradientKnotCount(const C4D_CustomData* g) { return Custom<Gradient>(g)->GetKnotCount(); }
int32_t GradientKnotAt(const C4D_CustomData* g, int32_t i, C4D_GradientKnot* out) {
  const Gradient* gradient = Custom<Gradient>(g);
  // Out of range answers 0 before `out` is touched. With 3 knots, i may be 0, 1 or 2.
  if (i < 0 || i >= gradient->GetKnotCount()) return 0;
  const GradientKnot k = gradient->GetKnot(i);
  *out = C4D_GradientKnot{};
  out->col = ToRecord(k.col);
  out->brightness = k.brightness;
  out->pos = k.pos;
  out->bias = k.bias;
  out->index = k.index;
  return 1;
}
int32_t GradientInitRender(C4D_CustomData* g, const C4D_InitRender*) {
  return Custom<Gradient>(g)->InitRender() ? 1 : 0;
}
C4D_Vector GradientEval(const C4D_CustomData* g, double pos) {
  return ToRecord(Custom<Gradient>(g)->CalcGradientPixel(pos));
}
C4D_CustomData* SplineDataAlloc() { return Handle(SplineData::Alloc()); }
int32_t SplineDataMakeLinear(C4D_CustomData* s, int32_t count) {
  return Custom<SplineData>(s)->MakeLinearSpline(count) ? 1 : 0;
}
void SplineDataSetRound(C4D_CustomData* s, double round) { Custom<SplineData>(s)->SetRound(round); }
double SplineDataRound(const C4D_CustomData* s) { return Custom<SplineData>(s)->GetRound(); }
int32_t SplineDataKnotCount(const C4D_CustomData* s) { return Custom<SplineData>(s)->GetKnotCount(); }
C4D_SplineKnot* SplineDataKnot(C4D_CustomData* s, int32_t i) {
  // Unlike GradientKnotAt, this passes on a pointer to the knot and not a copy, so the caller can
  // change it in place.
  return reinterpret_cast<C4D_SplineKnot*>(Custom<SplineData>(s)->GetKnot(i));
}
C4D_Vector SplineDataPoint(const C4D_CustomData* s, double u) { return ToRecord(Custom<SplineData>(s)->GetPoint(u)); }
C4D_CustomData* ListAlloc() { return Handle(InExcludeData::Alloc()); }
int32_t ListInsert(C4D_CustomData* l, const C4D_Node* element, int32_t flags) {
  // An element that is no list element arrives as null. The list may have to grow, hence the
  // guard.
  return Guarded(0, [&] { return Custom<InExcludeData>(l)->InsertObject(List(element), flags) ? 1 : 0; });
}
int32_t ListCount(const C4D_CustomData* l) { return Custom<InExcludeData>(l)->GetObjectCount(); }
int32_t ListFlags(const C4D_CustomData* l, int32_t i) { return Custom<InExcludeData>(l)->GetFlags(i); }
C4D_Node* ListObject(const C4D_CustomData* l, const C4D_Node* doc, int32_t i) {
  // The document is passed along because an entry is resolved within it; a handle that is no
  // document arrives as null.
  return Handle(Custom<InExcludeData>(l)->ObjectFromIndex(Document(doc), i));
}

// ---- noise

int32_t NoiseTable(int32_t seed, uint8_t table[2 * C4D_NOISE_PERIOD]) { return NoisePermutation(seed, table) ? 1 : 0; }
int32_t NoiseOctaveTable(int32_t count, double lacunarity, double gain, C4D_NoiseOctave* out) {
  // `out` must have room for `count` records. On 0 its content is not to be used, as some octaves
  // may have been written before the failure.
  return NoiseOctaves(count, lacunarity, gain, out) ? 1 : 0;
}

// ---- libraries

const C4D_LibraryHeader* LibraryFind(int32_t id, int32_t min_size) { return FindLibrary(id, min_size); }

// ---- dialogs and the HTML viewer

C4D_Dialog* DialogAlloc(C4D_LayoutHook create_layout, void* user) {
  GeDialog* d = new (std::nothrow) GeDialog(create_layout, user);
  // Null means the dialog could not be allocated. `user` goes to the dialog together with the
  // layout hook, so it has to stay valid as long as the hook can run.
  return d ? d->Handle() : nullptr;
}
void DialogFree(C4D_Dialog* d) { delete GeDialog::Of(d); }
int32_t DialogOpen(C4D_Dialog* d, int32_t type, int32_t plugin_id, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t sub_id) {
  // An exception while opening answers 0, the same as a dialog that did not open.
  return Guarded(0, [&] { return GeDialog::Of(d)->Open(type, plugin_id, x, y, width, height, sub_id) ? 1 : 0; });
}
void DialogSetTitle(C4D_Dialog* d, const char* text, int64_t length) {
  Guarded(0, [&] {
    GeDialog::Of(d)->SetTitle(String(text, length));
    return 0;
  });
}
C4D_Gadget* DialogAddCustomGui(C4D_Dialog* d, int32_t id, int32_t gui_id, const char* name, int64_t name_length,
                               int32_t flags, int32_t min_width, int32_t min_height, const C4D_Container*) {
  // As in ResourcesLoad, the pointer type is named so that nullptr can be the failure value.
  return Guarded<C4D_Gadget*>(nullptr, [&]() -> C4D_Gadget* {
    BaseCustomGui* gadget =
        GeDialog::Of(d)->AddCustomGui(id, gui_id, String(name, name_length), flags, min_width, min_height);
    return gadget ? gadget->Handle() : nullptr;
  });
}
void ViewerSetUrl(C4D_Gadget* viewer, const char* text, int64_t length, int32_t flags) {
  // The cast is checked because a gadget handle can stand for another kind of control; for those
  // the call does nothing.
  if (auto* v = dynamic_cast<HtmlViewerCustomGui*>(BaseCustomGui::Of(viewer))) {
    Guarded(0, [&] {
      v->SetUrl(String(text, length), flags);
      return 0;
    });
  }
}

// ---- threads

int32_t ThreadTestBreak(C4D_Thread* thread) { return thread && BaseThread::Of(thread)->TestBreak() ? 1 : 0; }

C4D_HostTable MakeTable() {
  // Starts with null entries, so a member of the table that gets no row below reads as null and
  // not as garbage.
  C4D_HostTable t{};
  t.version = C4D_INTERFACE_VERSION;
  // Version and size are stored in the table itself, so a plug-in can check both before it calls
  // an entry.
  t.size = int32_t(sizeof(C4D_HostTable));
  // Laid out by hand, in rows.
  // clang-format off
  t.memory = {MemAlloc, MemRealloc, MemFree, MemFailedCheck};
  // The rows are filled by position, so their order must match the order of the members in the
  // interface's structures. The compiler catches a wrong signature but not a swap of two alike:
  // exchanging ObjUp and ObjDown would compile and walk the tree the wrong way.
  t.console = {ConsolePrint, ConsoleOpenUrl, ConsoleCallCommand};
  t.resources = {ResourcesLoad, ResourcesString, ResourcesRealToString};
  t.registry = {RegistryVideoPost, RegistryCommand};
  t.container = {ContainerAlloc, ContainerFree, ContainerGet, ContainerSet, ContainerRemove, ContainerFlush};
  t.data = {DataCopy, DataClear, DataSetString, DataSetCustom, DataSetDefault};
  t.description = {DescriptionLoad, DescriptionParameter};
  t.node = {NodeType,       NodeIsInstanceOf, NodeDocument, NodeName,     NodeSetName,    NodeData,
            NodeBits,       NodeSetBits,      NodeUniqueId, NodeMain,     NodeResolveLink};
  t.object = {ObjAlloc,           ObjFree,          ObjUp,          ObjDown,         ObjNext,
              ObjMl,              ObjSetMl,         ObjMg,          ObjSetMg,        ObjDeformMode,
              ObjSetDeformMode,   ObjColor,         ObjSetColor,    ObjDeformCache,  ObjCache,
              ObjFirstTag,        ObjTag,           ObjInsertTag,   ObjMakeVariableTag, ObjTagDataCount,
              ObjTagData,         ObjMessage,       ObjInsertUnder, ObjInsertUnderLast, ObjInsertAfter,
              ObjRemove,          ObjResizePoints,  ObjResizePolygons};
  t.tag = {TagAlloc, TagFree, TagNext, TagRemove, TagData, TagSelection};
  t.document = {DocAlloc, DocFree, DocFirstObject, DocInsertObject, DocTime, DocFps, DocFindSceneHook};
  t.selection = {SelAlloc,   SelFree,    SelIsSelected, SelSelect,  SelDeselectAll, SelCount,
                 ArrayAlloc, ArrayFree,  ArrayCount,    ArrayIndex, ArrayAppend};
  t.polygon = {PolyNgonEdges, PolyEdgeSelection, NeighborAlloc, NeighborFree, NeighborInit,
               NeighborInfo,  ChangerAlloc,      ChangerFree,   ChangerInit,  ChangerEdges};
  t.spline = {SplineAlloc,      SplineType,       SplineClosed,      SplinePoint,
              HelpAlloc,        HelpFree,         HelpInit,          HelpSegmentCount, HelpSegmentLength,
              LengthAlloc,      LengthFree,       LengthInit,        LengthLength,   LengthUniformToNatural};
  t.custom = {CustomFree,         GradientAlloc,       GradientInsertKnot,
              GradientKnotCount,  GradientKnotAt,      GradientInitRender,  GradientEval,
              SplineDataAlloc,    SplineDataMakeLinear, SplineDataSetRound, SplineDataRound,
              SplineDataKnotCount, SplineDataKnot,     SplineDataPoint,     ListAlloc,
              ListInsert,         ListCount,           ListFlags,           ListObject};
  t.noise = {NoiseTable, NoiseOctaveTable};
  t.library = {LibraryFind};
  t.dialog = {DialogAlloc, DialogFree, DialogOpen, DialogSetTitle, DialogAddCustomGui, ViewerSetUrl};
  t.thread = {ThreadTestBreak};
  // clang-format on
  return t;
}

}  // namespace

const C4D_HostTable& Table() {
  // Built on the first call, with the language making sure that concurrent first calls see one
  // finished table. It is const and stays at the same address, so a plug-in can keep the
  // reference.
  static const C4D_HostTable table = MakeTable();
  return table;
}

}  // namespace host

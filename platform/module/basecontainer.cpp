// Parameter values and containers. A GeData is the host's plain value
// record: plain kinds are read and written here, while text and custom
// values are made, copied and freed by the host, which owns their memory.
#include <utility>

#include "c4d_basecontainer.h"
#include "c4d_baselist.h"
#include "c4d_baseobject.h"
#include "kept_table.h"

using c4d_module::Host;

// ---- GeData

GeData::GeData(LONG v) {
  raw_.kind = DA_LONG;
  raw_.long_value = v;
}

GeData::GeData(Real v) {
  raw_.kind = DA_REAL;
  raw_.real_value = v;
}

GeData::GeData(const LVector& v) {
  raw_.kind = DA_VECTOR;
  raw_.vector_value = c4d_module::ToC(v);
}

GeData::GeData(const String& v) { Host().data.set_string(&raw_, v.c_str(), c4d_module::Length(v)); }

GeData::GeData(LONG data_type, const CustomDataType& v) {
  Host().data.set_custom(&raw_, data_type, c4d_module::Custom(&v));
}

GeData::GeData(LONG data_type, DEFAULTVALUETYPE) { Host().data.set_default(&raw_, data_type); }

GeData GeData::Link(const BaseList2D* element) {
  GeData d;
  d.raw_.kind = DA_LINK;
  d.raw_.link_id = element ? element->GetUniqueId() : 0;
  return d;
}

// A copy whose text or custom value cannot be made stays empty.
GeData::GeData(const GeData& o) {
  if (!Host().data.copy(&raw_, &o.raw_)) raw_ = C4D_Data{};
}

GeData& GeData::operator=(const GeData& o) {
  if (this != &o) *this = GeData(o);
  return *this;
}

GeData::GeData(GeData&& o) noexcept : raw_(o.raw_) { o.raw_ = C4D_Data{}; }

GeData& GeData::operator=(GeData&& o) noexcept {
  if (this != &o) {
    std::swap(raw_, o.raw_);
    // The old value goes with `o`.
  }
  return *this;
}

GeData::~GeData() {
  // Plain values own nothing; only text and custom values go back to the host.
  if (raw_.text || raw_.custom) Host().data.clear(&raw_);
}

LVector GeData::GetVector() const { return raw_.kind == DA_VECTOR ? c4d_module::FromC(raw_.vector_value) : LVector(); }

String GeData::GetString() const { return raw_.kind == DA_STRING ? String(raw_.text, raw_.text_length) : String(); }

CustomDataType* GeData::GetCustomDataType(LONG data_type) const {
  if (raw_.kind != DA_CUSTOMDATATYPE || raw_.custom_type != data_type) return nullptr;
  return c4d_module::As<CustomDataType>(raw_.custom);
}

// ---- BaseContainer

namespace {

const GeData* AsData(const C4D_Data* d) { return reinterpret_cast<const GeData*>(d); }
const C4D_Data* Raw(const GeData& d) { return reinterpret_cast<const C4D_Data*>(&d); }

}  // namespace

BaseContainer::BaseContainer(LONG id) : handle_(Host().container.alloc(id)) {}

BaseContainer::~BaseContainer() {
  if (handle_) Host().container.free(handle_);
}

void BaseContainer::SetData(LONG id, const GeData& v) {
  // A value that memory cannot hold leaves the entry as it was.
  if (handle_) Host().container.set(handle_, id, Raw(v));
}

const GeData* BaseContainer::GetDataPointer(LONG id) const {
  return handle_ ? AsData(Host().container.get(handle_, id)) : nullptr;
}

LONG BaseContainer::GetLong(LONG id, LONG preset) const {
  const GeData* d = GetDataPointer(id);
  return d && d->GetKind() == DA_LONG ? d->GetLong() : preset;
}

Real BaseContainer::GetReal(LONG id, Real preset) const {
  const GeData* d = GetDataPointer(id);
  return d && d->GetKind() == DA_REAL ? d->GetReal() : preset;
}

Bool BaseContainer::GetBool(LONG id, Bool preset) const {
  const GeData* d = GetDataPointer(id);
  return d && d->GetKind() == DA_LONG ? d->GetLong() != 0 : preset;
}

LVector BaseContainer::GetVector(LONG id, const LVector& preset) const {
  const GeData* d = GetDataPointer(id);
  return d && d->GetKind() == DA_VECTOR ? d->GetVector() : preset;
}

String BaseContainer::GetString(LONG id, const String& preset) const {
  const GeData* d = GetDataPointer(id);
  return d && d->GetKind() == DA_STRING ? d->GetString() : preset;
}

CustomDataType* BaseContainer::GetCustomDataType(LONG id, LONG data_type) const {
  const GeData* d = GetDataPointer(id);
  return d ? d->GetCustomDataType(data_type) : nullptr;
}

BaseList2D* BaseContainer::GetLink(LONG id, const BaseDocument* doc) const {
  const GeData* d = GetDataPointer(id);
  if (!d || d->GetKind() != DA_LINK || !doc) return nullptr;
  return ResolveLink(doc, d->GetLinkId());
}

BaseObject* BaseContainer::GetObjectLink(LONG id, const BaseDocument* doc) const {
  BaseList2D* element = GetLink(id, doc);
  return element ? element->AsObject() : nullptr;
}

Bool BaseContainer::RemoveData(LONG id) { return handle_ && Host().container.remove(handle_, id) != 0; }

void BaseContainer::FlushAll() {
  if (handle_) Host().container.flush(handle_);
}

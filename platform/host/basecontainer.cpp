#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "host_basecontainer.h"
#include "host_baselist.h"
#include "host_memory.h"
#include "host_records.h"

namespace host {

CustomDataType::~CustomDataType() = default;
void CustomDataType::operator delete(void* p) { Free(p); }

namespace {

std::mutex factories_mutex;
std::unordered_map<LONG, CustomDataFactory>& Factories() {
  static std::unordered_map<LONG, CustomDataFactory> factories;
  return factories;
}

}  // namespace

void RegisterCustomDataDefault(LONG data_type, CustomDataFactory make) {
  std::lock_guard<std::mutex> lock(factories_mutex);
  Factories()[data_type] = make;
}

CustomDataType* MakeDefaultValue(LONG data_type) {
  CustomDataFactory make = nullptr;
  {
    std::lock_guard<std::mutex> lock(factories_mutex);
    auto it = Factories().find(data_type);
    if (it != Factories().end()) make = it->second;
  }
  return make ? make() : nullptr;
}

// ---- plain records

bool GeData::SetText(C4D_Data* to, const char* text, Int64 length) {
  if (length < 0 || length == std::numeric_limits<Int64>::max() || (length > 0 && !text)) return false;
  // In the host's allocator, which counts the text and may refuse it.
  auto* copy = static_cast<char*>(Alloc(length + 1, false, __LINE__, __FILE__));
  if (!copy) return false;
  if (length > 0) std::memcpy(copy, text, size_t(length));
  copy[length] = '\0';
  to->kind = DA_STRING;
  to->text = copy;
  to->text_length = length;
  return true;
}

bool GeData::SetCustom(C4D_Data* to, LONG data_type, const CustomDataType* value) {
  CustomDataType* copy = value ? value->Clone() : nullptr;
  if (!copy) return false;  // out of memory: the value stays empty
  to->kind = DA_CUSTOMDATATYPE;
  to->custom_type = data_type;
  to->custom = host::Handle(copy);
  return true;
}

bool GeData::SetDefault(C4D_Data* to, LONG data_type) {
  CustomDataType* value = MakeDefaultValue(data_type);
  if (!value) return false;
  to->kind = DA_CUSTOMDATATYPE;
  to->custom_type = data_type;
  to->custom = host::Handle(value);
  return true;
}

bool GeData::CopyRecord(C4D_Data* to, const C4D_Data& from) {
  *to = from;
  to->text = nullptr;
  to->text_length = 0;
  to->custom = nullptr;
  bool ok = true;
  if (from.kind == DA_STRING) ok = SetText(to, from.text, from.text_length);
  if (from.custom) ok = SetCustom(to, from.custom_type, CustomOf(from.custom));
  if (!ok) *to = C4D_Data{};
  return ok;
}

void GeData::ClearRecord(C4D_Data* data) {
  Free(data->text);
  delete CustomOf(data->custom);
  *data = C4D_Data{};
}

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
  raw_.vector_value = ToRecord(v);
}

GeData::GeData(const String& v) { SetText(&raw_, v.c_str(), Int64(v.str().size())); }

GeData::GeData(LONG data_type, const CustomDataType& v) { SetCustom(&raw_, data_type, &v); }

GeData::GeData(LONG data_type, DEFAULTVALUETYPE) { SetDefault(&raw_, data_type); }

GeData GeData::Link(const BaseList2D* element) {
  GeData d;
  d.raw_.kind = DA_LINK;
  d.raw_.link_id = element ? element->GetUniqueId() : 0;
  return d;
}

GeData::GeData(const GeData& o) { CopyRecord(&raw_, o.raw_); }

GeData::GeData(const C4D_Data& record) { CopyRecord(&raw_, record); }

GeData& GeData::operator=(const GeData& o) {
  if (this != &o) *this = GeData(o);
  return *this;
}

GeData::GeData(GeData&& o) noexcept : raw_(o.raw_) { o.raw_ = C4D_Data{}; }

GeData& GeData::operator=(GeData&& o) noexcept {
  if (this != &o) {
    ClearRecord(&raw_);
    raw_ = o.raw_;
    o.raw_ = C4D_Data{};
  }
  return *this;
}

GeData::~GeData() { ClearRecord(&raw_); }

LVector GeData::GetVector() const { return raw_.kind == DA_VECTOR ? FromRecord(raw_.vector_value) : LVector(); }

String GeData::GetString() const { return raw_.kind == DA_STRING ? String(raw_.text, raw_.text_length) : String(); }

CustomDataType* GeData::GetCustomDataType(LONG data_type) const {
  if (raw_.kind != DA_CUSTOMDATATYPE || raw_.custom_type != data_type) return nullptr;
  return CustomOf(raw_.custom);
}

// ---- BaseContainer

BaseContainer& BaseContainer::operator=(const BaseContainer& o) {
  if (this != &o) {
    id_ = o.id_;
    data_ = o.data_;
  }
  return *this;
}

BaseContainer& BaseContainer::operator=(BaseContainer&& o) noexcept {
  if (this != &o) {
    id_ = o.id_;
    data_ = std::move(o.data_);
  }
  return *this;
}

bool BaseContainer::SetRecord(LONG id, const C4D_Data& v) {
  GeData copy(v);
  // A copy that came out empty could not get its text or custom value.
  if (copy.Raw().kind != v.kind) return false;
  data_[id] = std::move(copy);
  return true;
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

const GeData* BaseContainer::GetDataPointer(LONG id) const {
  auto it = data_.find(id);
  return it == data_.end() ? nullptr : &it->second;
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

}  // namespace host

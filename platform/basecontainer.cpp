/*
 * Stores typed values under integer ids and reads them back strictly by kind. A value may own one
 * custom data object, which is cloned whenever the value is copied. Default custom data comes from
 * a factory table shared by the process and guarded by a mutex. Links are kept as unique ids and
 * resolved against a document on each read, so a link to a deleted element reads as null.
 */
#include <mutex>
#include <unordered_map>

#include "c4d_basecontainer.h"
#include "c4d_baselist.h"
#include "c4d_memory.h"

CustomDataType::~CustomDataType() = default;
void CustomDataType::operator delete(void* p) { _GeFree(&p); }

void GeData::CustomDeleter::operator()(CustomDataType* p) const { delete p; }

namespace {

std::mutex factories_mutex;
std::unordered_map<LONG, CustomDataFactory>& Factories() {
  // Built on first use, so a registration made during static initialisation finds the map ready.
  static std::unordered_map<LONG, CustomDataFactory> factories;
  return factories;
}

// The getters return references, so a kind mismatch needs objects of static lifetime to refer to.
const LVector kZeroVector;
const String kEmptyString;

}  // namespace

void RegisterCustomDataDefault(LONG data_type, CustomDataFactory make) {
  std::lock_guard<std::mutex> lock(factories_mutex);
  Factories()[data_type] = make;
}

GeData::GeData(LONG data_type, const CustomDataType& v) {
  CustomDataType* copy = v.Clone();
  if (!copy) return;  // out of memory: the value stays empty
  kind_ = DA_CUSTOMDATATYPE;
  custom_type_ = data_type;
  custom_.reset(copy);
}

GeData::GeData(LONG data_type, DEFAULTVALUETYPE) {
  CustomDataFactory make = nullptr;
  {
    // The lock ends before the factory runs. The mutex is not recursive, so a factory that built
    // another default value under it would deadlock.
    std::lock_guard<std::mutex> lock(factories_mutex);
    auto it = Factories().find(data_type);
    if (it != Factories().end()) make = it->second;
  }
  CustomDataType* value = make ? make() : nullptr;
  if (!value) return;
  kind_ = DA_CUSTOMDATATYPE;
  custom_type_ = data_type;
  custom_.reset(value);
}

GeData GeData::Link(const BaseList2D* element) {
  GeData d;
  d.kind_ = DA_LINK;
  // Id 0 stands for no element, and ResolveLink answers null for it.
  d.link_id_ = element ? element->GetUniqueId() : 0;
  return d;
}

GeData::GeData(const GeData& o)
    : kind_(o.kind_),
      long_(o.long_),
      custom_type_(o.custom_type_),
      real_(o.real_),
      vector_(o.vector_),
      string_(o.string_),
      link_id_(o.link_id_) {
  if (o.custom_) {
    custom_.reset(o.custom_->Clone());
    // A failed clone turns the copy into an empty value, so its kind does not claim custom data
    // that is absent.
    if (!custom_) {
      kind_ = DA_NIL;
      custom_type_ = 0;
    }
  }
}

GeData& GeData::operator=(const GeData& o) {
  if (this != &o) *this = GeData(o);
  return *this;
}

const LVector& GeData::GetVector() const { return kind_ == DA_VECTOR ? vector_ : kZeroVector; }
const String& GeData::GetString() const { return kind_ == DA_STRING ? string_ : kEmptyString; }

CustomDataType* GeData::GetCustomDataType(LONG data_type) const {
  // The type id must match as well as the kind, because callers cast the result to the class they
  // asked for. The value keeps ownership.
  if (kind_ != DA_CUSTOMDATATYPE || custom_type_ != data_type) return nullptr;
  return custom_.get();
}

LONG BaseContainer::GetLong(LONG id, LONG preset) const {
  const GeData* d = GetDataPointer(id);
  return d && d->GetKind() == DA_LONG ? d->GetLong() : preset;
}

Real BaseContainer::GetReal(LONG id, Real preset) const {
  const GeData* d = GetDataPointer(id);
  // No conversion between kinds: an integer 5 stored under this id reads as the preset, not as
  // 5.0.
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

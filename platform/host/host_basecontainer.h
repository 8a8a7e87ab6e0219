// The host's parameter values and containers. A value is the plain record
// of the table (C4D_Data), so that a container can hand out its entries to
// plug-ins by address; a container carries the reference record
// (C4D_ContainerRef) that the interface's BaseContainer reads.
#pragma once

#include <map>

#include "c4d_basecontainer.h"
#include "c4d_hosttable.h"
#include "c4d_string.h"
#include "c4d_types.h"
#include "host_memory.h"

namespace host {

class BaseDocument;
class BaseList2D;
class BaseObject;

// Base of every custom data type (gradients, spline curves, object lists).
// A value is deep-copied whenever a GeData holding it is copied. Values
// live in the host's allocator.
class CustomDataType {
 public:
  virtual ~CustomDataType();
  // A copy, or null when memory runs out.
  virtual CustomDataType* Clone() const = 0;
  static void operator delete(void* p);
};

inline C4D_CustomData* Handle(const CustomDataType* d) {
  return reinterpret_cast<C4D_CustomData*>(const_cast<CustomDataType*>(d));
}
inline CustomDataType* CustomOf(const C4D_CustomData* h) {
  return reinterpret_cast<CustomDataType*>(const_cast<C4D_CustomData*>(h));
}

// Registers how the host makes the default value of a custom data type.
using CustomDataFactory = CustomDataType* (*)();
void RegisterCustomDataDefault(LONG data_type, CustomDataFactory make);
// The default value of `data_type`, or null (unknown type, or no memory).
CustomDataType* MakeDefaultValue(LONG data_type);

class GeData {
 public:
  GeData() = default;
  GeData(LONG v);            // NOLINT
  GeData(Real v);            // NOLINT
  GeData(const LVector& v);  // NOLINT
  GeData(const String& v);   // NOLINT
  // A copy of the custom value `v` of data type `data_type`.
  GeData(LONG data_type, const CustomDataType& v);
  // The default value of `data_type` (empty when the type is unknown).
  GeData(LONG data_type, DEFAULTVALUETYPE);
  // A link to a scene element, resolved later in a document.
  static GeData Link(const BaseList2D* element);

  // A copy of a plain record; empty when memory runs out.
  explicit GeData(const C4D_Data& record);

  GeData(const GeData& o);
  GeData& operator=(const GeData& o);
  GeData(GeData&& o) noexcept;
  GeData& operator=(GeData&& o) noexcept;
  ~GeData();

  GeDataKind GetKind() const { return GeDataKind(raw_.kind); }
  LONG GetCustomType() const { return raw_.kind == DA_CUSTOMDATATYPE ? raw_.custom_type : 0; }
  LONG GetLong() const { return raw_.kind == DA_LONG ? raw_.long_value : 0; }
  Real GetReal() const { return raw_.kind == DA_REAL ? raw_.real_value : 0.0; }
  LVector GetVector() const;
  String GetString() const;
  Int64 GetLinkId() const { return raw_.kind == DA_LINK ? raw_.link_id : 0; }
  // The custom value if this holds one of `data_type`, else null.
  CustomDataType* GetCustomDataType(LONG data_type) const;

  // The plain record, as the table hands it out.
  const C4D_Data& Raw() const { return raw_; }

  // The table's data services on plain records: each fills an empty `to`
  // and answers false, leaving it empty, when memory runs out.
  static bool CopyRecord(C4D_Data* to, const C4D_Data& from);
  static void ClearRecord(C4D_Data* data);
  static bool SetText(C4D_Data* to, const char* text, Int64 length);
  static bool SetCustom(C4D_Data* to, LONG data_type, const CustomDataType* value);
  // The default value of the custom type `data_type` (false, with `to`
  // empty, for a type without one).
  static bool SetDefault(C4D_Data* to, LONG data_type);

 private:
  C4D_Data raw_{};  // owns its text and custom value
};

// Keyed parameter container. Every typed read takes a preset that answers a
// missing entry; a read of an entry of another kind also yields the preset.
// The container keeps its own copy of every value it is given.
class BaseContainer {
 public:
  explicit BaseContainer(LONG id = 0) : id_(id) {}
  BaseContainer(const BaseContainer& o) : id_(o.id_), data_(o.data_) {}
  BaseContainer& operator=(const BaseContainer& o);
  BaseContainer(BaseContainer&& o) noexcept : id_(o.id_), data_(std::move(o.data_)) {}
  BaseContainer& operator=(BaseContainer&& o) noexcept;

  LONG GetId() const { return id_; }

  void SetLong(LONG id, LONG v) { data_[id] = GeData(v); }
  void SetReal(LONG id, Real v) { data_[id] = GeData(v); }
  void SetBool(LONG id, Bool v) { data_[id] = GeData(LONG(v ? 1 : 0)); }
  void SetVector(LONG id, const LVector& v) { data_[id] = GeData(v); }
  void SetString(LONG id, const String& v) { data_[id] = GeData(v); }
  void SetData(LONG id, const GeData& v) { data_[id] = v; }
  void SetLink(LONG id, const BaseList2D* element) { data_[id] = GeData::Link(element); }
  // Stores a copy of a plain record; false when memory runs out.
  bool SetRecord(LONG id, const C4D_Data& v);

  LONG GetLong(LONG id, LONG preset = 0) const;
  Real GetReal(LONG id, Real preset = 0.0) const;
  Bool GetBool(LONG id, Bool preset = false) const;
  LVector GetVector(LONG id, const LVector& preset = LVector()) const;
  String GetString(LONG id, const String& preset = String()) const;
  // The entry under `id`, or null.
  const GeData* GetDataPointer(LONG id) const;
  // The custom value stored under `id` if it is of `data_type`, else null.
  CustomDataType* GetCustomDataType(LONG id, LONG data_type) const;
  // The object a link entry names, resolved in `doc`; null when the entry is
  // missing, is no link, or the element is no longer in the document.
  BaseObject* GetObjectLink(LONG id, const BaseDocument* doc) const;
  // The element a link entry names, resolved in `doc`, or null.
  BaseList2D* GetLink(LONG id, const BaseDocument* doc) const;

  Bool RemoveData(LONG id) { return data_.erase(id) > 0; }
  void FlushAll() { data_.clear(); }

  // The container's handle, and its reference record, which stays put for
  // the container's life: what the table hands out.
  C4D_Container* Handle() const { return reinterpret_cast<C4D_Container*>(const_cast<BaseContainer*>(this)); }
  C4D_ContainerRef* Ref() const { return &ref_; }
  static BaseContainer* Of(const C4D_Container* h) {
    return reinterpret_cast<BaseContainer*>(const_cast<C4D_Container*>(h));
  }

 private:
  LONG id_;
  std::map<LONG, GeData> data_;
  mutable C4D_ContainerRef ref_{Handle()};
};

// The interface's views of a value and a container, for calls into a plug-in.
inline const ::GeData& Interface(const GeData& d) { return *reinterpret_cast<const ::GeData*>(&d.Raw()); }
inline ::BaseContainer* Interface(const BaseContainer* c) { return reinterpret_cast<::BaseContainer*>(c->Ref()); }

}  // namespace host

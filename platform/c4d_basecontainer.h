// Parameter values (GeData) and the keyed parameter container (BaseContainer).
#pragma once

#include <map>
#include <memory>

#include "c4d_string.h"
#include "c4d_types.h"
#include "platform_export.h"

class BaseDocument;
class BaseList2D;
class BaseObject;

// Value kinds of GeData. Custom data carries its own data type id instead.
enum GeDataKind : LONG {
  DA_NIL = 0,
  DA_LONG = 1,
  DA_REAL = 2,
  DA_VECTOR = 3,
  DA_STRING = 4,
  DA_LINK = 5,
  DA_CUSTOMDATATYPE = 6,
};

// Base of every custom data type (gradients, spline curves, object lists).
// A value is deep-copied whenever a GeData holding it is copied.
class PLATFORM_API CustomDataType {
 public:
  virtual ~CustomDataType();
  // A copy made with the host's allocator, or null when memory runs out.
  virtual CustomDataType* Clone() const = 0;
  virtual LONG GetDataType() const = 0;
  static void operator delete(void* p);
};

// Tag that asks GeData for the default value of a custom data type.
enum DEFAULTVALUETYPE { DEFAULTVALUE };

// Registers how the host makes the default value of a custom data type.
using CustomDataFactory = CustomDataType* (*)();
PLATFORM_API void RegisterCustomDataDefault(LONG data_type, CustomDataFactory make);

class PLATFORM_API GeData {
 public:
  GeData() = default;
  GeData(LONG v) : kind_(DA_LONG), long_(v) {}  // NOLINT
  GeData(Real v) : kind_(DA_REAL), real_(v) {}  // NOLINT
  GeData(const LVector& v) : kind_(DA_VECTOR), vector_(v) {}  // NOLINT
  GeData(const String& v) : kind_(DA_STRING), string_(v) {}  // NOLINT
  // A copy of the custom value `v` of data type `data_type`.
  GeData(LONG data_type, const CustomDataType& v);
  // The default value of `data_type` (empty when the type is unknown).
  GeData(LONG data_type, DEFAULTVALUETYPE);
  // A link to a scene element, resolved later in a document.
  static GeData Link(const BaseList2D* element);

  GeData(const GeData& o);
  GeData& operator=(const GeData& o);
  GeData(GeData&&) noexcept = default;
  GeData& operator=(GeData&&) noexcept = default;
  ~GeData() = default;

  GeDataKind GetKind() const { return kind_; }
  // The custom data type id, or 0 for plain values.
  LONG GetCustomType() const { return kind_ == DA_CUSTOMDATATYPE ? custom_type_ : 0; }
  LONG GetLong() const { return kind_ == DA_LONG ? long_ : 0; }
  Real GetReal() const { return kind_ == DA_REAL ? real_ : 0.0; }
  const LVector& GetVector() const;
  const String& GetString() const;
  Int64 GetLinkId() const { return kind_ == DA_LINK ? link_id_ : 0; }
  // The custom value if this holds one of `data_type`, else null.
  CustomDataType* GetCustomDataType(LONG data_type) const;

 private:
  struct PLATFORM_API CustomDeleter {
    void operator()(CustomDataType* p) const;
  };
  GeDataKind kind_ = DA_NIL;
  LONG long_ = 0;
  LONG custom_type_ = 0;
  Real real_ = 0.0;
  LVector vector_;
  String string_;
  Int64 link_id_ = 0;
  std::unique_ptr<CustomDataType, CustomDeleter> custom_;
};

// Keyed parameter container. Every typed read takes a preset that answers a
// missing entry; a read of an entry of another kind also yields the preset.
// The container keeps its own copy of every value it is given.
class PLATFORM_API BaseContainer {
 public:
  explicit BaseContainer(LONG id = 0) : id_(id) {}

  LONG GetId() const { return id_; }
  void SetId(LONG id) { id_ = id; }

  void SetLong(LONG id, LONG v) { data_[id] = GeData(v); }
  void SetReal(LONG id, Real v) { data_[id] = GeData(v); }
  void SetBool(LONG id, Bool v) { data_[id] = GeData(LONG(v ? 1 : 0)); }
  void SetVector(LONG id, const LVector& v) { data_[id] = GeData(v); }
  void SetString(LONG id, const String& v) { data_[id] = GeData(v); }
  void SetData(LONG id, const GeData& v) { data_[id] = v; }
  void SetLink(LONG id, const BaseList2D* element) { data_[id] = GeData::Link(element); }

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
  const std::map<LONG, GeData>& Entries() const { return data_; }

 private:
  LONG id_;
  std::map<LONG, GeData> data_;
};

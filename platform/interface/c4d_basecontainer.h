// Parameter values (GeData) and the keyed parameter container (BaseContainer).
#pragma once

#include "c4d_hosttable.h"
#include "c4d_string.h"
#include "c4d_types.h"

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

// Base of every custom data type (gradients, spline curves, object lists):
// a value the host holds. A value is deep-copied whenever a GeData holding it
// is copied.
class CustomDataType {
 public:
  CustomDataType() = delete;
  ~CustomDataType() = delete;
};

// Tag that asks GeData for the default value of a custom data type.
enum DEFAULTVALUETYPE { DEFAULTVALUE };

// A parameter value. A GeData the plug-in makes owns its text and custom
// value; one that a container hands out by address is the container's.
class GeData {
 public:
  GeData() = default;
  GeData(LONG v);            // NOLINT
  GeData(Real v);            // NOLINT
  GeData(const LVector& v);  // NOLINT
  GeData(const String& v);   // NOLINT
  // A copy of the custom value `v` of data type `data_type`; empty when
  // memory runs out.
  GeData(LONG data_type, const CustomDataType& v);
  // The host's default value of `data_type` (empty when the type is unknown).
  GeData(LONG data_type, DEFAULTVALUETYPE);
  // A link to a scene element, resolved later in a document.
  static GeData Link(const BaseList2D* element);

  GeData(const GeData& o);
  GeData& operator=(const GeData& o);
  GeData(GeData&& o) noexcept;
  GeData& operator=(GeData&& o) noexcept;
  ~GeData();

  GeDataKind GetKind() const { return GeDataKind(raw_.kind); }
  // The custom data type id, or 0 for plain values.
  LONG GetCustomType() const { return raw_.kind == DA_CUSTOMDATATYPE ? raw_.custom_type : 0; }
  LONG GetLong() const { return raw_.kind == DA_LONG ? raw_.long_value : 0; }
  Real GetReal() const { return raw_.kind == DA_REAL ? raw_.real_value : 0.0; }
  LVector GetVector() const;
  String GetString() const;
  Int64 GetLinkId() const { return raw_.kind == DA_LINK ? raw_.link_id : 0; }
  // The custom value if this holds one of `data_type`, else null.
  CustomDataType* GetCustomDataType(LONG data_type) const;

 private:
  // The host's record of the value; nothing else, so that the host's
  // records can be read as GeData.
  C4D_Data raw_{};
};

// Keyed parameter container. Every typed read takes a preset that answers a
// missing entry; a read of an entry of another kind also yields the preset.
// The container keeps its own copy of every value it is given.
//
// The container lives in the host. A BaseContainer the plug-in makes asks
// the host for a new one and frees it again; one that the host hands out by
// address (an element's parameters, say) is the host's.
class BaseContainer {
 public:
  explicit BaseContainer(LONG id = 0);
  BaseContainer(const BaseContainer&) = delete;
  BaseContainer& operator=(const BaseContainer&) = delete;
  ~BaseContainer();

  void SetLong(LONG id, LONG v) { SetData(id, GeData(v)); }
  void SetReal(LONG id, Real v) { SetData(id, GeData(v)); }
  void SetBool(LONG id, Bool v) { SetData(id, GeData(LONG(v ? 1 : 0))); }
  void SetVector(LONG id, const LVector& v) { SetData(id, GeData(v)); }
  void SetString(LONG id, const String& v) { SetData(id, GeData(v)); }
  void SetData(LONG id, const GeData& v);
  void SetLink(LONG id, const BaseList2D* element) { SetData(id, GeData::Link(element)); }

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

  Bool RemoveData(LONG id);
  void FlushAll();

 private:
  // The host's container; the same layout as the host's C4D_ContainerRef.
  C4D_Container* handle_;
};

// The host's scene elements: the base of every element that can live in a
// document (objects, tags, video posts, scene hooks) and carry a parameter
// container.
#pragma once

#include "c4d_baselist.h"
#include "c4d_nodedata.h"
#include "c4d_string.h"
#include "c4d_types.h"
#include "host_basecontainer.h"
#include "host_handles.h"

namespace host {

class BaseDocument;
class BaseObject;
class BaseTag;

class GeListNode {
 public:
  explicit GeListNode(LONG type);
  GeListNode(const GeListNode&) = delete;
  GeListNode& operator=(const GeListNode&) = delete;
  virtual ~GeListNode();

  // The host type number of the element.
  LONG GetType() const { return type_; }
  // Whether the element is of `type` or derives from it.
  virtual Bool IsInstanceOf(LONG type) const { return type == type_; }
  // The document the element lives in, or null.
  BaseDocument* GetDocument() const { return document_; }
  void SetDocument(BaseDocument* doc) { document_ = doc; }

  // The element as a scene element with a container, an object or a tag,
  // or null when it is none (cheaper than a dynamic_cast on every call of
  // the table).
  virtual BaseList2D* AsList() { return nullptr; }
  virtual BaseObject* AsObject() { return nullptr; }
  virtual BaseTag* AsTag() { return nullptr; }

 private:
  LONG type_;
  BaseDocument* document_ = nullptr;
};

class BaseList2D : public GeListNode {
 public:
  explicit BaseList2D(LONG type);
  ~BaseList2D() override;
  BaseList2D* AsList() override { return this; }

  const String& GetName() const { return name_; }
  void SetName(const String& name) { name_ = name; }
  // The element's parameter container.
  BaseContainer* GetDataInstance() { return &data_; }
  const BaseContainer* GetDataInstance() const { return &data_; }
  Bool GetBit(LONG mask) const { return (bits_ & mask) != 0; }
  LONG GetAllBits() const { return bits_; }
  void SetBit(LONG mask) { bits_ |= mask; }
  void DelBit(LONG mask) { bits_ &= ~mask; }
  // Unique for the whole run; links name elements by it.
  Int64 GetUniqueId() const { return uid_; }
  // The element this one belongs to (a tag's object), or null.
  virtual BaseList2D* GetMain() const { return nullptr; }

 private:
  String name_;
  BaseContainer data_;
  LONG bits_ = 0;
  Int64 uid_;
};

// The live element with unique id `uid` if it belongs to `doc`, else null.
BaseList2D* ResolveLink(const BaseDocument* doc, Int64 uid);

// The host element behind an interface pointer, as `T`; null for null or
// for an element of another kind.
template <typename T>
T* FromInterfaceAs(const ::GeListNode* n) {
  return dynamic_cast<T*>(FromInterface(n));
}

// The interface's view of a host element, for calls into a plug-in.
inline ::GeListNode* Interface(const GeListNode* n) { return ToInterface<::GeListNode>(n); }
inline ::BaseList2D* Interface(const BaseList2D* n) { return ToInterface<::BaseList2D>(n); }

}  // namespace host

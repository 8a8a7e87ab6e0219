// Scene graph nodes: the base of every element that can live in a document
// (objects, tags, video posts) and carry a parameter container.
//
// Scene elements live in the host. A pointer to one is the host's handle of
// it: the classes here and in the other scene headers have no data of their
// own, plug-ins never construct or destroy them, and every call goes to the
// host.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_string.h"
#include "c4d_types.h"

class BaseDocument;
class BaseObject;

// Node bit of a control object (for example a generator's input).
constexpr LONG BIT_CONTROLOBJECT = 0x200;

class GeListNode {
 public:
  GeListNode() = delete;
  GeListNode(const GeListNode&) = delete;
  GeListNode& operator=(const GeListNode&) = delete;
  ~GeListNode() = delete;

  // The host type number of the element.
  LONG GetType() const;
  // Whether the element is of `type` or derives from it.
  Bool IsInstanceOf(LONG type) const;
  // The document the element lives in, or null.
  BaseDocument* GetDocument() const;

  // The element as an object, or null when it is none.
  BaseObject* AsObject();
};

class BaseList2D : public GeListNode {
 public:
  String GetName() const;
  void SetName(const String& name);
  // The element's parameter container.
  BaseContainer* GetDataInstance();
  const BaseContainer* GetDataInstance() const;
  Bool GetBit(LONG mask) const { return (GetAllBits() & mask) != 0; }
  LONG GetAllBits() const;
  void SetBit(LONG mask);
  // Unique for the whole run; links name elements by it.
  Int64 GetUniqueId() const;
  // The element this one belongs to (a tag's object), or null.
  BaseList2D* GetMain() const;
};

// The live element with unique id `uid` if it belongs to `doc`, else null.
BaseList2D* ResolveLink(const BaseDocument* doc, Int64 uid);

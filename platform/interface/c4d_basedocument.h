// Documents: the scene that a render draws. A document owns its object tree
// and its scene hooks (host services attached to the scene, found by id).
#pragma once

#include "c4d_baselist.h"
#include "c4d_baseobject.h"
#include "c4d_types.h"
#include "c4d_videopost.h"

// The type number of a document.
constexpr LONG DOCUMENT_TYPE = 1;

// A service attached to a document; the host's systems are scene hooks.
class BaseSceneHook : public BaseList2D {};

class BaseDocument : public BaseList2D {
 public:
  // A new empty document at time 0 with 30 frames per second, or null.
  static BaseDocument* Alloc();
  // Destroys the document with everything it owns; null is allowed.
  static void Free(BaseDocument*& doc);

  // The first top-level object, or null.
  BaseObject* GetFirstObject() const;
  // Inserts `op` (out of every tree) under `parent` (top level when null)
  // after `pred` (first when null); the document owns it from then on.
  void InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred);

  BaseTime GetTime() const;
  LONG GetFps() const;

  // The scene hook with the id `id`, or null.
  BaseSceneHook* FindSceneHook(LONG id) const;
};

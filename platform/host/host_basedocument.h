// The host's documents: the scene that a render draws. A document owns its
// object tree and its scene hooks (host services attached to the scene,
// found by id).
#pragma once

#include <vector>

#include "c4d_basedocument.h"
#include "host_baselist.h"
#include "host_baseobject.h"
#include "host_videopost.h"

namespace host {

// A service attached to a document; the host's systems derive from it. A
// document finds its hooks by id, which is normally the hook's type.
class BaseSceneHook : public BaseList2D {
 public:
  explicit BaseSceneHook(LONG type) : BaseSceneHook(type, type) {}
  BaseSceneHook(LONG type, LONG id) : BaseList2D(type), id_(id) {}

  LONG GetHookId() const { return id_; }

 private:
  LONG id_;
};

class BaseDocument : public BaseList2D {
 public:
  // A new empty document at time 0 with 30 frames per second, or null.
  static BaseDocument* Alloc();
  // Destroys the document with everything it owns; null is allowed.
  static void Free(BaseDocument*& doc);

  BaseDocument();
  ~BaseDocument() override;

  // The first top-level object, or null.
  BaseObject* GetFirstObject() const { return first_; }
  // Inserts `op` (out of every tree) under `parent` (top level when null)
  // after `pred` (first when null); the document owns it from then on.
  void InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred);

  BaseTime GetTime() const { return time_; }
  void SetTime(const BaseTime& t) { time_ = t; }
  LONG GetFps() const { return fps_; }
  void SetFps(LONG fps) { fps_ = fps; }

  // The scene hook with the id `id`, or null.
  BaseSceneHook* FindSceneHook(LONG id) const;
  // Attaches a hook; the document owns it. A hook with the same id is
  // replaced.
  void InsertSceneHook(BaseSceneHook* hook);

 private:
  friend class BaseObject;
  BaseObject* first_ = nullptr;
  BaseTime time_;
  LONG fps_ = 30;
  std::vector<BaseSceneHook*> hooks_;
};

inline ::BaseDocument* Interface(const BaseDocument* doc) { return ToInterface<::BaseDocument>(doc); }
inline ::BaseSceneHook* Interface(const BaseSceneHook* hook) { return ToInterface<::BaseSceneHook>(hook); }

}  // namespace host

// Builds test scenes in a few lines: objects, caches, tags and the effect's
// object list, all owned by one document that the builder frees.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "c4d.h"

namespace testing_support {

class SceneBuilder {
 public:
  SceneBuilder();
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  BaseDocument* doc() const { return doc_; }

  // A new object as the last child of `parent` (top level when null).
  BaseObject* Add(LONG type, const std::string& name = "", BaseObject* parent = nullptr);
  // The root of `owner`'s cache or deform cache, replacing an old one.
  BaseObject* Cache(BaseObject* owner, LONG type, const std::string& name = "");
  BaseObject* DeformCache(BaseObject* owner, LONG type, const std::string& name = "");
  // An instance object showing `linked`, with its render-instance switch.
  BaseObject* Instance(BaseObject* linked, bool render_instance = true, const std::string& name = "",
                       BaseObject* parent = nullptr);

  // Object state, each answering the object for chaining.
  static BaseObject* At(BaseObject* op, Real x, Real y, Real z);
  static BaseObject* Control(BaseObject* op);
  static BaseObject* Disabled(BaseObject* op);
  static BaseObject* Colored(BaseObject* op, LONG mode, const LVector& color);
  static BaseObject* Points(BaseObject* op, std::initializer_list<LVector> points);

  // A tag appended to `op`'s tags.
  static BaseTag* Tag(BaseObject* op, LONG type, const std::string& name = "");
  // A point or polygon selection tag holding `indices`.
  static SelectionTag* Selection(BaseObject* op, LONG type, std::initializer_list<LONG> indices,
                                 const std::string& name = "");
  // A compositing tag with the given switches turned off.
  static BaseTag* Compositing(BaseObject* op, std::initializer_list<LONG> off);

  // Stores an object list under `id` in `node`'s container: each element
  // with its flag bits.
  static void SetObjectList(BaseList2D* node, LONG id, const std::vector<std::pair<BaseList2D*, LONG>>& entries);

 private:
  BaseDocument* doc_;
};

}  // namespace testing_support

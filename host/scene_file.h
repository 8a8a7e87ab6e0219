// Scene files: JSON descriptions of a document, its objects and the effect's
// parameters, read into a BaseDocument that the host owns.
//
//   {"document": {"fps": 30, "time": 0.5},
//    "effect": {"VPSPLINES_OBJECTS": [{"ref": "Mesh", "flags": 3}]},
//    "objects": [{"name": "Mesh", "type": "polygon", "position": [0, 100, 0],
//                 "points": [[0, 0, 0], [100, 0, 0], [0, 100, 0]], "polygons": [[0, 1, 2]]}]}
//
// Objects are addressed as "Parent/Child" by their names, tags as
// "Parent/Child#Tag". Rotations are heading, pitch and bank in degrees:
// heading turns about the y axis, pitch about x, bank about z, and the
// matrix is Ry(heading) * Rx(pitch) * Rz(bank) with the scale applied to the
// axes first. A time in seconds is kept to the microsecond.
//
// A particle group lists its particles and may give its colour (parameter
// 52); positions are world coordinates, times [numerator, denominator]:
//   {"name": "Sparks", "type": "particle_group", "group_color": [1, 0.5, 0],
//    "particles": [{"id": 0, "alive": true, "position": [0, 10, 0], "size": 1.0,
//                   "age": [12, 30], "lifetime": [90, 30]}]}
// Ids are unique in the file; a particle without "alive", "position",
// "size", "age" or "lifetime" is alive, at the origin, of size 1, with both
// times 0.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lumihost_platform.h"
#include "scene_json.h"

#include "render_settings.h"

namespace lumihost {

struct DocumentDeleter {
  void operator()(BaseDocument* doc) const { BaseDocument::Free(doc); }
};
using DocumentPtr = std::unique_ptr<BaseDocument, DocumentDeleter>;

// One entry of the "effect" section, kept as written until an effect node
// exists to type it (see effect_parameters.h).
struct EffectAssignment {
  std::string name;  // a VPSPLINES_* name or a numeric id
  JsonPath path;
  Json value;
};

struct Scene {
  std::string file;  // as named to the reader, for messages
  DocumentPtr document;
  std::vector<EffectAssignment> effect;
  // The "camera", "render" and "floor" sections (render_settings.h).
  RenderSettings render;
};

// Reads a scene file, which must be a regular file. On failure answers false
// with `error` set to "FILE: JSON-PATH: problem", "FILE: line L, column C:
// problem" for a syntax error, or "FILE: reason" for a file that cannot be
// read, and `scene` holds no document.
bool ReadSceneFile(const std::string& path, Scene* scene, std::string* error);
// The same for scene text; `file` names it in messages.
bool ReadSceneText(const std::string& text, const std::string& file, Scene* scene, std::string* error);

// Resolves references of one document. The first lookup under a parent (or
// on an object's tags) indexes the names there, so that n references cost
// about n lookups however many siblings they are found among. The document
// must not change while the index is in use.
class ReferenceIndex {
 public:
  explicit ReferenceIndex(const BaseDocument* doc) : doc_(doc) {}
  // The element `ref` names. Throws a SceneError at `path` when there is
  // none or a name on the way is not unique.
  BaseList2D* Resolve(const std::string& ref, const JsonPath& path);

 private:
  struct Named {
    BaseList2D* first = nullptr;
    int count = 0;
  };
  using Names = std::unordered_map<std::string, Named>;
  // The children of `parent`, or the top-level objects for null.
  const Names& ChildrenOf(const BaseObject* parent);
  const Names& TagsOf(const BaseObject* op);
  static BaseList2D* Unique(const Names& names, const std::string& name, const std::string& where, const char* kind,
                            const std::string& ref, const JsonPath& path);

  const BaseDocument* doc_;
  std::unordered_map<const BaseObject*, Names> children_;
  std::unordered_map<const BaseObject*, Names> tags_;
};

// The element a reference names in `doc`, as ReferenceIndex::Resolve finds
// it, for a single reference.
BaseList2D* ResolveReference(const BaseDocument* doc, const std::string& ref, const JsonPath& path);
// The same, answering null with `error` set instead.
BaseList2D* FindElement(const BaseDocument* doc, const std::string& ref, std::string* error);
// How a report names an element: its reference; objects inside a cache read
// "Owner/[cache]/Root/...", and "[deform cache]" likewise.
std::string ElementPath(const BaseList2D* element);
// An object or tag type as a scene file writes it: "polygon", "compositing"
// and the other names the reader takes, else the number.
std::string ObjectTypeName(LONG type);
std::string TagTypeName(LONG type);

}  // namespace lumihost

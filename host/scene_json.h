// Reading typed values out of a scene file's JSON, with errors that name the
// JSON path of the value and what was wrong with it.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "lumihost_platform.h"

namespace lumihost {

// Scene files keep their keys in the order written, so that errors come
// in the order a reader of the file meets them.
using Json = nlohmann::ordered_json;

// A JSON path such as objects[2].children[0].points[5].
class JsonPath {
 public:
  JsonPath() = default;
  explicit JsonPath(std::string root) : text_(std::move(root)) {}
  JsonPath operator/(const std::string& key) const { return JsonPath(text_.empty() ? key : text_ + "." + key); }
  JsonPath operator[](size_t index) const { return JsonPath(text_ + "[" + std::to_string(index) + "]"); }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// What is wrong with the value at `path`. Only thrown inside the scene
// reader, which turns it into its error message.
class SceneError : public std::runtime_error {
 public:
  SceneError(const JsonPath& path, const std::string& problem) : std::runtime_error(problem), path_(path.str()) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// How deep a scene file's values may nest. Objects nest up to 1000 levels,
// and each level is two levels of JSON when it is a child; the limit keeps
// the readers below, which recurse once per level, within their stack.
constexpr int kMaxJsonDepth = 2048;

// Parses scene file text into a tree, keeping the keys in the order written.
// Throws a SceneError at the value's path for a value nested deeper than
// kMaxJsonDepth and for a key given twice in one object; for text that is
// no JSON, with an empty path and "line L, column C: problem".
Json ParseSceneJson(const std::string& text);

// "a string", "an array of 2", ...: how a value reads in an error.
std::string Describe(const Json& value);
// The value as JSON text, as a message quotes it: at most 60 characters.
std::string JsonExcerpt(const Json& value);
// The problem of a key that an object may not have, the same for every
// part of a scene file: "unknown key 'colour'; expected one of name, type".
std::string UnknownKey(const std::string& key, const std::string& expected);

// Typed reads; each throws a SceneError naming `path` for a value of the
// wrong type or size.
Real ReadNumber(const Json& value, const JsonPath& path);
LONG ReadInteger(const Json& value, const JsonPath& path);
Bool ReadBool(const Json& value, const JsonPath& path);
std::string ReadString(const Json& value, const JsonPath& path);
LVector ReadVector(const Json& value, const JsonPath& path);
const Json& ExpectArray(const Json& value, const JsonPath& path);
const Json& ExpectObject(const Json& value, const JsonPath& path);

// A handler for one key of a JSON object: reads `value` found at `path`.
template <typename Context>
struct KeyHandler {
  const char* key;
  void (*read)(const Json& value, const JsonPath& path, Context& context);
};

// Runs the handlers in their table's order for the keys that `object` has;
// a key without a handler is an error. The table's order, not the file's,
// decides what is read first, so handlers may rely on earlier keys.
template <typename Context, size_t N>
void ReadKeys(const Json& object, const JsonPath& path, const KeyHandler<Context> (&table)[N], Context& context) {
  ExpectObject(object, path);
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const KeyHandler<Context>& h : table) known = known || it.key() == h.key;
    if (!known) {
      std::string expected;
      for (const KeyHandler<Context>& h : table) expected += (expected.empty() ? "" : ", ") + std::string(h.key);
      throw SceneError(path / it.key(), UnknownKey(it.key(), expected));
    }
  }
  for (const KeyHandler<Context>& h : table) {
    auto it = object.find(h.key);
    if (it != object.end()) h.read(*it, path / h.key, context);
  }
}

}  // namespace lumihost

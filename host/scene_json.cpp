#include "scene_json.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "terminal_text.h"

namespace lumihost {

namespace {

// Objects with more keys than this look their keys up in a hash set, so
// that a file with a huge object is not read in quadratic time.
constexpr std::size_t kKeysScannedInPlace = 16;

// "line 3, column 5: ..." out of the JSON library's message, with the text
// it last read cut short.
std::string SyntaxError(const std::string& what) {
  const size_t at = what.find("line ");
  std::string message = at == std::string::npos ? what : what.substr(at);
  const std::string kLastRead = "last read: '";
  const size_t token = message.find(kLastRead);
  if (token != std::string::npos && message.back() == '\'') {
    const size_t start = token + kLastRead.size();
    message = message.substr(0, start) + Excerpt(message.substr(start, message.size() - start - 1)) + "'";
  }
  return message;
}

// Builds the tree as the parser reports values, keeping the path of the
// value being read so that an error can name it.
class TreeBuilder {
 public:
  TreeBuilder(const std::string& text, Json* root) : text_(text), root_(root) {}

  bool null() { return Place(Json(nullptr)); }
  bool boolean(bool v) { return Place(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Place(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Place(Json(v)); }
  bool number_float(Json::number_float_t v, const std::string&) { return Place(Json(v)); }
  bool string(std::string& v) { return Place(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return Place(Json(std::move(v))); }

  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& key) {
    Frame& f = frames_.back();
    auto& object = f.value->get_ref<Json::object_t&>();
    bool given = false;
    if (f.keys) {
      given = !f.keys->insert(key).second;
    } else if (object.size() < kKeysScannedInPlace) {
      for (const auto& entry : object) given = given || entry.first == key;
    } else {
      f.keys = std::make_unique<std::unordered_set<std::string>>();
      for (const auto& entry : object) f.keys->insert(entry.first);
      given = !f.keys->insert(key).second;
    }
    // The check above is the only search: the entry goes straight on the
    // end, where Path and Put find it (a key given twice too, so that the
    // error's path names it).
    static_cast<Json::object_t::Container&>(object).emplace_back(std::move(key), nullptr);
    if (given)
      throw SceneError(Path(), "the key " + Quoted(object.back().first) + " is given twice (each key may appear once)");
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const Json::exception& e) {
    if (e.id != 406) throw SceneError(JsonPath(), SyntaxError(e.what()));
    // A number beyond the range of a double, such as 1e999: the library
    // names no place, so it is worked out from where reading stopped.
    position = std::min(position, text_.size());
    std::size_t line = 1, line_start = 0;
    for (std::size_t i = 0; i < position; ++i)
      if (text_[i] == '\n') ++line, line_start = i + 1;
    const std::string what = e.what();
    const size_t at = what.find("] ");
    throw SceneError(JsonPath(), "line " + std::to_string(line) + ", column " + std::to_string(position - line_start) +
                                     ": " + (at == std::string::npos ? what : what.substr(at + 2)) +
                                     " (numbers must lie within +-1.8e308)");
  }

 private:
  struct Frame {
    explicit Frame(Json* v) : value(v) {}
    Json* value;
    std::unique_ptr<std::unordered_set<std::string>> keys;
  };

  // The path of the value placed last: through every open container, to its
  // last element or its last key.
  JsonPath Path() const {
    JsonPath path;
    for (const Frame& f : frames_)
      path = f.value->is_array() ? path[f.value->size() - 1]
                                 : path / f.value->get_ref<const Json::object_t&>().back().first;
    return path;
  }

  Json* Put(Json&& v) {
    if (frames_.empty()) {
      *root_ = std::move(v);
      return root_;
    }
    Frame& f = frames_.back();
    if (f.value->is_array()) {
      auto& array = f.value->get_ref<Json::array_t&>();
      array.push_back(std::move(v));
      return &array.back();
    }
    Json& slot = f.value->get_ref<Json::object_t&>().back().second;
    slot = std::move(v);
    return &slot;
  }

  bool Place(Json&& v) {
    Put(std::move(v));
    return true;
  }

  bool Open(Json::value_t type) {
    if (frames_.size() >= std::size_t(kMaxJsonDepth)) {
      Put(Json(type));
      throw SceneError(Path(), "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    Json* value = Put(Json(type));
    frames_.emplace_back(value);
    return true;
  }

  bool Close() {
    frames_.pop_back();
    return true;
  }

  const std::string& text_;
  Json* root_;
  std::vector<Frame> frames_;
};

void AppendExcerpt(const Json& v, std::size_t limit, std::string& out) {
  if (out.size() > limit) return;
  const auto text = [](const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); };
  switch (v.type()) {
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& e : v) {
        if (out.size() > limit) return;
        out += first ? "" : ",";
        first = false;
        AppendExcerpt(e, limit, out);
      }
      out += ']';
      return;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (out.size() > limit) return;
        out += (first ? "" : ",") + text(it.key().substr(0, limit)) + ":";
        first = false;
        AppendExcerpt(*it, limit, out);
      }
      out += '}';
      return;
    }
    case Json::value_t::string: {
      const std::string& s = v.get_ref<const std::string&>();
      out += text(s.substr(0, limit + 1));
      return;
    }
    default: out += v.dump();
  }
}

}  // namespace

Json ParseSceneJson(const std::string& text) {
  Json root;
  TreeBuilder builder(text, &root);
  Json::sax_parse(text, &builder);
  return root;
}

std::string JsonExcerpt(const Json& value) {
  std::string text;
  AppendExcerpt(value, kExcerptLength, text);
  return Excerpt(text);
}

std::string UnknownKey(const std::string& key, const std::string& expected) {
  return "unknown key " + Quoted(key) + "; expected one of " + expected;
}

std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number with a fraction";
    case Json::value_t::array: return "an array of " + std::to_string(value.size());
    case Json::value_t::object: return "an object";
    default: return "a value of another kind";
  }
}

Real ReadNumber(const Json& value, const JsonPath& path) {
  if (!value.is_number()) throw SceneError(path, "expected a number, got " + Describe(value));
  return value.get<Real>();
}

LONG ReadInteger(const Json& value, const JsonPath& path) {
  if (!value.is_number_integer()) throw SceneError(path, "expected an integer, got " + Describe(value));
  const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<LONG>::max())
                                               : value.get<int64_t>() >= std::numeric_limits<LONG>::min() &&
                                                     value.get<int64_t>() <= std::numeric_limits<LONG>::max();
  if (!fits) throw SceneError(path, "integer " + value.dump() + " is out of the 32-bit range");
  return LONG(value.get<int64_t>());
}

Bool ReadBool(const Json& value, const JsonPath& path) {
  if (!value.is_boolean()) throw SceneError(path, "expected true or false, got " + Describe(value));
  return value.get<bool>();
}

std::string ReadString(const Json& value, const JsonPath& path) {
  if (!value.is_string()) throw SceneError(path, "expected a string, got " + Describe(value));
  return value.get<std::string>();
}

LVector ReadVector(const Json& value, const JsonPath& path) {
  if (!value.is_array() || value.size() != 3)
    throw SceneError(path, "expected a vector [x, y, z], got " + Describe(value));
  return LVector(ReadNumber(value[0], path[0]), ReadNumber(value[1], path[1]), ReadNumber(value[2], path[2]));
}

const Json& ExpectArray(const Json& value, const JsonPath& path) {
  if (!value.is_array()) throw SceneError(path, "expected an array, got " + Describe(value));
  return value;
}

const Json& ExpectObject(const Json& value, const JsonPath& path) {
  if (!value.is_object()) throw SceneError(path, "expected an object, got " + Describe(value));
  return value;
}

}  // namespace lumihost

/*
 * Checks the stored type of a JSON value before converting it, and throws a SceneError carrying
 * the value's path when the check fails. The vector read is built from the number read, with an
 * index added to the path for each component. The array and object checks hand back the reference
 * they were given, so a caller can go through the value in place.
 */
#include "scene_json.h"

#include <limits>

namespace lumihost {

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
  // The test looks at the stored type, not the amount: 3.0 is refused although it is whole.
  if (!value.is_number_integer()) throw SceneError(path, "expected an integer, got " + Describe(value));
  // Each signedness is compared in its own 64-bit type. 3000000000 is unsigned and exceeds
  // 2147483647, so it is refused. Converting to signed first would turn 18446744073709551615 into
  // -1, which would pass.
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<LONG>::max())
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

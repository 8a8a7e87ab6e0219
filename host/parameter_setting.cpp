/*
 * Turns one ID=VALUE text into a typed write to a container. ApplySetting splits it at the first
 * '=', FindElement looks the key up in the description, and the element's data type decides how
 * the value is parsed and which setter runs. A setter is called only after the whole value has
 * parsed, which is what keeps the container unchanged on failure.
 */
#include "parameter_setting.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "parameter_id.h"
#include "terminal_text.h"

namespace lumihost {

namespace {

// The element `key` names by its id or its symbol; null with `problem` set
// for an id out of range, and with it empty for a key the description lacks.
const DescElement* FindElement(const Description& description, const std::string& key, std::string* problem) {
  LONG id = 0;
  const bool numeric = ParseParameterId(key, &id, problem);
  // A numeric key is compared with ids only; the symbol comparison is left to keys that are no
  // number at all.
  if (!numeric && !problem->empty()) return nullptr;
  for (LONG i = 0; i < description.GetElementCount(); ++i) {
    const DescElement& e = description.GetElement(i);
    if (numeric ? e.id[0].id == id : e.symbol == key) return &e;
  }
  return nullptr;
}

bool ParseReal(const std::string& text, Real* out) {
  char* end = nullptr;
  // strtod reports a range error through errno but does not clear it, so an old error would refuse
  // a good number. "1e999" fails by errno, "1.5x" because end stops at the x. The output is
  // written even on failure.
  errno = 0;
  *out = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && errno == 0;
}

}  // namespace

bool ApplySetting(const Description& description, const std::string& setting, BaseContainer* data, std::string* error) {
  const std::string shown = "--set " + Excerpt(setting);
  size_t eq = setting.find('=');
  if (eq == std::string::npos) {
    *error = shown + ": expected ID=VALUE";
    return false;
  }
  const std::string key = setting.substr(0, eq);
  const std::string text = setting.substr(eq + 1);
  std::string problem;
  const DescElement* element = FindElement(description, key, &problem);
  if (!element) {
    *error = shown + ": " + (problem.empty() ? "the description has no element " + Excerpt(key) : problem);
    return false;
  }
  const LONG id = element->id[0].id;
  const LONG dtype = element->id[0].dtype;
  const std::string what = shown + ": " + element->symbol + " (" + host::DescTypeName(dtype) + ")";
  Real v = 0.0;
  // A break means that the text does not fit the type and leads to the shared message after the
  // switch; the other paths return directly.
  switch (dtype) {
    case DTYPE_REAL:
      if (!ParseReal(text, &v)) break;
      data->SetReal(id, v);
      return true;
    case DTYPE_LONG: {
      char* end = nullptr;
      errno = 0;
      long n = std::strtol(text.c_str(), &end, 10);
      // Where long has 64 bits, strtol accepts 3000000000 without an error, so the 32-bit bounds
      // are tested explicitly.
      if (text.empty() || *end != '\0' || errno != 0 || n < INT32_MIN || n > INT32_MAX) break;
      data->SetLong(id, LONG(n));
      return true;
    }
    case DTYPE_BOOL:
      if (text != "true" && text != "false" && text != "1" && text != "0") break;
      data->SetBool(id, text == "true" || text == "1");
      return true;
    case DTYPE_VECTOR: {
      // c2 is npos when either comma is missing. "1,2,3" gives c1 = 1 and c2 = 3; a further comma
      // stays in the third part, which ParseReal then refuses.
      size_t c1 = text.find(','), c2 = c1 == std::string::npos ? c1 : text.find(',', c1 + 1);
      LVector vec;
      if (c2 == std::string::npos || !ParseReal(text.substr(0, c1), &vec.x) ||
          !ParseReal(text.substr(c1 + 1, c2 - c1 - 1), &vec.y) || !ParseReal(text.substr(c2 + 1), &vec.z)) {
        *error = what + ": " + Quoted(text) + " is not X,Y,Z";
        return false;
      }
      data->SetVector(id, vec);
      return true;
    }
    default: *error = what + " cannot be set from the command line"; return false;
  }
  const char* expected = dtype == DTYPE_REAL ? "a number" : dtype == DTYPE_LONG ? "a whole number" : "true or false";
  *error = what + ": " + Quoted(text) + " is not " + expected;
  return false;
}

}  // namespace lumihost

/*
 * Turns the "render", "camera" and "floor" sections of a scene's JSON into RenderSettings and
 * decides whether settings can be rendered. ReadRenderSettings fills a copy through SectionReader,
 * which checks keys and JSON types, then passes the copy to CheckRenderSettings for ranges and
 * camera geometry, and stores it only if both agree. RunRender and RenderImage call
 * CheckRenderSettings too, so settings changed after reading meet the same rules. Throughout, an
 * empty problem string means that the value is fine.
 */
#include "render_settings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "terminal_text.h"

namespace lumihost {

namespace {

using json = Json;

std::string VectorText(const LVector& v) {
  return "[" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + "]";
}

std::string JsonText(const json& v) { return JsonExcerpt(v); }

// Every check below answers an empty string when the value is fine, else
// "expected ..., got ..." for the error message.
std::string FarProblem(Real far) {
  return std::isfinite(far) && far > 0 ? "" : "expected a positive number, got " + NumberText(far);
}

std::string FovProblem(Real fov) {
  // Both ends are excluded: the camera takes the tangent of half the angle, which is 0 at 0
  // degrees and has no finite value at 180. NaN fails both comparisons.
  return fov > 0 && fov < 180 ? "" : "expected degrees above 0 and below 180, got " + NumberText(fov);
}

std::string BackgroundProblem(const LVector& c) {
  // Written as a negated range test so that NaN, for which every comparison is false, is refused
  // as well.
  for (Real v : {c.x, c.y, c.z})
    if (!(v >= 0 && v <= 1)) return "expected three numbers from 0 to 1 (red, green, blue), got " + VectorText(c);
  return "";
}

std::string FiniteProblem(const LVector& v) {
  for (Real r : {v.x, v.y, v.z})
    if (!std::isfinite(r)) return "expected three finite numbers, got " + VectorText(v);
  return "";
}

// Reads typed values out of one scene file. An absent key counts as success and leaves the output
// alone, which is how defaults survive; a wrong one sets the error and answers false.
class SectionReader {
 public:
  SectionReader(const std::string& file, std::string* error) : file_(file), error_(error) {}

  bool Fail(const std::string& path, const std::string& problem) {
    *error_ = file_ + ": " + ShownPath(path) + ": " + problem;
    return false;
  }

  // Finds `name` in the root: null when it is absent. Fails for a section
  // that is not an object or holds a key not in `keys`, so a misspelt key
  // is not silently ignored.
  bool Section(const json& root, const std::string& name, const std::vector<std::string>& keys, const json** section) {
    *section = nullptr;
    auto it = root.find(name);
    if (it == root.end()) return true;
    if (!it->is_object()) return Fail(name, "expected an object, got " + JsonText(*it));
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
      bool known = false;
      std::string list;
      // Runs through all keys even after a match, so that `list` is complete when the message for
      // an unknown key needs it.
      for (const std::string& k : keys) {
        known = known || k == entry.key();
        list += (list.empty() ? "" : ", ") + k;
      }
      if (!known) return Fail((JsonPath(name) / entry.key()).str(), UnknownKey(entry.key(), list));
    }
    *section = &*it;
    return true;
  }

  bool Int(const json& section, const std::string& path, const char* key, const IntRule& rule, int* out) {
    auto it = section.find(key);
    if (it == section.end()) return true;
    // Tests the JSON type, not the value: 320.0 is stored as a floating-point number and is
    // refused, though it is whole.
    if (!it->is_number_integer()) return Fail(path, IntProblem(rule, std::nullopt, JsonText(*it)));
    // Above the range of long long only as an unsigned value; any such
    // value is too large.
    const long long kLargest = std::numeric_limits<long long>::max();
    // 9223372036854775808 is one above the largest long long and could turn negative in a plain
    // conversion, giving the wrong complaint. Pinned to the largest value, it fails as too large.
    bool huge = it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(kLargest);
    long long value = huge ? kLargest : it->get<long long>();
    // Passing the rule also makes the narrowing to int below lossless, since the largest maximum
    // in use is 2147483647.
    std::string problem = IntProblem(rule, value, JsonText(*it));
    if (!problem.empty()) return Fail(path, problem);
    *out = int(value);
    return true;
  }

  // Checks the type only; integers are accepted too, and the range is left to CheckRenderSettings.
  bool Number(const json& section, const std::string& path, const char* key, Real* out) {
    auto it = section.find(key);
    if (it == section.end()) return true;
    if (!it->is_number()) return Fail(path, "expected a number, got " + JsonText(*it));
    *out = it->get<Real>();
    return true;
  }

  bool Vector(const json& section, const std::string& path, const char* key, const char* expected, LVector* out) {
    auto it = section.find(key);
    if (it == section.end()) return true;
    // The array and size tests come first, so the elements are indexed only when there are exactly
    // three.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
      return Fail(path, std::string("expected ") + expected + ", got " + JsonText(*it));
    *out = LVector((*it)[0].get<Real>(), (*it)[1].get<Real>(), (*it)[2].get<Real>());
    return true;
  }

 private:
  // A reference, so the file name passed to the constructor must outlive the reader.
  const std::string& file_;
  std::string* error_;
};

}  // namespace

std::string IntProblem(const IntRule& rule, std::optional<long long> value, const std::string& shown) {
  // An empty value is caught before it is dereferenced. For an image side, -3 gets "expected a
  // positive integer", while 20000, which is one, gets "expected at most 16384" instead.
  if (!value || *value < rule.min) return std::string("expected ") + rule.expected + ", got " + shown;
  if (*value > rule.max) return "expected at most " + std::to_string(rule.max) + ", got " + shown;
  return "";
}

bool ReadRenderSettings(const Json& root, const std::string& file, RenderSettings* out, std::string* error) {
  SectionReader reader(file, error);
  if (!root.is_object()) return reader.Fail("(top level)", "expected an object, got " + JsonText(root));
  // Works on a copy of what the caller passed in: absent keys keep those values, and a failure
  // leaves `*out` untouched.
  RenderSettings s = *out;
  const json* render = nullptr;
  const json* camera = nullptr;
  const json* floor = nullptr;
  // All sections are checked for unknown keys before a value is read, so a misspelt floor key is
  // reported ahead of a bad width.
  if (!reader.Section(root, "render", {"width", "height", "background", "ray_type", "far"}, &render) ||
      !reader.Section(root, "camera", {"position", "target", "up", "fov"}, &camera) ||
      !reader.Section(root, "floor", {"height"}, &floor))
    return false;
  if (render) {
    const char* rgb = "three numbers from 0 to 1 (red, green, blue)";
    if (!reader.Int(*render, "render.width", "width", kSideRule, &s.width) ||
        !reader.Int(*render, "render.height", "height", kSideRule, &s.height) ||
        !reader.Vector(*render, "render.background", "background", rgb, &s.background) ||
        !reader.Int(*render, "render.ray_type", "ray_type", kRayTypeRule, &s.ray_type) ||
        !reader.Number(*render, "render.far", "far", &s.far_distance))
      return false;
  }
  if (camera) {
    const char* xyz = "three numbers (x, y, z)";
    if (!reader.Vector(*camera, "camera.position", "position", xyz, &s.camera.position) ||
        !reader.Vector(*camera, "camera.target", "target", xyz, &s.camera.target) ||
        !reader.Vector(*camera, "camera.up", "up", xyz, &s.camera.up) ||
        !reader.Number(*camera, "camera.fov", "fov", &s.camera.fov_degrees))
      return false;
  }
  if (floor) {
    // A floor section without a height puts the plane through the origin.
    Real height = 0.0;
    if (!reader.Number(*floor, "floor.height", "height", &height)) return false;
    s.floor_height = height;
  }
  // Run on the merged result, because a camera position from the file may clash with a target that
  // was kept from before.
  std::string problem = CheckRenderSettings(s);
  if (!problem.empty()) {
    *error = file + ": " + problem;
    return false;
  }
  *out = s;
  return true;
}

std::string CheckRenderSettings(const RenderSettings& s) {
  struct Check {
    const char* path;
    std::string problem;
  };
  const CameraSettings& c = s.camera;
  // Every entry is evaluated, but only the first problem in this order is reported. The geometry
  // tests below rely on the vectors having been found finite here.
  const Check checks[] = {
      {"render.width", IntProblem(kSideRule, s.width, std::to_string(s.width))},
      {"render.height", IntProblem(kSideRule, s.height, std::to_string(s.height))},
      {"render.background", BackgroundProblem(s.background)},
      {"render.ray_type", IntProblem(kRayTypeRule, s.ray_type, std::to_string(s.ray_type))},
      {"render.far", FarProblem(s.far_distance)},
      {"camera.position", FiniteProblem(c.position)},
      {"camera.target", FiniteProblem(c.target)},
      {"camera.up", FiniteProblem(c.up)},
      {"camera.fov", FovProblem(c.fov_degrees)},
      {"floor.height", !s.floor_height || std::isfinite(*s.floor_height)
                           ? ""
                           : "expected a finite number, got " + NumberText(*s.floor_height)},
      {"threads", IntProblem(kThreadsRule, s.threads, std::to_string(s.threads))},
  };
  for (const Check& check : checks)
    if (!check.problem.empty()) return std::string(check.path) + ": " + check.problem;

  LVector forward = c.target - c.position;
  // PinholeCamera divides by this length to get its viewing direction.
  if (LenSq(forward) == 0) return "camera: the position and the target are the same point";
  if (LenSq(c.up) == 0) return "camera.up: expected a direction, got [0, 0, 0]";
  // Relative to the lengths, so that the test does not depend on the scale
  // of the scene.
  Real across = Len(Cross(c.up, forward));
  if (!(across > 1e-9 * Len(c.up) * Len(forward)))
    return "camera.up: points along the view direction; expected a direction across it";
  return "";
}

}  // namespace lumihost

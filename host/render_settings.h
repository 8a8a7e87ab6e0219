// What a render of lumihost is asked for: image size, background, the
// camera, the ray-type word, the far distance and an optional floor plane.
// The scene file carries them in its "camera", "render" and "floor"
// sections; command-line options override the size and the thread count.
#pragma once

#include <limits>
#include <optional>
#include <string>

#include "c4d_types.h"
#include "scene_json.h"

namespace lumihost {

// Largest image side and thread count the host accepts.
constexpr int kMaxImageSide = 16384;
constexpr int kMaxThreads = 1024;

// A whole-number setting: what it must be, said in the error, and its range.
// The scene file and the command line read a setting by the same rule.
struct IntRule {
  const char* expected;
  long long min;
  long long max;
};
constexpr IntRule kSideRule{"a positive integer", 1, kMaxImageSide};
constexpr IntRule kRayTypeRule{"an integer from 0 to 2147483647", 0, std::numeric_limits<Int32>::max()};
constexpr IntRule kThreadsRule{"0 (every core) or a positive integer", 0, kMaxThreads};

// "expected ..., got SHOWN" when `value` breaks the rule or is no whole
// number at all (empty), else an empty string.
std::string IntProblem(const IntRule& rule, std::optional<long long> value, const std::string& shown);

// A pinhole camera. Looking from `position` towards `target`, `up` fixes the
// roll; `fov_degrees` is the horizontal opening angle. With the defaults the
// camera looks along +z at the origin, +x to the right and +y up.
struct CameraSettings {
  LVector position{0, 0, -500};
  LVector target{0, 0, 0};
  LVector up{0, 1, 0};
  Real fov_degrees = 45.0;
};

struct RenderSettings {
  int width = 320;
  int height = 240;
  // Seen where the volume is transparent; RGB from 0 to 1.
  LVector background{0, 0, 0};
  // Handed to the shader in every ray's volume record.
  Int32 ray_type = 0;
  Real far_distance = RAY_FAR_DISTANCE;
  // The plane y = height that rays can hit; none when empty.
  std::optional<Real> floor_height;
  CameraSettings camera;
  // Render threads; 0 uses every core.
  int threads = 0;
};

// Reads the "camera", "render" and "floor" sections of a scene file's root
// object; a missing section or key keeps its default. Other sections belong
// to the scene reader and are not looked at. On a problem answers false
// with `error` naming the file, the JSON path and what was wrong, e.g.
// "scene.json: render.width: expected a positive integer, got -3".
bool ReadRenderSettings(const Json& root, const std::string& file, RenderSettings* out, std::string* error);

// Checks the settings as a whole (sizes, threads, far distance, a camera
// that can see). Answers an empty string when they can be rendered, else the
// problem with its JSON path, e.g. "camera: the position and the target are
// the same point".
std::string CheckRenderSettings(const RenderSettings& settings);

}  // namespace lumihost

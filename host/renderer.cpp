#include "renderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <new>
#include <system_error>
#include <thread>

namespace lumihost {

namespace {

using Clock = std::chrono::steady_clock;

// The render's ray parameters: no linear workflow (switch 0) and colour
// choice 1, which the effect maps to the same profile value a gradient gets
// from a fresh InitRenderStruct.
constexpr Int32 kColorSwitch = 0;
constexpr Int32 kColorChoice = 1;
constexpr auto kProgressInterval = std::chrono::milliseconds(200);
// How long the pixels between two break tests should take, and the most
// pixels between two.
constexpr auto kBreakInterval = std::chrono::milliseconds(10);
constexpr int kMaxBatch = 1 << 16;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::uint8_t ToByte(Real v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 1) return 255;
  // Rounds to the nearest step: 0.5 becomes floor(127.5 + 0.5) = 128. The tests above keep the
  // value in range for the conversion.
  return std::uint8_t(std::floor(v * 255 + 0.5));
}

// Sets the ray's end: the floor plane when it lies ahead and nearer than the
// far distance, else nothing and the far distance.
void TraceFloor(const RenderSettings& s, const Ray& ray, VolumeData* vd) {
  // The record is reused from pixel to pixel, so the result of the previous ray has to be wiped.
  vd->hit = 0;
  vd->hit_point = LVector(0, 0, 0);
  vd->dist = s.far_distance;
  if (!s.floor_height || ray.v.y == 0) return;
  // A distance, because RayThrough gives ray.v unit length: from y = 100 with v.y = -0.5, a floor
  // at 0 is (0 - 100) / -0.5 = 200 away. A negative t lies behind the camera.
  Real t = (*s.floor_height - ray.p.y) / ray.v.y;
  if (!(t > 0 && t < s.far_distance)) return;
  vd->hit = 1;
  vd->hit_point = ray.p + ray.v * t;
  vd->dist = t;
}

// What the render threads share while they shade.
struct Shading {
  VideoPostData* data;
  BaseVideoPost* node;
  const RenderSettings& settings;
  const PinholeCamera& camera;
  BaseThread* thread;
  RayParameter* ray_parameter;
  bool volumetric;
  RgbImage* image;
  // Rows handed out, against rows finished in rows_done. Only the latter is fit for progress and
  // ray counts, as next_row runs past the height.
  std::atomic<int> next_row{0};
  std::atomic<int> rows_done{0};
  std::atomic<bool> stopped{false};

  // Shades rows until none is left or the render stops. The break test
  // runs between batches of pixels, not only between rows, so that a
  // render stops soon however long its rows take: each batch is sized to
  // take about kBreakInterval, so that cheap pixels do not pay for a test
  // each (the test is shared by all threads) and dear ones are tested one
  // by one. A row cut short by a break does not count as done.
  // `between_rows`, if set, runs after each row this thread finishes.
  void Work(const std::function<void()>& between_rows) {
    const RenderSettings& s = settings;
    Ray ray;
    VolumeData vd;
    vd.ray = &ray;
    vd.raytype = s.ray_type;
    vd.ray_parameter = ray_parameter;
    int batch = 1;  // pixels between two break tests
    int left = 1;   // pixels until the next one
    Clock::time_point tested = Clock::now();
    while (!stopped.load(std::memory_order_relaxed)) {
      int y = next_row.fetch_add(1);
      if (y >= s.height) break;
      std::uint8_t* out = image->rgb.data() + std::size_t(y) * std::size_t(s.width) * 3;
      for (int x = 0; x < s.width; ++x) {
        if (--left == 0) {
          if (stopped.load() || (thread && thread->TestBreak())) {
            stopped.store(true);
            return;
          }
          const Clock::time_point now = Clock::now();
          const auto took = now - tested;
          if (took < kBreakInterval / 2 && batch < kMaxBatch) batch *= 2;
          if (took > kBreakInterval * 2 && batch > 1) batch /= 2;
          left = batch;
          tested = now;
        }
        ray = camera.RayThrough(x, y);
        TraceFloor(s, ray, &vd);
        vd.col = LVector(0, 0, 0);
        vd.trans = LVector(1, 1, 1);
        if (volumetric) data->CalcVolumetric(Interface(node), &vd);
        *out++ = ToByte(s.background.x * vd.trans.x + vd.col.x);
        *out++ = ToByte(s.background.y * vd.trans.y + vd.col.y);
        *out++ = ToByte(s.background.z * vd.trans.z + vd.col.z);
      }
      rows_done.fetch_add(1);
      if (between_rows) between_rows();
    }
  }
};

// Closes the render when it goes out of scope, so that every way out of
// RenderImage after a successful or failed open pairs the two calls.
class RenderCall {
 public:
  RenderCall(VideoPostData* data, BaseVideoPost* node, const VideoPostStruct& vps)
      : data_(data), node_(node), vps_(vps) {}
  RenderCall(const RenderCall&) = delete;
  RenderCall& operator=(const RenderCall&) = delete;
  LONG Open() {
    vps_.open = 1;
    opened_ = true;
    return data_->Execute(Interface(node_), &vps_);
  }
  ~RenderCall() {
    if (!opened_) return;
    vps_.open = 0;
    data_->Execute(Interface(node_), &vps_);
  }

 private:
  VideoPostData* data_;
  BaseVideoPost* node_;
  VideoPostStruct vps_;
  bool opened_ = false;
};

RenderResult Failure(std::string error) {
  RenderResult r;
  r.status = RenderStatus::kFailed;
  r.error = std::move(error);
  return r;
}

}  // namespace

int RenderThreadCount(const RenderSettings& settings) {
  int n = settings.threads;
  if (n <= 0) n = int(std::thread::hardware_concurrency());
  // hardware_concurrency may answer 0, which is raised to 1. Threads beyond the number of rows
  // would have no work: 8 threads for 5 rows become 5.
  return std::max(1, std::min(n, settings.height));
}

// Relies on CheckRenderSettings having passed, since neither length divided by here may be zero.
// `up` need not be at a right angle to the view: up_ is rebuilt from the two unit vectors.
PinholeCamera::PinholeCamera(const RenderSettings& s) : origin_(s.camera.position) {
  LVector forward = s.camera.target - s.camera.position;
  forward_ = forward / Len(forward);
  LVector right = Cross(s.camera.up, forward_);
  right_ = right / Len(right);
  up_ = Cross(forward_, right_);
  const Real kPi = 3.14159265358979323846;
  // Dividing by 360 halves the angle and converts it to radians in one step. At 90 degrees the
  // half width is 1, and for 320x240 the half height is 0.75.
  half_width_ = std::tan(s.camera.fov_degrees * kPi / 360.0);
  half_height_ = half_width_ * Real(s.height) / Real(s.width);
  width_ = s.width;
  height_ = s.height;
}

Ray PinholeCamera::RayThrough(int x, int y) const {
  // The 0.5 aims at the pixel's centre: x = 0 of 320 gives -0.996875 times the half width. `sy`
  // has the opposite sign because rows count from the top.
  Real sx = ((Real(x) + 0.5) / Real(width_) * 2.0 - 1.0) * half_width_;
  Real sy = (1.0 - (Real(y) + 0.5) / Real(height_) * 2.0) * half_height_;
  LVector d = forward_ + right_ * sx + up_ * sy;
  Ray ray;
  ray.p = origin_;
  ray.v = d / Len(d);
  return ray;
}

RenderResult RenderImage(VideoPostData* data, BaseVideoPost* node, BaseDocument* doc, const BaseTime& time,
                         const RenderSettings& settings, BaseThread* thread, const RenderHooks& hooks) {
  if (!data || !node) return Failure("no video post node to render with");
  std::string problem = CheckRenderSettings(settings);
  if (!problem.empty()) return Failure(problem);

  RenderResult result;
  // Handed out only when every row is shaded.
  RgbImage image;
  image.width = settings.width;
  image.height = settings.height;
  try {
    image.rgb.assign(std::size_t(settings.width) * std::size_t(settings.height) * 3, 0);
  } catch (const std::bad_alloc&) {
    return Failure("not enough memory for a " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                   " image");
  }
  bool volumetric = (data->GetRenderInfo(Interface(node)) & VIDEOPOSTINFO_CALCVOLUMETRIC) != 0;

  RayParameter ray_parameter{};
  ray_parameter.color_switch = kColorSwitch;
  ray_parameter.color_choice = kColorChoice;
  VolumeData render_volume;
  render_volume.ray_parameter = &ray_parameter;
  VideoPostStruct vps;
  vps.vp = VIDEOPOSTCALL_RENDER;
  vps.thread = Interface(thread);
  vps.vd = &render_volume;
  vps.doc = Interface(doc);
  vps.time = time;

  RenderCall call(data, node, vps);
  Clock::time_point start = Clock::now();
  result.open_answer = call.Open();
  result.prepare_seconds = SecondsSince(start);
  switch (result.open_answer) {
    case RAY_OK: break;
    case RAY_USERBREAK:
      result.status = RenderStatus::kUserBreak;
      result.error = "stopped by the user during the render preparation";
      return result;
    case RAY_NOMEM:
      result.status = RenderStatus::kOutOfMemory;
      result.error = "the render preparation ran out of memory";
      return result;
    default:
      result.status = RenderStatus::kFailed;
      result.error = "the render preparation failed with answer " + std::to_string(result.open_answer);
      return result;
  }
  if (hooks.opened) hooks.opened();

  PinholeCamera camera(settings);
  Shading shading{data, node, settings, camera, thread, &ray_parameter, volumetric, &image};
  start = Clock::now();
  int wanted = RenderThreadCount(settings);
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(std::size_t(wanted - 1));
    for (int i = 1; i < wanted; ++i) helpers.emplace_back([&shading] { shading.Work({}); });
  } catch (const std::system_error&) {
    // Fewer threads shade the same image, only more slowly.
  } catch (const std::bad_alloc&) {
  }
  // This thread shades too, and reports progress between its rows.
  Clock::time_point reported = start;
  std::function<void()> report;
  if (hooks.progress)
    report = [&] {
      if (Clock::now() - reported < kProgressInterval) return;
      reported = Clock::now();
      hooks.progress(shading.rows_done.load(), settings.height);
    };
  shading.Work(report);
  for (std::thread& t : helpers) t.join();
  result.shade_seconds = SecondsSince(start);
  result.threads = int(helpers.size()) + 1;
  result.rays = std::int64_t(shading.rows_done.load()) * settings.width;
  if (hooks.progress) hooks.progress(shading.rows_done.load(), settings.height);

  // A break that came once every pixel was shaded stops nothing: the image
  // is whole.
  if (shading.rows_done.load() < settings.height) {
    result.status = RenderStatus::kUserBreak;
    result.error = "stopped by the user while shading";
    return result;
  }
  result.status = RenderStatus::kDone;
  result.image = std::move(image);
  return result;
}

}  // namespace lumihost

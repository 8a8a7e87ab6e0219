// The host's render loop, its settings, the PNG writer and the render
// command's error handling, driven through a scripted video post node.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "png_writer.h"
#include "render_command.h"
#include "render_settings.h"
#include "renderer.h"
#include "support/host_view.h"
#include "support/png_file.h"
#include "support/test_support.h"

namespace lumihost {
namespace {

// What a volume shader saw of one ray.
struct SeenRay {
  // A copy taken during the call, since the host's VolumeData is only known to be valid until the
  // call returns.
  Ray ray;
  Int32 raytype;
  Real dist;
  Int32 hit;
  // Compared only where `hit` is set; on a miss the floor test looks at `dist` alone.
  LVector hit_point;
};

// A video post node that answers the open call as told, logs the render
// calls, records every ray and shades it with `shade` (by default a colour
// that varies smoothly with the direction).
class ScriptedNode : public VideoPostData {
 public:
  // Returned from the open call only; the close call answers RAY_OK whatever is set here.
  LONG open_answer = RAY_OK;
  LONG render_info = VIDEOPOSTINFO_CALCVOLUMETRIC;
  std::function<LONG(VideoPostStruct*)> on_open;  // replaces open_answer when set
  // Render threads call this at the same time and without a lock, so a replacement that counts or
  // signals needs atomics, as the tests below use. The default can give a negative red (the sine
  // for v.x just below 0) and thus also exercises clamping; its transparency stays within 0 to 1
  // because the rays have unit length.
  std::function<void(VolumeData*)> shade = [](VolumeData* vd) {
    const LVector& v = vd->ray->v;
    vd->col = LVector(std::sin(v.x * 7.0) * 0.5, v.y * v.y, std::fabs(v.z) * 0.25);
    vd->trans = LVector(0.5, 0.25, 1.0 - std::fabs(v.x));
  };

  // Written without a lock by Execute and by the test's "opened" hook, so it relies on those never
  // overlapping. Shading calls must not write here; they go through mutex_ into rays_.
  std::vector<std::string> log;
  // A shallow copy: after the render its pointers may be compared but not followed. What vd leads
  // to is therefore copied during the call, into open_ray_parameter.
  VideoPostStruct open_call;
  RayParameter open_ray_parameter{};
  ::BaseThread* render_thread = nullptr;
  // Counted rather than asserted on the spot, because the calls come from render threads; the test
  // reads the total once the render is over.
  std::atomic<int> calls_outside_render{0};
  std::atomic<bool> interrupted{false};

  // Returns a copy in order of arrival, which with several threads is not pixel order. Tests can
  // check each ray by itself or count them, but not look one up by its pixel.
  std::vector<SeenRay> Rays() {
    std::lock_guard<std::mutex> lock(mutex_);
    return rays_;
  }

  LONG GetRenderInfo(::BaseVideoPost*) override { return render_info; }

  LONG Execute(::BaseVideoPost*, VideoPostStruct* vps) override {
    log.push_back(vps->open ? "open" : "close");
    // Stored before the early return, so that the close call clears it. It is also true after an
    // open call that answered with an error; shading after a refused open shows up as recorded
    // rays instead.
    open_.store(vps->open != 0);
    if (!vps->open) return RAY_OK;
    open_call = *vps;
    render_thread = vps->thread;
    if (vps->vd && vps->vd->GetRayParameter(0)) open_ray_parameter = *vps->vd->GetRayParameter(0);
    return on_open ? on_open(vps) : open_answer;
  }

  void CalcVolumetric(::BaseVideoPost*, VolumeData* vd) override {
    if (!open_.load()) calls_outside_render.fetch_add(1);
    {
      // The lock covers the recording alone. `shade` runs outside it, so that a shader that waits
      // for a break does not hold up the other threads.
      std::lock_guard<std::mutex> lock(mutex_);
      rays_.push_back({*vd->ray, vd->raytype, vd->dist, vd->hit, vd->hit_point});
    }
    shade(vd);
  }

 private:
  std::mutex mutex_;
  std::vector<SeenRay> rays_;
  std::atomic<bool> open_{false};
};

// The camera stands above and before the origin and looks down at it, so a floor below it comes
// into view. The thread count keeps its default of 0, which means every core.
RenderSettings SmallSettings(int width = 24, int height = 18) {
  RenderSettings s;
  s.width = width;
  s.height = height;
  s.background = LVector(0.1, 0.6, 0.3);
  s.camera.position = LVector(3, 40, -200);
  s.camera.target = LVector(0, 0, 0);
  s.camera.fov_degrees = 60;
  return s;
}

RenderResult Render(ScriptedNode* data, const RenderSettings& s, BaseThread* thread = nullptr,
                    const RenderHooks& hooks = {}) {
  static BaseVideoPost node(ID_SOLIDSPLINES_VIDEOPOST);
  // The document is only a marker address for the open-call test to compare; it points to no
  // object, and ScriptedNode never follows it. The time, 12 over 25, is checked by the same test.
  return RenderImage(data, &node, reinterpret_cast<BaseDocument*>(0x1000), BaseTime(12, 25), s, thread, hooks);
}

bool FileExists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

TEST(Renderer, ImageIsTheSameForAnyThreadCount) {
  RenderSettings s = SmallSettings(37, 29);
  s.floor_height = -10.0;
  std::vector<std::uint8_t> first;
  // One thread comes first, as the reference for the others. The 29 rows divide evenly among
  // neither 8 nor 3 threads (remainders 5 and 2), so uneven shares are covered; 0 takes every
  // core.
  for (int threads : {1, 8, 3, 0}) {
    ScriptedNode data;
    s.threads = threads;
    RenderResult r = Render(&data, s);
    ASSERT_EQ(r.status, RenderStatus::kDone) << r.error;
    EXPECT_EQ(r.rays, 37 * 29);
    EXPECT_EQ(data.Rays().size(), std::size_t(37 * 29));
    // Checked for 8 alone: what 0 resolves to depends on the machine.
    if (threads == 8) {
      EXPECT_EQ(r.threads, 8);
    }
    if (first.empty())
      first = r.image.rgb;
    else
      EXPECT_TRUE(r.image.rgb == first) << threads << " threads gave another image than 1 thread";
  }
}

TEST(Renderer, OpenCallCarriesTheRenderRecords) {
  ScriptedNode data;
  BaseThread thread;
  RenderSettings s = SmallSettings();
  // Must reach every volume call unchanged, which the loop at the end checks ray by ray.
  s.ray_type = 0x400;
  RenderResult r = Render(&data, s, &thread);
  ASSERT_EQ(r.status, RenderStatus::kDone) << r.error;
  EXPECT_EQ(data.open_call.vp, VIDEOPOSTCALL_RENDER);
  EXPECT_EQ(data.open_call.thread, Interface(&thread));
  EXPECT_EQ(data.open_call.doc, Interface(reinterpret_cast<BaseDocument*>(0x1000)));
  EXPECT_EQ(data.open_call.time.GetNumerator(), 12);
  EXPECT_EQ(data.open_call.time.GetDenominator(), 25);
  ASSERT_NE(data.open_call.vd, nullptr);
  EXPECT_EQ(data.open_ray_parameter.color_switch, 0);
  EXPECT_EQ(data.open_ray_parameter.color_choice, 1);
  for (const SeenRay& ray : data.Rays()) ASSERT_EQ(ray.raytype, 0x400);
}

// Every way through a render opens once and closes once, and shades only
// in between.
TEST(Renderer, OpenAndCloseArePairedWhateverHappens) {
  struct Case {
    const char* name;
    LONG open_answer;
    // Counts from 1. At 1 the render stops before it has shaded anything; at 2 the first test
    // passes, some pixels are shaded, and the second test ends the render.
    Int64 break_at_test;  // 0: no break
    RenderStatus status;
    bool shades;
  };
  // An answer outside the known ones, here 7, becomes kFailed, while r.open_answer still carries
  // the 7 itself. Each case runs with one thread and with four, as the break reaches the pixels by
  // different ways.
  const Case cases[] = {
      {"success", RAY_OK, 0, RenderStatus::kDone, true},
      {"out of memory in preparation", RAY_NOMEM, 0, RenderStatus::kOutOfMemory, false},
      {"user break in preparation", RAY_USERBREAK, 0, RenderStatus::kUserBreak, false},
      {"unknown answer of preparation", 7, 0, RenderStatus::kFailed, false},
      {"break while shading", RAY_OK, 2, RenderStatus::kUserBreak, true},
      {"break before the first pixel", RAY_OK, 1, RenderStatus::kUserBreak, false},
  };
  for (const Case& c : cases) {
    for (int threads : {1, 4}) {
      ScriptedNode data;
      data.open_answer = c.open_answer;
      BaseThread thread;
      thread.BreakAtTest(c.break_at_test);
      RenderSettings s = SmallSettings();
      s.threads = threads;
      RenderHooks hooks;
      // Writes into the same log as Execute, so that one comparison proves the order: the hook
      // runs after an open call that answered RAY_OK and before the close. A refused open skips
      // the hook but is still closed.
      hooks.opened = [&] { data.log.push_back("opened hook"); };
      RenderResult r = Render(&data, s, &thread, hooks);
      std::string label = std::string(c.name) + ", " + std::to_string(threads) + " threads";
      EXPECT_EQ(r.status, c.status) << label << ": " << r.error;
      EXPECT_EQ(r.open_answer, c.open_answer) << label;
      std::vector<std::string> expected = {"open", "close"};
      if (c.open_answer == RAY_OK) expected = {"open", "opened hook", "close"};
      EXPECT_EQ(data.log, expected) << label;
      EXPECT_EQ(data.calls_outside_render.load(), 0) << label;
      EXPECT_EQ(!data.Rays().empty(), c.shades) << label;
      // A render that did not finish hands out no partial image, though some pixels may have been
      // shaded.
      if (c.status != RenderStatus::kDone) {
        EXPECT_TRUE(r.image.rgb.empty()) << label;
      }
      EXPECT_EQ(r.rays % s.width, 0) << label << ": only whole rows count";
    }
  }
}

// A render whose rows take long stops within a row, not at its end: the
// batches of pixels between two break tests are sized by time (about 10 ms),
// so pixels of 200 us each get a test every few dozen, where batches that
// only grew would have reached hundreds of pixels by the time the break
// comes.
TEST(Renderer, ABreakStopsARenderWithinARow) {
  ScriptedNode data;
  // A single row on a single thread: at 200 us a pixel it takes 0.8 s, and a renderer that looked
  // for a break only between rows would shade all the remaining 3400 pixels.
  RenderSettings s = SmallSettings(4000, 1);
  s.threads = 1;
  // About 120 ms into the row, late enough for the batch size to have settled.
  constexpr int kBreakAt = 600;
  std::atomic<int> shaded{0};
  data.shade = [&](VolumeData*) {
    // fetch_add returns the count before this pixel, so adding 1 gives its number, and exactly one
    // pixel asks for the break. The thread pointer was stored by the open call, which comes before
    // any shading.
    if (shaded.fetch_add(1) + 1 == kBreakAt) testing_support::HostOf(data.render_thread)->RequestBreak();
    // Waited out on the clock: a sleep this short may return at once (it
    // does under Wine), which would make the pixels cheap.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::microseconds(200)) {
    }
  };
  BaseThread thread;
  RenderResult r = Render(&data, s, &thread);
  EXPECT_EQ(r.status, RenderStatus::kUserBreak) << r.error;
  // A 10 ms batch holds about 50 of these pixels, so the limit of 200 leaves room for about four
  // batches on a busy machine.
  EXPECT_LT(shaded.load() - kBreakAt, 200) << "the row went on long after the break";
  // The only row was cut short, and the ray count takes in whole rows alone.
  EXPECT_EQ(r.rays, 0);
}

// A break that comes while the last pixel is shaded is too late to save
// any work: the image is whole and is kept.
TEST(Renderer, ABreakAfterThePixelsAreDoneKeepsTheImage) {
  for (int threads : {1, 3}) {
    ScriptedNode data;
    RenderSettings s = SmallSettings();
    s.threads = threads;
    std::atomic<int> shaded{0};
    const int pixels = s.width * s.height;
    data.shade = [&](VolumeData*) {
      // The break comes from the 432nd call, whichever thread makes it, and not from a fixed
      // pixel. Only then has every other pixel at least been started, so no work is left to be
      // saved.
      if (shaded.fetch_add(1) + 1 == pixels) testing_support::HostOf(data.render_thread)->RequestBreak();
    };
    BaseThread thread;
    RenderResult r = Render(&data, s, &thread);
    EXPECT_EQ(r.status, RenderStatus::kDone) << threads << " threads: " << r.error;
    EXPECT_EQ(r.image.rgb.size(), std::size_t(pixels) * 3) << threads << " threads";
  }
}

TEST(Renderer, BadSettingsFailBeforeTheOpenCall) {
  ScriptedNode data;
  RenderSettings s = SmallSettings();
  s.width = 0;
  RenderResult r = Render(&data, s);
  EXPECT_EQ(r.status, RenderStatus::kFailed);
  // No file name leads the message, since these settings did not come through ReadRenderSettings.
  EXPECT_EQ(r.error, "render.width: expected a positive integer, got 0");
  // Nothing was opened, so there must be no close call either.
  EXPECT_TRUE(data.log.empty());
}

TEST(Renderer, FloorHitCarriesHitPointAndDistance) {
  struct Case {
    const char* name;
    Real floor;
    Real far;
    bool downward_rays_hit;
  };
  // The camera is 15 above the floor, and even the steepest ray of this view travels more than 20
  // to reach it. In the last case the downward rays thus meet the plane beyond the far distance
  // and count as misses.
  const Case cases[] = {
      {"floor below the camera", -5.0, RAY_FAR_DISTANCE, true},
      {"floor nearer than far", -5.0, 1e4, true},
      {"floor beyond far", -5.0, 20.0, false},
  };
  for (const Case& c : cases) {
    ScriptedNode data;
    RenderSettings s = SmallSettings(16, 12);
    s.camera.position = LVector(1, 10, -30);
    s.camera.target = LVector(1, 0, 0);
    s.floor_height = c.floor;
    s.far_distance = c.far;
    ASSERT_EQ(Render(&data, s).status, RenderStatus::kDone) << c.name;
    int hits = 0;
    for (const SeenRay& seen : data.Rays()) {
      const Ray& ray = seen.ray;
      // The expected answer is worked out anew from the ray the node saw. With v.y = -0.5 the
      // plane lies (-5 - 10) / -0.5 = 30 along the ray: a hit when far is 1e4, a miss when far is
      // 20. Level and upward rays never reach it.
      bool hits_plane = ray.v.y < 0 && (c.floor - ray.p.y) / ray.v.y < c.far;
      ASSERT_EQ(seen.hit != 0, hits_plane && c.downward_rays_hit) << c.name;
      if (!seen.hit) {
        EXPECT_EQ(seen.dist, c.far) << c.name;
        continue;
      }
      ++hits;
      EXPECT_NEAR(seen.hit_point.y, c.floor, 1e-9) << c.name;
      // Exact equality: the hit point must come from this very expression, so that a shader that
      // computes it again gets the same bits. The height above is only near the floor's because of
      // rounding.
      EXPECT_EQ(seen.hit_point, ray.p + ray.v * seen.dist) << c.name;
      EXPECT_NEAR(Len(seen.hit_point - ray.p), seen.dist, 1e-9) << c.name;
    }
    // Keeps the loop from passing without having seen a single hit where hits are expected.
    EXPECT_EQ(hits > 0, c.downward_rays_hit) << c.name;
  }
}

TEST(Renderer, WithoutFloorNoRayHits) {
  ScriptedNode data;
  // floor_height stays unset, so the downward rays of this view must also run on to the default
  // far distance.
  RenderSettings s = SmallSettings(8, 6);
  ASSERT_EQ(Render(&data, s).status, RenderStatus::kDone);
  for (const SeenRay& seen : data.Rays()) {
    ASSERT_EQ(seen.hit, 0);
    ASSERT_EQ(seen.dist, RAY_FAR_DISTANCE);
  }
}

TEST(Renderer, CameraRaysAreUnitLengthFromTheCamera) {
  RenderSettings s = SmallSettings(33, 21);
  s.camera.position = LVector(-7, 3, 12);
  s.camera.target = LVector(100, -40, 9);
  // Neither of unit length nor at right angles to the view, so the camera has to straighten it
  // into axes of its own for the rays to come out right.
  s.camera.up = LVector(0.2, 1, 0);
  PinholeCamera camera(s);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      Ray ray = camera.RayThrough(x, y);
      ASSERT_EQ(ray.p, s.camera.position);
      ASSERT_NEAR(Len(ray.v), 1.0, 1e-15) << x << "," << y;
    }
  // The centre pixel of an odd-sized image looks at the target.
  LVector forward = s.camera.target - s.camera.position;
  // With 33 x 21 pixels the middle one is ((33 - 1) / 2, (21 - 1) / 2) = (16, 10). The dot product
  // of two unit vectors is 1 only when they point the same way.
  LVector centre = camera.RayThrough(16, 10).v;
  EXPECT_NEAR(Dot(centre, forward / Len(forward)), 1.0, 1e-12);
}

TEST(Renderer, CameraLooksAlongZWithXRightAndYUp) {
  // A 90 degree opening: the outer pixel centres of a 3-pixel row lie at
  // two thirds of the way to the image edge.
  RenderSettings s;
  s.width = 3;
  s.height = 3;
  s.camera.position = LVector(0, 0, 0);
  s.camera.target = LVector(0, 0, 5);
  s.camera.fov_degrees = 90;
  PinholeCamera camera(s);
  // Scales a ray to unit length: k (about 0.832) for a pixel off centre along one axis, from (2/3,
  // 0, 1), and kk (about 0.728) for a corner pixel, from (2/3, 2/3, 1).
  const Real k = 1.0 / std::sqrt(1.0 + 4.0 / 9.0);
  const Real kk = 1.0 / std::sqrt(1.0 + 8.0 / 9.0);
  struct Case {
    int x, y;
    LVector v;
  };
  // Rows count downwards from the top: y = 0 looks up (+y) and y = 2 looks down, while x grows to
  // the right. The corner case would show the two axes swapped or one of them mirrored.
  const Case cases[] = {
      {1, 1, {0, 0, 1}},
      {2, 1, {2.0 / 3.0 * k, 0, k}},
      {0, 1, {-2.0 / 3.0 * k, 0, k}},
      {1, 0, {0, 2.0 / 3.0 * k, k}},
      {0, 2, {-2.0 / 3.0 * kk, -2.0 / 3.0 * kk, kk}},
  };
  for (const Case& c : cases) {
    LVector v = camera.RayThrough(c.x, c.y).v;
    EXPECT_NEAR(v.x, c.v.x, 1e-12) << c.x << "," << c.y;
    EXPECT_NEAR(v.y, c.v.y, 1e-12) << c.x << "," << c.y;
    EXPECT_NEAR(v.z, c.v.z, 1e-12) << c.x << "," << c.y;
  }
}

TEST(Renderer, PixelIsBackgroundTimesTransparencyPlusColour) {
  const Real nan = std::nan("");
  struct Case {
    const char* name;
    LVector background, trans, col;
    std::uint8_t r, g, b;
  };
  // Each channel is background * trans + col, clamped to 0..1, times 255 and rounded: 1 * 0.5 +
  // 0.1 = 0.6 gives 153, and 0.5 gives 127.5, so 128. Only the sum is clamped: a transparency of
  // -3 with colour 1 gives -2 and so black, where clamping the transparency first would give 255.
  // A NaN blackens its own channel and leaves the others alone.
  const Case cases[] = {
      {"clear volume shows the background", {0.2, 0.5, 1.0}, {1, 1, 1}, {0, 0, 0}, 51, 128, 255},
      {"opaque volume shows its colour", {0.9, 0.9, 0.9}, {0, 0, 0}, {0.25, 0.75, 1.0 / 255}, 64, 191, 1},
      {"half and half", {1, 0.5, 0}, {0.5, 0.5, 0.5}, {0.1, 0.1, 0.1}, 153, 89, 26},
      {"clamped above 1 and below 0", {1, 1, 0}, {1, 1, 1}, {0.5, -2, -0.1}, 255, 0, 0},
      {"negative transparency", {1, 1, 1}, {-3, -3, -3}, {1, 0.5, 0}, 0, 0, 0},
      {"not a number is black", {0.5, 0.5, 0.5}, {nan, 1, 1}, {0, nan, 0}, 0, 0, 128},
  };
  for (const Case& c : cases) {
    ScriptedNode data;
    data.shade = [&c](VolumeData* vd) {
      vd->trans = c.trans;
      vd->col = c.col;
    };
    RenderSettings s = SmallSettings(5, 4);
    s.background = c.background;
    RenderResult r = Render(&data, s);
    ASSERT_EQ(r.status, RenderStatus::kDone) << c.name;
    for (std::size_t i = 0; i < r.image.rgb.size(); i += 3) {
      ASSERT_EQ(r.image.rgb[i], c.r) << c.name;
      ASSERT_EQ(r.image.rgb[i + 1], c.g) << c.name;
      ASSERT_EQ(r.image.rgb[i + 2], c.b) << c.name;
    }
  }
}

TEST(Renderer, NodeWithoutVolumetricCallsShowsTheBackground) {
  ScriptedNode data;
  // Without the CALCVOLUMETRIC bit the host must not call the shader at all; the pixels are then
  // the bare background, again rounded from 127.5 to 128 for blue.
  data.render_info = 0;
  RenderSettings s = SmallSettings(5, 4);
  s.background = LVector(0, 1, 0.5);
  RenderResult r = Render(&data, s);
  ASSERT_EQ(r.status, RenderStatus::kDone);
  EXPECT_TRUE(data.Rays().empty());
  for (std::size_t i = 0; i < r.image.rgb.size(); i += 3)
    ASSERT_EQ(std::vector<int>({r.image.rgb[i], r.image.rgb[i + 1], r.image.rgb[i + 2]}),
              std::vector<int>({0, 255, 128}));
}

// --- PNG

RgbImage ReadPng(const std::string& path) {
  testing_support::PngImage png = testing_support::ReadPngFile(path);
  RgbImage image;
  image.width = png.width;
  image.height = png.height;
  image.rgb = png.rgb;
  return image;
}

TEST(PngWriter, RoundTripKeepsEveryByte) {
  const int w = 7, h = 5;
  std::vector<std::uint8_t> rgb(w * h * 3);
  // Neighbouring bytes differ by 37 or 38 and rows by 16 (modulo 256), so swapped channels,
  // shifted bytes or exchanged rows would show. The cast keeps the low 8 bits: i = 104 gives 3882,
  // stored as 42.
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = std::uint8_t(i * 37 + i / 3);
  const testing_support::TemporaryFolder folder;
  const std::string path = folder.File("round_trip.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, w, h, rgb.data(), &error)) << error;
  RgbImage back = ReadPng(path);
  EXPECT_EQ(back.width, w);
  EXPECT_EQ(back.height, h);
  EXPECT_TRUE(back.rgb == rgb);
}

#if !defined(_WIN32)
// A new image is written beside the old one and renamed over it: the path
// names a new file at once, and a reader that has the old one open goes on
// reading the old image whole. Renders that write one path at once thus never
// leave a mix of two images.
TEST(PngWriter, ANewImageReplacesTheOldFileWhole) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder.File("out.png");
  const std::uint8_t black[3] = {0, 0, 0};
  std::string error;
  ASSERT_TRUE(WritePng(path, 1, 1, black, &error)) << error;
  const std::string old_bytes = testing_support::FileText(path);
  struct stat old_file {};
  ASSERT_EQ(::stat(path.c_str(), &old_file), 0);
  // Stays open across the second write. An open file lives on after another is renamed over its
  // name, so its inode number cannot be given to the new file, and comparing the two numbers below
  // is meaningful.
  std::FILE* reader = std::fopen(path.c_str(), "rb");
  ASSERT_NE(reader, nullptr);

  // Larger than the first image, so that the width read back at the end tells the new file from
  // the old.
  const std::vector<std::uint8_t> white(4 * 4 * 3, 255);
  ASSERT_TRUE(WritePng(path, 4, 4, white.data(), &error)) << error;
  struct stat new_file {};
  ASSERT_EQ(::stat(path.c_str(), &new_file), 0);
  EXPECT_NE(new_file.st_ino, old_file.st_ino) << "the old file was written over in place";
  std::string read_on;
  char buffer[256];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, reader)) > 0;) read_on.append(buffer, n);
  std::fclose(reader);
  EXPECT_EQ(read_on, old_bytes);
  EXPECT_EQ(ReadPng(path).width, 4);
}
#endif

TEST(PngWriter, UnwritablePathsAreClearErrors) {
  std::uint8_t pixel[3] = {1, 2, 3};
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {"/nonexistent-dir/out.png",
       "/nonexistent-dir/out.png: cannot make a file in its folder /nonexistent-dir: No such file or directory"},
      {testing::TempDir(), testing::TempDir() + ": is a directory; the image must go to a regular file"},
      {"", "the output path is empty"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WritePng(c.path, 1, 1, pixel, &error)) << c.path;
    // Compares the beginning only, so that the message may go on with further detail.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    // Cleared so that the next check cannot pass on the message left by WritePng. CheckWritable
    // must give the same wording, which lets a command refuse a path before it renders.
    error.clear();
    EXPECT_FALSE(CheckWritable(c.path, &error)) << c.path;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
  }
}

TEST(PngWriter, WritabilityCheckLeavesNoFile) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder.File("probe.png");
  std::string error;
  // The check must clean up after itself: a render that fails later is expected to leave no file
  // under the output name.
  ASSERT_TRUE(CheckWritable(path, &error)) << error;
  EXPECT_FALSE(FileExists(path));
}

// --- settings

lumihost::Json Parse(const char* text) { return lumihost::Json::parse(text); }

TEST(RenderSettingsReader, ReadsEverySection) {
  RenderSettings s;
  std::string error;
  // "objects" is no render setting, yet the reader accepts it at the top level, while an unknown
  // key within a section is an error.
  ASSERT_TRUE(ReadRenderSettings(Parse(R"({
      "objects": [],
      "camera": {"position": [1, 2, 3], "target": [4, 5, 6.5], "up": [0, 0, 1], "fov": 30},
      "render": {"width": 640, "height": 360, "background": [0.1, 0.2, 0.3], "ray_type": 1024, "far": 5000},
      "floor": {"height": -2.5}})"),
                                 "scene.json", &s, &error))
      << error;
  EXPECT_EQ(s.camera.position, LVector(1, 2, 3));
  EXPECT_EQ(s.camera.target, LVector(4, 5, 6.5));
  EXPECT_EQ(s.camera.up, LVector(0, 0, 1));
  EXPECT_EQ(s.camera.fov_degrees, 30);
  EXPECT_EQ(s.width, 640);
  EXPECT_EQ(s.height, 360);
  EXPECT_EQ(s.background, LVector(0.1, 0.2, 0.3));
  EXPECT_EQ(s.ray_type, 1024);
  EXPECT_EQ(s.far_distance, 5000);
  ASSERT_TRUE(s.floor_height.has_value());
  EXPECT_EQ(*s.floor_height, -2.5);
}

TEST(RenderSettingsReader, MissingSectionsKeepTheDefaults) {
  RenderSettings s;
  std::string error;
  ASSERT_TRUE(ReadRenderSettings(Parse(R"({"render": {"width": 100}, "floor": {}})"), "a.json", &s, &error)) << error;
  RenderSettings d;
  EXPECT_EQ(s.width, 100);
  EXPECT_EQ(s.height, d.height);
  EXPECT_EQ(s.far_distance, RAY_FAR_DISTANCE);
  EXPECT_EQ(s.ray_type, 0);
  EXPECT_EQ(s.camera.position, d.camera.position);
  // An empty floor section still switches the floor on, at height 0. Settings nobody has read into
  // have no floor, as the last line checks.
  EXPECT_EQ(*s.floor_height, 0.0);
  ASSERT_TRUE(ReadRenderSettings(Parse("{}"), "a.json", &s, &error));
  EXPECT_FALSE(RenderSettings().floor_height.has_value());
}

TEST(RenderSettingsReader, ErrorsNameFilePathAndProblem) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Some cases guard a particular slip. 18446744073709551615 is 2^64 - 1, which read as a signed
  // number would be -1 and be reported as not positive instead of too large. Of two unknown keys
  // the first in the file is named, "zoom", although "angle" sorts before it. Both 0 and 180
  // degrees are refused because the image plane would have no width at the one and no finite width
  // at the other.
  const Case cases[] = {
      {R"({"render": {"width": -3}})", "scene.json: render.width: expected a positive integer, got -3"},
      {R"({"render": {"width": 2.5}})", "scene.json: render.width: expected a positive integer, got 2.5"},
      {R"({"render": {"height": "tall"}})", "scene.json: render.height: expected a positive integer, got \"tall\""},
      {R"({"render": {"height": 100000}})", "scene.json: render.height: expected at most 16384, got 100000"},
      {R"({"render": {"width": 18446744073709551615}})",
       "scene.json: render.width: expected at most 16384, got 18446744073709551615"},
      {R"({"render": {"background": [255, 0, 0]}})",
       "scene.json: render.background: expected three numbers from 0 to 1 (red, green, blue), got [255, 0, 0]"},
      {R"({"render": {"background": [1, 0]}})",
       "scene.json: render.background: expected three numbers from 0 to 1 (red, green, blue), got [1,0]"},
      {R"({"render": {"ray_type": -1}})",
       "scene.json: render.ray_type: expected an integer from 0 to 2147483647, got -1"},
      {R"({"render": {"far": 0}})", "scene.json: render.far: expected a positive number, got 0"},
      {R"({"render": {"far": -0.1}})", "scene.json: render.far: expected a positive number, got -0.1"},
      {R"({"render": {"background": [0.1, 0, 1.1]}})",
       "scene.json: render.background: expected three numbers from 0 to 1 (red, green, blue), got [0.1, 0, 1.1]"},
      {R"({"camera": {"fov": 180.3}})", "scene.json: camera.fov: expected degrees above 0 and below 180, got 180.3"},
      {R"({"render": {"far": "far"}})", "scene.json: render.far: expected a number, got \"far\""},
      {R"({"render": {"widht": 10}})",
       "scene.json: render.widht: unknown key 'widht'; expected one of width, height, background, ray_type, far"},
      {R"({"render": [1]})", "scene.json: render: expected an object, got [1]"},
      {R"({"camera": {"position": [0, "a", 0]}})",
       "scene.json: camera.position: expected three numbers (x, y, z), got [0,\"a\",0]"},
      {R"({"camera": {"fov": 180}})", "scene.json: camera.fov: expected degrees above 0 and below 180, got 180"},
      {R"({"camera": {"fov": 0}})", "scene.json: camera.fov: expected degrees above 0 and below 180, got 0"},
      {R"({"camera": {"position": [1, 2, 3], "target": [1, 2, 3]}})",
       "scene.json: camera: the position and the target are the same point"},
      {R"({"camera": {"up": [0, 0, -2]}})",
       "scene.json: camera.up: points along the view direction; expected a direction across it"},
      {R"({"camera": {"up": [0, 0, 0]}})", "scene.json: camera.up: expected a direction, got [0, 0, 0]"},
      {R"({"floor": 3})", "scene.json: floor: expected an object, got 3"},
      {R"({"floor": {"height": null}})", "scene.json: floor.height: expected a number, got null"},
      {R"({"floor": {"y": 1}})", "scene.json: floor.y: unknown key 'y'; expected one of height"},
      {R"({"render": {"zoom": 1, "angle": 2}})",
       "scene.json: render.zoom: unknown key 'zoom'; expected one of width, height, background, ray_type, far"},
      {"[1, 2]", "scene.json: (top level): expected an object, got [1,2]"},
  };
  for (const Case& c : cases) {
    RenderSettings s;
    // A marker value: a reader that stored settings one by one as it went could leave it changed
    // after an error.
    s.width = 77;
    std::string error;
    EXPECT_FALSE(ReadRenderSettings(Parse(c.json), "scene.json", &s, &error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
    EXPECT_EQ(s.width, 77) << c.json << ": settings changed although reading failed";
  }
}

// --- the render command's work

struct CommandRun {
  int exit_code;
  std::string out;
  std::string err;
};

// Rewinds first, because the job left the position at the end of what it wrote. It also closes the
// file, so it can be called just once for each stream.
std::string ReadAll(std::FILE* f) {
  std::string text;
  std::rewind(f);
  char buf[512];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

CommandRun RunJob(ScriptedNode* data, const std::string& output, RenderSettings s = SmallSettings()) {
  static BaseVideoPost node(ID_SOLIDSPLINES_VIDEOPOST);
  RenderJob job;
  job.data = data;
  job.node = &node;
  job.settings = s;
  job.output_path = output;
  // Fixed text in place of a count of real blobs, which the summary test looks for word for word.
  job.describe_prepared = [] { return std::string("3 blobs in 1 layer"); };
  job.out = std::tmpfile();
  job.err = std::tmpfile();
  // Runs to its end before the streams are read; both are temporary files that vanish when ReadAll
  // closes them.
  int code = RunRender(job);
  return {code, ReadAll(job.out), ReadAll(job.err)};
}

// Waits, as render preparation and shading do, for the break test of the
// render thread to report the Ctrl-C that was just raised.
bool AwaitBreak(::BaseThread* thread) {
  // Bounded by the clock, not by a count of sleeps: a short sleep may
  // return at once (it does under Wine).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (thread->TestBreak()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One last test, for a break that arrived during the final sleep. A false answer lets the caller
  // fail its test instead of hanging.
  return thread->TestBreak();
}

TEST(RenderCommand, WritesThePngAndASummary) {
  ScriptedNode data;
  const testing_support::TemporaryFolder folder;
  const std::string path = folder.File("done.png");
  RenderSettings s = SmallSettings(12, 8);
  // Set explicitly, as the summary names the number of threads.
  s.threads = 2;
  CommandRun run = RunJob(&data, path, s);
  EXPECT_EQ(run.exit_code, kRenderExitDone) << run.err;
  EXPECT_EQ(run.err, "");
  // rfind from position 0 asks whether the text begins this way. The time and the rate differ from
  // run to run, so only the parts before and after them are compared; 12 x 8 pixels make the 96
  // rays.
  EXPECT_EQ(run.out.rfind("lumihost render: wrote " + path + ": 12x8, 3 blobs in 1 layer, 96 rays in ", 0), 0u)
      << run.out;
  EXPECT_NE(run.out.find(" rays/s on 2 threads\n"), std::string::npos) << run.out;
  RgbImage back = ReadPng(path);
  EXPECT_EQ(back.width, 12);
  EXPECT_EQ(back.height, 8);
}

TEST(RenderCommand, FailuresGiveAMessageAnExitCodeAndNoFile) {
  struct Case {
    const char* name;
    // Sets up the node before the job starts, so each case decides for itself where the failure
    // comes from.
    std::function<void(ScriptedNode*)> script;
    std::string output;
    int exit_code;
    std::string err;
    // The node's log. It is empty where the output path is refused, since that must happen before
    // the open call.
    std::vector<std::string> calls;
  };
  const testing_support::TemporaryFolder folder;
  const std::string out = folder.File("failed.png");
  // Laid out by hand, in rows.
  // clang-format off
  const Case cases[] = {
      {"Ctrl-C during preparation",
       [](ScriptedNode* d) {
         d->on_open = [](VideoPostStruct* vps) {
           std::raise(SIGINT);
           // If the break never arrives, the answer is RAY_OK and the render goes on, so the case
           // fails on its exit code.
           return AwaitBreak(vps->thread) ? RAY_USERBREAK : RAY_OK;
         };
       },
       out, kRenderExitStopped,
       "lumihost render: stopped by the user during the render preparation; no image written\n",
       {"open", "close"}},
      {"Ctrl-C while shading",
       [](ScriptedNode* d) {
         d->shade = [d](VolumeData*) {
           // Several threads may be shading here. exchange returns the old value, so only the
           // first pixel raises the signal and the rest return at once.
           if (d->interrupted.exchange(true)) return;
           std::raise(SIGINT);
           // Without this wait the few cheap pixels could all be done before the break is noticed,
           // and the render would rightly end as finished.
           AwaitBreak(d->render_thread);
         };
       },
       out, kRenderExitStopped, "lumihost render: stopped by the user while shading; no image written\n",
       {"open", "close"}},
      {"out of memory in preparation", [](ScriptedNode* d) { d->open_answer = RAY_NOMEM; }, out, kRenderExitFailed,
       "lumihost render: the render preparation ran out of memory; no image written\n", {"open", "close"}},
      {"unwritable output", [](ScriptedNode*) {}, "/nonexistent-dir/x.png", kRenderExitFailed,
       "lumihost render: /nonexistent-dir/x.png: cannot make a file in its folder /nonexistent-dir: No such file or "
       "directory\n",
       {}},
      {"not a PNG name", [](ScriptedNode*) {}, out + ".exr", kRenderExitFailed,
       "lumihost render: " + out + ".exr: the output must be a PNG file, named *.png (lumihost writes no other "
       "format)\n",
       {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    ScriptedNode data;
    c.script(&data);
    CommandRun run = RunJob(&data, c.output);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(data.log, c.calls) << c.name;
    EXPECT_FALSE(FileExists(c.output)) << c.name;
  }
}

// Ctrl-C while the last pixel is shaded comes when the work is done: the
// image is written.
TEST(RenderCommand, ACtrlCAfterTheLastPixelKeepsTheImage) {
  ScriptedNode data;
  const RenderSettings s = SmallSettings();
  std::atomic<int> shaded{0};
  data.shade = [&](VolumeData*) {
    if (shaded.fetch_add(1) + 1 == s.width * s.height) {
      std::raise(SIGINT);
      // Holds the last pixel until the break is visible, so that it is certainly pending when the
      // host decides whether the image is whole.
      AwaitBreak(data.render_thread);
    }
  };
  const testing_support::TemporaryFolder temp;
  const std::string path = temp.File("late_break.png");
  CommandRun run = RunJob(&data, path, s);
  EXPECT_EQ(run.exit_code, kRenderExitDone) << run.err;
  EXPECT_EQ(testing_support::ReadPngFile(path).width, s.width);
  std::remove(path.c_str());
}

TEST(RenderCommand, PutsTheInterruptHandlerBack) {
  // Static because a plain signal handler can capture nothing. The + below turns the lambda into a
  // function pointer, which can be compared with what std::signal returns.
  static std::atomic<int> caught{0};
  auto mine = +[](int) { caught.fetch_add(1); };
  std::signal(SIGINT, mine);
  ScriptedNode data;
  const testing_support::TemporaryFolder folder;
  EXPECT_EQ(RunJob(&data, folder.File("handler.png")).exit_code, kRenderExitDone);
  // std::signal returns the handler it replaces, so this one call both shows that the render put
  // `mine` back and restores the default for the tests that follow.
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), mine);
}

TEST(RenderCommand, OptionsOverrideTheScene) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string error;
    int width, height, threads;
  };
  const Case cases[] = {
      {{"s.json", "-o", "x.png"}, true, "", 24, 18, 0},
      {{"s.json", "--width", "64", "--height", "32", "--threads", "3"}, true, "", 64, 32, 3},
      {{"--width", "0"}, false, "--width: expected a positive integer, got '0'", 0, 0, 0},
      {{"--height", "12px"}, false, "--height: expected a positive integer, got '12px'", 0, 0, 0},
      {{"--width", "20000"}, false, "--width: expected at most 16384, got '20000'", 0, 0, 0},
      {{"--threads", "0"}, true, "", 24, 18, 0},
      {{"--threads", "-2"}, false, "--threads: expected 0 (every core) or a positive integer, got '-2'", 0, 0, 0},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    // Succeeds even for the cases with bad values: parsing only collects the texts, and
    // ApplyRenderOptions checks the numbers. "12px" is refused there because the whole text has to
    // be a number.
    ASSERT_TRUE(ParseOptions(c.args, RenderOptionSpec(), &options, &error)) << error;
    RenderSettings s = SmallSettings();
    EXPECT_EQ(ApplyRenderOptions(options, &s, &error), c.ok) << c.args[1];
    EXPECT_EQ(error, c.error);
    // The sizes in a failing case are fillers and are not compared.
    if (!c.ok) continue;
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.threads, c.threads);
  }
}

}  // namespace
}  // namespace lumihost

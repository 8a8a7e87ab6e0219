// The host's render loop: opens a render on a video post node, shades one
// camera ray per pixel through the node's volume shader on several threads,
// composes the pixels over the background and closes the render again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lumihost_platform.h"
#include "render_settings.h"

namespace lumihost {

// 8-bit RGB, rows from the top, three bytes per pixel.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

enum class RenderStatus {
  kDone,
  // The break test of the render thread stopped the render, in preparation
  // (the open call answered 6) or before every pixel was shaded.
  kUserBreak,
  // The open call answered 1.
  kOutOfMemory,
  // Bad settings, another answer of the open call, or the host could not
  // get memory or threads; `error` says which.
  kFailed,
};

struct RenderResult {
  RenderStatus status = RenderStatus::kFailed;
  std::string error;
  // What the open call answered; -1 when it was not made.
  LONG open_answer = -1;
  // Only when the status is kDone; empty otherwise.
  RgbImage image;
  int threads = 0;               // threads that shaded
  std::int64_t rays = 0;         // rays shaded
  double prepare_seconds = 0.0;  // the open call
  double shade_seconds = 0.0;    // the per-ray calls
};

struct RenderHooks {
  // Runs once the open call answered 0, before the first ray; the render
  // data the node prepared exists only from here until the close call.
  std::function<void()> opened;
  // Rows finished and rows in all, called on the thread that called
  // RenderImage, a few times a second and once at the end of shading.
  std::function<void(int done, int total)> progress;
};

// Renders one image of `doc` at `time` through the node (`data` is the node
// data of the video post `node`):
// - opens the render with Execute: call type VIDEOPOSTCALL_RENDER, open 1,
//   `thread` as the render thread, a VolumeData leading to the render's ray
//   parameters (colour switch 0, colour choice 1), `doc` and `time`;
// - if that answers 0 and the node asks for volumetric calls in its render
//   info, calls CalcVolumetric once per pixel; each render thread has its
//   own VolumeData and takes the next unshaded row from a shared counter;
// - closes with the same call and open 0 whatever happened after the open.
// A ray starts at the camera with a unit-length direction through the pixel
// centre, carries the settings' ray-type word and, before the call, colour
// (0, 0, 0) and transparency (1, 1, 1). If it hits the floor plane in front
// of the camera and nearer than the far distance, it carries the hit, the
// hit point and the distance to it; otherwise no hit and the far distance.
// Pixel = background * transparency + colour per channel, clamped to [0, 1]
// (NaN to 0), then to 8 bits as floor(v * 255 + 0.5). Every pixel depends
// only on its own ray, so the image is the same for any thread count.
// The break test of `thread` runs before the first pixel each thread shades
// and then every few milliseconds of shading, between pixels; once every
// pixel is shaded, a break no longer stops the render.
RenderResult RenderImage(VideoPostData* data, BaseVideoPost* node, BaseDocument* doc, const BaseTime& time,
                         const RenderSettings& settings, BaseThread* thread, const RenderHooks& hooks = {});

// The threads a render with `settings` uses: the setting, or every core,
// and never more than the image has rows.
int RenderThreadCount(const RenderSettings& settings);

// The pinhole camera of the settings, which must pass CheckRenderSettings.
// The horizontal opening angle spans the image width; pixels are square.
class PinholeCamera {
 public:
  explicit PinholeCamera(const RenderSettings& settings);
  // The ray through the centre of pixel (x, y), y counted from the top:
  // from the camera position, with a unit-length direction.
  Ray RayThrough(int x, int y) const;

 private:
  LVector origin_, forward_, right_, up_;
  Real half_width_ = 0.0, half_height_ = 0.0;
  int width_ = 1, height_ = 1;
};

}  // namespace lumihost

// Render-time records that the host hands to video posts: the render call,
// the per-ray volume record, the render thread and time values.
#pragma once

#include <atomic>
#include <cstddef>

#include "c4d_baselist.h"
#include "c4d_nodedata.h"
#include "c4d_string.h"
#include "c4d_types.h"
#include "platform_export.h"

class BaseDocument;
class Render;

// A time as a fraction. The constructor keeps numerator and denominator as
// the nearest whole numbers (halves away from zero), puts the sign of the
// quotient on the numerator, and replaces a denominator below 1 by 1 after
// reporting a failed check to the host.
class PLATFORM_API BaseTime {
 public:
  BaseTime() = default;
  BaseTime(Real numerator, Real denominator);
  // Host side: a time value holding both parts exactly as given. The host's
  // own times (a particle's age, say) need not be whole fractions.
  static BaseTime Exact(Real numerator, Real denominator) {
    BaseTime t;
    t.numerator_ = numerator;
    t.denominator_ = denominator;
    return t;
  }

  Real GetNumerator() const { return numerator_; }
  Real GetDenominator() const { return denominator_; }
  // numerator / denominator.
  Real Get() const { return numerator_ / denominator_; }

 private:
  Real numerator_ = 0.0;
  Real denominator_ = 1.0;
};

// The render thread. Its break test answers true once the user asked the
// render to stop, or once the host refused memory for its budget; tests and
// the host script it.
class PLATFORM_API BaseThread {
 public:
  Bool TestBreak();

  // Host side: ask the render to stop (every later test answers true).
  void RequestBreak() { requested_.store(true); }
  // Host side: the n-th test from now on (1 = the next) and every later one
  // answers true; 0 switches the scripted break off.
  void BreakAtTest(Int64 n);
  // Break tests made so far.
  Int64 TestCount() const { return tests_.load(); }

 private:
  std::atomic<bool> requested_{false};
  std::atomic<Int64> tests_{0};
  std::atomic<Int64> break_at_{0};
};

// A ray: origin, then direction.
struct Ray {
  LVector p;
  LVector v;
};

// The host's ray parameters of a render. The record is the host's; the two
// colour settings sit at fixed byte offsets that plug-ins rely on.
struct RayParameter {
  unsigned char reserved[208];
  Int32 color_switch;  // byte offset 208
  Int32 color_choice;  // byte offset 212
  unsigned char reserved_tail[40];
};
static_assert(offsetof(RayParameter, color_switch) == 208, "colour switch offset");
static_assert(offsetof(RayParameter, color_choice) == 212, "colour choice offset");

// Per-ray volume record. The host fills the ray fields; a volume shader
// writes colour and transparency.
class PLATFORM_API VolumeData {
 public:
  const Ray* ray = nullptr;
  Int32 raytype = 0;         // ray-type word
  // Distance to the hit; a ray that hits nothing carries the host's far
  // distance, 1e30 unless the render settings choose another.
  Real dist = 0.0;
  Int32 hit = 0;             // non-zero: the ray ends at hit_point
  LVector hit_point;
  LVector col;               // volume colour (written)
  LVector trans;             // volume transparency (written)
  RayParameter* ray_parameter = nullptr;

  // The render's ray parameters, or null when the host has none.
  RayParameter* GetRayParameter(LONG /*index*/) const { return ray_parameter; }
};

// Settings a gradient takes when prepared for rendering. The default state
// has no document, time 0, 30 frames per second and an empty document path.
struct PLATFORM_API InitRenderStruct {
  BaseDocument* doc = nullptr;
  BaseTime time;
  Real fps = 30.0;
  String docpath;
  // Colour settings, normally filled from the document's settings 2102 (a
  // switch) and 2101 (a choice).
  Int32 linear_workflow = 0;
  Int32 document_color_profile = 0;
  void* reserved = nullptr;
};

// The render call. `vp` is the call type, `open` non-zero when the render
// opens.
struct VideoPostStruct {
  LONG vp = 0;
  LONG open = 0;
  BaseThread* thread = nullptr;
  VolumeData* vd = nullptr;
  BaseDocument* doc = nullptr;
  BaseTime time;
  UCHAR flags = 0;
  Render* render = nullptr;
};

// A video post node of a render setting: carries the effect's parameter
// container and the plug-in's node data.
class PLATFORM_API BaseVideoPost : public BaseList2D {
 public:
  explicit BaseVideoPost(LONG plugin_id) : BaseList2D(plugin_id) {}
};

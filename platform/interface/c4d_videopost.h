// Render-time records that the host hands to video posts: the render call,
// the per-ray volume record, the render thread and time values.
#pragma once

#include <cmath>
#include <cstddef>

#include "c4d_baselist.h"
#include "c4d_nodedata.h"
#include "c4d_string.h"
#include "c4d_types.h"

class BaseDocument;
class Render;

// A time as a fraction.
class BaseTime {
 public:
  BaseTime() = default;
  // Keeps numerator and denominator as the nearest whole numbers (halves
  // away from zero), puts the sign of the quotient on the numerator, and
  // replaces a denominator below 1 by 1 after reporting a failed check to
  // the host.
  BaseTime(Real numerator, Real denominator);

  Real GetNumerator() const { return numerator_; }
  Real GetDenominator() const { return denominator_; }
  // The parts exactly as given; the host's own times (a particle's age,
  // say) need not be whole fractions.
  void SetNumerator(Real n) { numerator_ = n; }
  void SetDenominator(Real d) { denominator_ = d; }
  // numerator / denominator.
  Real Get() const { return numerator_ / denominator_; }

  // The rounding of the constructor without its report: answers the time and
  // sets `*replaced` when the denominator had to be replaced by 1.
  static BaseTime Rounded(Real numerator, Real denominator, bool* replaced) {
    const Real n = RoundHalfUp(std::fabs(numerator));
    Real d = RoundHalfUp(std::fabs(denominator));
    const bool negative = (numerator < 0) != (denominator < 0);
    *replaced = !(d >= 1.0);
    if (*replaced) d = 1.0;
    BaseTime t;
    t.numerator_ = negative && n != 0.0 ? -n : n;
    t.denominator_ = d;
    return t;
  }

 private:
  // Rounds a value of zero or more to the nearest whole number, halves up.
  // Unlike floor(v + 0.5) it is exact just below a half and beyond 2^52, as
  // v - floor(v) is exact; std::round is not used, as MinGW-w64's rounds
  // 0.49999999999999994 up.
  static Real RoundHalfUp(Real v) {
    const Real whole = std::floor(v);
    return v - whole >= 0.5 ? whole + 1.0 : whole;
  }

  Real numerator_ = 0.0;
  Real denominator_ = 1.0;
};

// The render thread. Its break test answers true once the render is to
// stop: the user asked it to, or the host ran out of the render's memory
// budget.
class BaseThread {
 public:
  BaseThread() = delete;
  ~BaseThread() = delete;

  Bool TestBreak();
};

// A ray: origin, then direction.
struct Ray {
  LVector p;
  LVector v;
};

// The ray-type word (VolumeData::raytype). This host sets one bit for each
// kind of ray it traces; a ray straight from the camera carries
// RAYTYPE_CAMERA and nothing else.
constexpr Int32 RAYTYPE_REFLECTION = 0x1;
constexpr Int32 RAYTYPE_TRANSPARENCY = 0x2;
constexpr Int32 RAYTYPE_REFRACTION = 0x4;
constexpr Int32 RAYTYPE_CAMERA = 0x200;
constexpr Int32 RAYTYPE_GI = 0x400;
constexpr Int32 RAYTYPE_AO = 0x2000;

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

// The distance a ray that hits nothing carries, unless the render settings
// choose another. It lies beyond any scene on purpose: a volume shader may
// compare it, unsquared, with squared distances, so a smaller value would
// cut off what lies far along the ray.
constexpr Real RAY_FAR_DISTANCE = 1e30;

// Per-ray volume record. The host fills the ray fields; a volume shader
// writes colour and transparency.
struct VolumeData {
  const Ray* ray = nullptr;
  Int32 raytype = 0;  // ray-type word
  // Distance to the hit; a ray that hits nothing carries the far distance.
  Real dist = 0.0;
  Int32 hit = 0;  // non-zero: the ray ends at hit_point
  LVector hit_point;
  LVector col;    // volume colour (written)
  LVector trans;  // volume transparency (written)
  RayParameter* ray_parameter = nullptr;

  // The render's ray parameters, or null when the host has none.
  RayParameter* GetRayParameter(LONG /*index*/) const { return ray_parameter; }
};

// Settings a gradient takes when prepared for rendering. The default state
// has no document, time 0, 30 frames per second and an empty document path.
struct InitRenderStruct {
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
// container; the host holds the plug-in's node data beside it.
class BaseVideoPost : public BaseList2D {};

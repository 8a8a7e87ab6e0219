// The per-ray sum: an inverse-square field of the blobs, shaped into an
// intensity and coloured from the blobs and the intensity gradient.
//
// This runs on every render thread at once. It only reads the node's members,
// which nothing writes while a render runs, and writes only the ray's volume
// record; it allocates nothing and takes no locks. The arithmetic is kept in
// the order written below, so that every build gives the same image.
#include <algorithm>
#include <cmath>

#include "c4d.h"
#include "source/shader/blobs/solid_spline_data.h"

namespace {

constexpr Int32 kRayTypeHidden = 0x200;
constexpr Int32 kRayTypeBitB = 1;
constexpr Int32 kRayTypeBitC = 2;
constexpr Int32 kExcludeBits[] = {4, 0x400, 0x2000};

// A blob within reach whose nearest point lies no further than this along
// the ray is behind the origin or on it, and adds nothing.
constexpr Real kMinAlongRay = 0.001;

Real Clamp01(Real v) { return std::max(std::min(v, 1.0), 0.0); }

// The visibility switches and the exclude mask against the ray-type word.
bool Skipped(const Blob& b, Int32 t) {
  // A whole-word compare: other bits set alongside 0x200 keep the blob.
  if (b.visible_a == 0 && t == kRayTypeHidden) return true;
  if (b.visible_b == 0 && (t & kRayTypeBitB)) return true;
  if (b.visible_c == 0 && (t & kRayTypeBitC)) return true;
  if (b.exclude_mask != 0) {
    for (Int32 bit : kExcludeBits) {
      if ((b.exclude_mask & bit) && (t & bit)) return true;
    }
  }
  return false;
}

}  // namespace

void SolidSplineData::CalcVolumetric(BaseVideoPost*, VolumeData* vd) {
  vd->trans = LVector(1.0, 1.0, 1.0);
  if (!prepared) return;

  const LVector p = vd->ray->p;
  const LVector v = vd->ray->v;
  const Int32 t = vd->raytype;
  const Real a = vd->dist;

  // With a hit the ray ends at the hit point and reaches a squared distance;
  // without one it measures from the world origin and its reach is the
  // distance itself.
  LVector end_point(0.0, 0.0, 0.0);
  Real reach = a;
  LVector end_noise_point(0.0, 0.0, 0.0);
  if (vd->hit) {
    end_point = vd->hit_point;
    reach = a * a;
    end_noise_point = LVector(end_point.x * noise_frequency, end_point.y * noise_frequency,
                              end_point.z * noise_frequency);
  }

  const Real w = 1.0 / Real(stride);
  Real sum = 0.0;
  LVector color_sum(0.0, 0.0, 0.0);
  const bool with_noise = noise_type != 0 && noise_type != 99;

  const Int64 layer_count = layers.GetCount();
  for (Int64 l = 0; l < layer_count; ++l) {
    const GeDynamicArray<Int32>& indices = layers[l].indices;
    const Int64 count = indices.GetCount();
    // Every N-th entry, from the first of each layer; each one taken stands
    // for the N entries it represents through the weight w.
    for (Int64 i = 0; i < count; i += stride) {
      const Blob& b = blobs[indices[i]];
      if (Skipped(b, t)) continue;

      const LVector& q = positions[b.position];
      const LVector d = q - p;
      LVector r;
      LVector noise_point;
      if (reach >= LenSq(d)) {
        const Real s = Dot(d, v);
        if (s <= kMinAlongRay) continue;
        const LVector c = p + LVector(s * v.x, s * v.y, s * v.z);
        r = q - c;
        noise_point = LVector(c.x * noise_axis_frequency.x, c.y * noise_axis_frequency.y,
                              c.z * noise_axis_frequency.z);
      } else {
        r = q - end_point;
        noise_point = end_noise_point;
      }

      Real D = LenSq(r);
      Real C = 1.0;
      if (with_noise && D < noise_radius_sq) {
        C = 1.0 - D / noise_radius_sq;
        D = D * noise->Noise(static_cast<NoiseType>(noise_type), 0, noise_point, noise_time, noise_octaves, 0,
                             0.0, noise_detail, 0);
      }

      // A zero quotient (a blob on the ray, or a noise value of 0) is not
      // divided: it adds nothing instead of an infinite amount.
      Real E = (w * D) / (C * b.size_sq);
      if (E != 0.0) E = strength / E;
      E = E * brightness;

      sum = sum + E;
      color_sum = LVector(color_sum.x + E * b.color.x, color_sum.y + E * b.color.y, color_sum.z + E * b.color.z);
    }
  }

  Real I = Clamp01(std::pow(sum, power));
  // Deliberately not clamped again: a negative brightness lifts I above 1.
  if (brightness != 1.0) I = std::pow(I, 1.0 / brightness);

  const Real m = gradient_mix;
  // Without an intensity gradient the colour by intensity is black, the
  // platform's own answer when its gradient service is missing.
  LVector g(0.0, 0.0, 0.0);
  if (function_data.intensity_gradient) g = function_data.intensity_gradient->CalcGradientPixel(Clamp01(I));

  vd->col = LVector(Clamp01(((I * m) * g.x - color_sum.x * I) * m + color_sum.x * I),
                    Clamp01(((I * m) * g.y - color_sum.y * I) * m + color_sum.y * I),
                    Clamp01(((I * m) * g.z - color_sum.z * I) * m + color_sum.z * I));
  const Real T = (1.0 - I) - ((I * m) - I) * m;
  vd->trans = LVector(T, T, T);
}

// The per-ray sum: an inverse-square field of the blobs, shaped into an
// intensity and coloured from the blobs and the intensity gradient.
//
// This runs on every render thread at once. It only reads the node's members,
// which nothing writes while a render runs, and writes only the ray's volume
// record; it allocates nothing and takes no locks. The arithmetic is kept in
// the order written below, so that every build gives the same image. When
// render preparation has laid out the render's visits, the kernels
// (shading_kernels.h) sum them several blobs at a time, to the same bits.
#include "shader/blobs/shading.h"

#include <algorithm>
#include <cmath>

#include "c4d.h"
#include "shader/blobs/solid_spline_data.h"
#include "shader/blobs/visibility.h"

namespace {

Real Clamp01(Real v) { return std::max(std::min(v, 1.0), 0.0); }

// Shapes the sums into the ray's colour and transparency.
void WriteVolume(const SolidSplineData& node, const VisitSums& sums, VolumeData* vd) {
  Real I = Clamp01(std::pow(sums.intensity, node.power));
  // Deliberately not clamped again: a negative brightness lifts I above 1.
  if (node.brightness != 1.0) I = std::pow(I, 1.0 / node.brightness);

  const Real m = node.gradient_mix;
  const LVector& K = sums.color;
  // Without an intensity gradient the colour by intensity is black, the
  // platform's own answer when its gradient service is missing.
  LVector g(0.0, 0.0, 0.0);
  if (const Gradient* gradient = node.function_data.intensity_gradient) g = gradient->CalcGradientPixel(Clamp01(I));

  // The gradient mix m blends the blobs' own colour at this intensity, K * I,
  // towards the intensity gradient's colour, g * I * m: at m = 0 the ray
  // shows the blobs' colours, at m = 1 the gradient's. The transparency is
  // 1 - I at both ends and rises by I * m * (1 - m) between them. Both are
  // computed in exactly this order, so that every build gives the same bits.
  vd->col = LVector(Clamp01(((I * m) * g.x - K.x * I) * m + K.x * I), Clamp01(((I * m) * g.y - K.y * I) * m + K.y * I),
                    Clamp01(((I * m) * g.z - K.z * I) * m + K.z * I));
  const Real T = (1.0 - I) - ((I * m) - I) * m;
  vd->trans = LVector(T, T, T);
}

void Shade(const SolidSplineData& node, VolumeData* vd, bool with_visits) {
  vd->trans = LVector(1.0, 1.0, 1.0);
  if (!node.prepared) return;
  const VisitRay ray = ShadingRay(node, *vd);
  // Visits laid out with another stride than the node's are not this walk.
  const bool laid_out = with_visits && node.visits.Ready() && node.visits.stride == node.stride;
  WriteVolume(node, laid_out ? SumVisits(node.visits, ray) : WalkLayers(node, ray), vd);
}

}  // namespace

VisitRay ShadingRay(const SolidSplineData& node, const VolumeData& vd) {
  VisitRay ray;
  ray.origin = vd.ray->p;
  ray.direction = vd.ray->v;
  ray.hide_classes = RayHideClasses(vd.raytype);
  const Real a = vd.dist;
  // With a hit the ray ends at the hit point and reaches a squared distance;
  // without one it measures from the world origin and its reach is the
  // distance itself.
  ray.end_point = LVector(0.0, 0.0, 0.0);
  ray.reach = a;
  ray.noise.end_point_noise = LVector(0.0, 0.0, 0.0);
  if (vd.hit) {
    ray.end_point = vd.hit_point;
    ray.reach = a * a;
    const Real f = node.noise_frequency;
    ray.noise.end_point_noise = LVector(ray.end_point.x * f, ray.end_point.y * f, ray.end_point.z * f);
  }
  ray.weight = 1.0 / Real(node.stride);
  ray.strength = node.strength;
  ray.brightness = node.brightness;
  if (node.noise_type != NOISE_NONE && node.noise_type != NOISE_UNAVAILABLE) {
    ray.noise.generator = node.noise;
    ray.noise.type = static_cast<NoiseType>(node.noise_type);
  }
  ray.noise.time = node.noise_time;
  ray.noise.octaves = node.noise_octaves;
  ray.noise.detail = node.noise_detail;
  ray.noise.radius_sq = node.noise_radius_sq;
  ray.noise.axis_frequency = node.noise_axis_frequency;
  return ray;
}

VisitSums WalkLayers(const SolidSplineData& node, const VisitRay& ray) {
  const UCHAR ray_classes = ray.hide_classes;
  const LVector& p = ray.origin;
  const LVector& v = ray.direction;
  const LVector& f = ray.noise.axis_frequency;
  VisitSums sums;
  const Int64 layer_count = node.layers.GetCount();
  for (Int64 l = 0; l < layer_count; ++l) {
    const GeDynamicArray<Int32>& indices = node.layers[l].indices;
    const Int64 count = indices.GetCount();
    // Every N-th entry, from the first of each layer; each one taken stands
    // for the N entries it represents through the weight w.
    for (Int64 i = 0; i < count; i += node.stride) {
      const Blob& b = node.blobs[indices[i]];
      if (HiddenFrom(BlobHideClasses(b), ray_classes)) continue;

      const LVector& q = node.positions[b.position];
      const LVector d = q - p;
      LVector r;
      LVector noise_point;
      if (ray.reach >= LenSq(d)) {
        const Real s = Dot(d, v);
        if (s <= kMinAlongRay) continue;
        const LVector c = p + LVector(s * v.x, s * v.y, s * v.z);
        r = q - c;
        noise_point = LVector(c.x * f.x, c.y * f.y, c.z * f.z);
      } else {
        r = q - ray.end_point;
        noise_point = ray.noise.end_point_noise;
      }

      const Real D = LenSq(r);
      const Real E = (ray.noise.generator && D < ray.noise.radius_sq) ? NoisyBlobTerm(ray, D, noise_point, b.size_sq)
                                                                      : BlobTerm(ray, D, 1.0, b.size_sq);
      sums.intensity = sums.intensity + E;
      sums.color = LVector(sums.color.x + E * b.color.x, sums.color.y + E * b.color.y, sums.color.z + E * b.color.z);
    }
  }
  return sums;
}

void SolidSplineData::CalcVolumetric(BaseVideoPost*, VolumeData* vd) { Shade(*this, vd, true); }

void SolidSplineData::ShadeLiteral(VolumeData* vd) const { Shade(*this, vd, false); }

// The per-ray blob sum over a render's visits, several blobs at a time.
//
// The kernels compute the terms of a few blobs at once and add them to the
// sums one by one in walk order, so that every ray gets, bit for bit, what
// the walk over the layers gives it: the same operations in the same order
// (no fused multiply-add), the same skips and the same zero-quotient rule.
// A blob of size 0 reaches them as a skipped visit (ShadingVisits::Build),
// which adds the +0.0 that BlobTerm gives for a zero denominator.
// The one difference is in a sum that is not a number (from a position or a
// setting that is not one): it is a NaN from both, but its sign and payload
// may differ, since an operation on two NaNs hands on one of them and the
// compiler may order the walk's operands otherwise.
#pragma once

#include "c4d.h"
#include "shader/blobs/shading_visits.h"

// The noise settings of one ray's walk.
struct VisitNoise {
  const C4DNoise* generator = nullptr;  // null when the render has no noise
  NoiseType type = NOISE_NONE;
  Real time = 0.0;
  Real octaves = 0.0;
  Real detail = 0.0;
  Real radius_sq = 0.0;
  LVector axis_frequency;   // scales the closest point
  LVector end_point_noise;  // the noise point of the end-point case
};

// What the walk of one ray reads besides the blobs.
struct VisitRay {
  LVector origin;
  LVector direction;  // not normalised
  LVector end_point;  // the hit point, or the world origin without a hit
  Real reach = 0.0;   // squared distance with a hit, the distance without
  Real weight = 1.0;  // 1 / stride
  Real strength = 0.0;
  Real brightness = 0.0;
  UCHAR hide_classes = kPadding;  // RayHideClasses of the ray-type word
  VisitNoise noise;
};

// The intensity sum S and the colour sum K of one ray.
struct VisitSums {
  Real intensity = 0.0;
  LVector color{0.0, 0.0, 0.0};
};

// A blob nearest to the ray no further than this along it is behind the
// origin or on it, and adds nothing.
constexpr Real kMinAlongRay = 0.001;

// What one visited blob adds to S, from its squared distance D after noise
// and the noise weight C. A zero quotient (a blob on the ray, or a noise
// value of 0) is not divided: it adds nothing instead of an infinite amount.
// A zero denominator (a blob of size 0) adds nothing either: over a zero
// numerator (the blob on the ray) the quotient would be 0 / 0 and the ray's
// colour not a number; over any other it is infinite, and its inverse a
// zero anyway.
inline Real BlobTerm(const VisitRay& ray, Real D, Real C, Real size_sq) {
  const Real denominator = C * size_sq;
  if (denominator == 0.0) return 0.0;
  Real E = (ray.weight * D) / denominator;
  if (E != 0.0) E = ray.strength / E;
  return E * ray.brightness;
}

// The term of a blob within the noise radius: the noise weight fades with
// the distance, and the noise at `noise_point` scales the distance.
inline Real NoisyBlobTerm(const VisitRay& ray, Real D, const LVector& noise_point, Real size_sq) {
  const VisitNoise& n = ray.noise;
  const Real C = 1.0 - D / n.radius_sq;
  D = D * n.generator->Noise(n.type, 0, noise_point, n.time, n.octaves, 0, 0.0, n.detail, 0);
  return BlobTerm(ray, D, C, size_sq);
}

// Sums the visits for one ray with the visits' kernel.
VisitSums SumVisits(const ShadingVisits& visits, const VisitRay& ray);

// The shading kernels: the visit loop of shading_kernel_body.inc, compiled
// once for the SSE2 baseline and once for AVX2, chosen per render by the
// machine's abilities. Both use only operations that IEEE rounds exactly per
// lane (add, subtract, multiply, divide, compare, bitwise select), so the two
// give the same bits.
#include "source/shader/blobs/shading_kernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr Int64 kLanes = 4;
constexpr int kAllLanes = (1 << kLanes) - 1;

// Bit patterns that select the lanes of a 4-bit lane set.
struct LaneMaskTable {
  alignas(32) uint64_t lanes[1 << kLanes][kLanes];
};
constexpr LaneMaskTable MakeLaneMaskTable() {
  LaneMaskTable t{};
  for (int set = 0; set <= kAllLanes; ++set)
    for (int k = 0; k < kLanes; ++k) t.lanes[set][k] = (set >> k & 1) ? ~uint64_t(0) : 0;
  return t;
}
constexpr LaneMaskTable kLaneMasks = MakeLaneMaskTable();

// The ray's hide classes in each byte, to test four visits at once.
uint32_t RayClassesPerLane(UCHAR classes) { return uint32_t(classes) * 0x01010101u; }

// The lanes of four visits that the ray sees.
inline int VisibleLanes(const UCHAR* hide, uint32_t ray_classes) {
  uint32_t four;
  std::memcpy(&four, hide, sizeof four);
  const uint32_t hit = four & ray_classes;
  if (hit == 0) return kAllLanes;
  int visible = 0;
  for (int k = 0; k < kLanes; ++k)
    if ((hit >> (8 * k) & 0xFF) == 0) visible |= 1 << k;
  return visible;
}

// Four lanes' values handed to the scalar noise step.
struct NoiseLanes {
  alignas(32) Real E[kLanes];
  alignas(32) Real D[kLanes];
  alignas(32) Real cx[kLanes];
  alignas(32) Real cy[kLanes];
  alignas(32) Real cz[kLanes];
};

// Replaces the terms of the lanes in `noisy` by their terms with noise; the
// noise point is the closest point scaled per axis for the lanes `within`
// reach, and the end point's noise point for the others.
void ApplyNoise(NoiseLanes& lanes, int noisy, int within, const Real* size_sq, const VisitRay& ray) {
  const LVector& f = ray.noise.axis_frequency;
  for (int k = 0; k < kLanes; ++k) {
    if (!(noisy >> k & 1)) continue;
    const LVector point = (within >> k & 1) ? LVector(lanes.cx[k] * f.x, lanes.cy[k] * f.y, lanes.cz[k] * f.z)
                                            : ray.noise.end_point_noise;
    lanes.E[k] = NoisyBlobTerm(ray, lanes.D[k], point, size_sq[k]);
  }
}

// S, K_x, K_y and K_z as the kernels leave them.
VisitSums SumsIn(const Real* s_k) {
  VisitSums sums;
  sums.intensity = s_k[0];
  sums.color = LVector(s_k[1], s_k[2], s_k[3]);
  return sums;
}

}  // namespace

// ---- SSE2: four lanes as two halves
namespace baseline {
namespace {

#define KERNEL_FN __attribute__((always_inline)) inline
#define KERNEL_ENTRY

struct Lanes {
  __m128d lo, hi;
};
// S and K_x in one half, K_y and K_z in the other.
struct Sums {
  __m128d s_kx, ky_kz;
};

#define LANEWISE(name, op) \
  KERNEL_FN Lanes name(Lanes a, Lanes b) { return {op(a.lo, b.lo), op(a.hi, b.hi)}; }
LANEWISE(Add, _mm_add_pd)
LANEWISE(Sub, _mm_sub_pd)
LANEWISE(Mul, _mm_mul_pd)
LANEWISE(Div, _mm_div_pd)
LANEWISE(And, _mm_and_pd)
LANEWISE(AndNot, _mm_andnot_pd)  // b without the lanes of a
LANEWISE(AtLeast, _mm_cmpge_pd)  // false where either is not a number
LANEWISE(AtMost, _mm_cmple_pd)
LANEWISE(Below, _mm_cmplt_pd)
#undef LANEWISE

KERNEL_FN Lanes Load(const Real* p) { return {_mm_load_pd(p), _mm_load_pd(p + 2)}; }
KERNEL_FN void Store(Real* p, Lanes a) {
  _mm_store_pd(p, a.lo);
  _mm_store_pd(p + 2, a.hi);
}
KERNEL_FN Lanes Broadcast(Real v) { return {_mm_set1_pd(v), _mm_set1_pd(v)}; }
KERNEL_FN Lanes LanesOf(int set) {
  const __m128i* m = reinterpret_cast<const __m128i*>(kLaneMasks.lanes[set]);
  return {_mm_castsi128_pd(_mm_load_si128(m)), _mm_castsi128_pd(_mm_load_si128(m + 1))};
}
// True where a is not 0, and where it is not a number, as a != 0 is.
KERNEL_FN Lanes NonZero(Lanes a) {
  const __m128d zero = _mm_setzero_pd();
  return {_mm_cmpneq_pd(a.lo, zero), _mm_cmpneq_pd(a.hi, zero)};
}
KERNEL_FN Lanes Select(Lanes mask, Lanes a, Lanes b) {
  return {_mm_or_pd(_mm_and_pd(mask.lo, a.lo), _mm_andnot_pd(mask.lo, b.lo)),
          _mm_or_pd(_mm_and_pd(mask.hi, a.hi), _mm_andnot_pd(mask.hi, b.hi))};
}
KERNEL_FN int LaneBits(Lanes mask) { return _mm_movemask_pd(mask.lo) | _mm_movemask_pd(mask.hi) << 2; }

KERNEL_FN Sums NoSums() { return {_mm_setzero_pd(), _mm_setzero_pd()}; }
// Adds the four visits' terms in lane order: one addition per visit and sum.
KERNEL_FN void Accumulate(Sums& sums, Lanes E, Lanes Ex, Lanes Ey, Lanes Ez) {
  sums.s_kx = _mm_add_pd(sums.s_kx, _mm_unpacklo_pd(E.lo, Ex.lo));
  sums.ky_kz = _mm_add_pd(sums.ky_kz, _mm_unpacklo_pd(Ey.lo, Ez.lo));
  sums.s_kx = _mm_add_pd(sums.s_kx, _mm_unpackhi_pd(E.lo, Ex.lo));
  sums.ky_kz = _mm_add_pd(sums.ky_kz, _mm_unpackhi_pd(Ey.lo, Ez.lo));
  sums.s_kx = _mm_add_pd(sums.s_kx, _mm_unpacklo_pd(E.hi, Ex.hi));
  sums.ky_kz = _mm_add_pd(sums.ky_kz, _mm_unpacklo_pd(Ey.hi, Ez.hi));
  sums.s_kx = _mm_add_pd(sums.s_kx, _mm_unpackhi_pd(E.hi, Ex.hi));
  sums.ky_kz = _mm_add_pd(sums.ky_kz, _mm_unpackhi_pd(Ey.hi, Ez.hi));
}
KERNEL_FN VisitSums SumsOf(Sums sums) {
  alignas(16) Real s_k[4];
  _mm_store_pd(s_k, sums.s_kx);
  _mm_store_pd(s_k + 2, sums.ky_kz);
  return SumsIn(s_k);
}

#include "source/shader/blobs/shading_kernel_body.inc"

#undef KERNEL_FN
#undef KERNEL_ENTRY

}  // namespace
}  // namespace baseline

// ---- AVX2: four lanes in one register
namespace avx2 {
namespace {

#define KERNEL_FN __attribute__((target("avx2"), always_inline)) inline
#define KERNEL_ENTRY __attribute__((target("avx2")))

using Lanes = __m256d;
// S, K_x, K_y, K_z.
using Sums = __m256d;

KERNEL_FN Lanes Add(Lanes a, Lanes b) { return _mm256_add_pd(a, b); }
KERNEL_FN Lanes Sub(Lanes a, Lanes b) { return _mm256_sub_pd(a, b); }
KERNEL_FN Lanes Mul(Lanes a, Lanes b) { return _mm256_mul_pd(a, b); }
KERNEL_FN Lanes Div(Lanes a, Lanes b) { return _mm256_div_pd(a, b); }
KERNEL_FN Lanes And(Lanes a, Lanes b) { return _mm256_and_pd(a, b); }
KERNEL_FN Lanes AndNot(Lanes a, Lanes b) { return _mm256_andnot_pd(a, b); }
KERNEL_FN Lanes AtLeast(Lanes a, Lanes b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
KERNEL_FN Lanes AtMost(Lanes a, Lanes b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
KERNEL_FN Lanes Below(Lanes a, Lanes b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
KERNEL_FN Lanes NonZero(Lanes a) { return _mm256_cmp_pd(a, _mm256_setzero_pd(), _CMP_NEQ_UQ); }
KERNEL_FN Lanes Select(Lanes mask, Lanes a, Lanes b) { return _mm256_blendv_pd(b, a, mask); }
KERNEL_FN int LaneBits(Lanes mask) { return _mm256_movemask_pd(mask); }

KERNEL_FN Lanes Load(const Real* p) { return _mm256_load_pd(p); }
KERNEL_FN void Store(Real* p, Lanes a) { _mm256_store_pd(p, a); }
KERNEL_FN Lanes Broadcast(Real v) { return _mm256_set1_pd(v); }
KERNEL_FN Lanes LanesOf(int set) {
  return _mm256_castsi256_pd(_mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneMasks.lanes[set])));
}

KERNEL_FN Sums NoSums() { return _mm256_setzero_pd(); }
// Turns the four lanes of the four terms into one (E, E·r, E·g, E·b) per
// visit and adds them in lane order: one addition per visit.
KERNEL_FN void Accumulate(Sums& sums, Lanes E, Lanes Ex, Lanes Ey, Lanes Ez) {
  const __m256d e_x02 = _mm256_unpacklo_pd(E, Ex), e_x13 = _mm256_unpackhi_pd(E, Ex);
  const __m256d y_z02 = _mm256_unpacklo_pd(Ey, Ez), y_z13 = _mm256_unpackhi_pd(Ey, Ez);
  sums = _mm256_add_pd(sums, _mm256_permute2f128_pd(e_x02, y_z02, 0x20));
  sums = _mm256_add_pd(sums, _mm256_permute2f128_pd(e_x13, y_z13, 0x20));
  sums = _mm256_add_pd(sums, _mm256_permute2f128_pd(e_x02, y_z02, 0x31));
  sums = _mm256_add_pd(sums, _mm256_permute2f128_pd(e_x13, y_z13, 0x31));
}
KERNEL_FN VisitSums SumsOf(Sums sums) {
  alignas(32) Real s_k[4];
  _mm256_store_pd(s_k, sums);
  return SumsIn(s_k);
}

#include "source/shader/blobs/shading_kernel_body.inc"

#undef KERNEL_FN
#undef KERNEL_ENTRY

}  // namespace
}  // namespace avx2

VisitSums SumVisits(const ShadingVisits& visits, const VisitRay& ray) {
  if (visits.kernel == ShadingKernel::kAvx2) return avx2::SumBlocks(visits, ray);
  return baseline::SumBlocks(visits, ray);
}

#else

// No kernel on other machines: visits are never built there (see
// ShadingKernelSupported), and shading walks the layers.
VisitSums SumVisits(const ShadingVisits&, const VisitRay&) { return VisitSums(); }

#endif

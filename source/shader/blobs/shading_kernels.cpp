// The shading kernels: the visit loop of shading_kernel_body.inc, compiled
// once for the SSE2 baseline, once for AVX2 and once for AVX-512, chosen per
// render by the machine's abilities. All three use only operations that IEEE
// rounds exactly per lane (add, subtract, multiply, divide, compare, bitwise
// select), so they give the same bits.
#include "shader/blobs/shading_kernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace {

// Visits whose terms are computed before they are added: enough for the
// divisions of many steps to be in flight, few enough for registers and
// the lane bits of one 64-bit word.
constexpr Int64 kChunk = 32;
static_assert(kChunk % kVisitBlock == 0 && kChunk <= 64, "chunks are whole blocks, their lanes one word");
// Visits per chunk of the staged loop without noise: each of its stages
// keeps a chunk's worth of values from the stage before it.
constexpr Int64 kStageChunk = 64;
static_assert(kStageChunk % kVisitBlock == 0, "chunks are whole blocks");

// Bit patterns that select the lanes of a 4-bit set of four lanes.
struct QuadMaskTable {
  alignas(32) uint64_t lanes[16][4];
};
constexpr QuadMaskTable MakeQuadMaskTable() {
  QuadMaskTable t{};
  for (int set = 0; set < 16; ++set)
    for (int k = 0; k < 4; ++k) t.lanes[set][k] = (set >> k & 1) ? ~uint64_t(0) : 0;
  return t;
}
constexpr QuadMaskTable kQuadMasks = MakeQuadMaskTable();

// The ray's hide classes in each byte, to test a step's visits at once.
uint64_t RayClassesPerLane(UCHAR classes) { return uint64_t(classes) * 0x0101010101010101ull; }

// The lanes of a step of N visits that the ray sees.
template <int N>
inline int VisibleLanes(const UCHAR* hide, uint64_t ray_classes) {
  uint64_t step = 0;
  std::memcpy(&step, hide, N);
  const uint64_t hit = step & ray_classes;
  if (hit == 0) return (1 << N) - 1;
  int visible = 0;
  for (int k = 0; k < N; ++k)
    if ((hit >> (8 * k) & 0xFF) == 0) visible |= 1 << k;
  return visible;
}

// A step's values handed to the scalar noise step.
template <int N>
struct NoiseLanes {
  alignas(64) Real E[N];
  alignas(64) Real D[N];
  alignas(64) Real cx[N];
  alignas(64) Real cy[N];
  alignas(64) Real cz[N];
};

// Replaces the terms of the lanes in `noisy` by their terms with noise; the
// noise point is the closest point scaled per axis for the lanes `within`
// reach, and the end point's noise point for the others.
template <int N>
void ApplyNoise(NoiseLanes<N>& lanes, int noisy, int within, const Real* size_sq, const VisitRay& ray) {
  const LVector& f = ray.noise.axis_frequency;
  for (int k = 0; k < N; ++k) {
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

// ---- SSE2: a step in four registers of two lanes
namespace baseline {
namespace {

#define KERNEL_FN __attribute__((always_inline)) inline
#define KERNEL_ENTRY

constexpr int kLanes = 8;
struct Lanes {
  __m128d part[4];
};
// S and K_x in one register, K_y and K_z in the other.
struct Sums {
  __m128d s_kx, ky_kz;
};

// clang-format off
#define PARTWISE(expr) {{expr(0), expr(1), expr(2), expr(3)}}
// clang-format on
#define LANEWISE(name, op)                                       \
  KERNEL_FN Lanes name(Lanes a, Lanes b) {                       \
    auto part = [&](int i) { return op(a.part[i], b.part[i]); }; \
    return Lanes PARTWISE(part);                                 \
  }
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

KERNEL_FN Lanes Load(const Real* p) {
  auto part = [&](int i) { return _mm_load_pd(p + 2 * i); };
  return Lanes PARTWISE(part);
}
KERNEL_FN void Store(Real* p, Lanes a) {
  for (int i = 0; i < 4; ++i) _mm_store_pd(p + 2 * i, a.part[i]);
}
KERNEL_FN Lanes Broadcast(Real v) {
  auto part = [&](int) { return _mm_set1_pd(v); };
  return Lanes PARTWISE(part);
}
KERNEL_FN Lanes LanesOf(int set) {
  auto part = [&](int i) {
    const uint64_t* quad = kQuadMasks.lanes[set >> (4 * (i / 2)) & 15];
    return _mm_castsi128_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(quad + 2 * (i % 2))));
  };
  return Lanes PARTWISE(part);
}

KERNEL_FN Lanes Select(Lanes mask, Lanes a, Lanes b) {
  auto part = [&](int i) {
    return _mm_or_pd(_mm_and_pd(mask.part[i], a.part[i]), _mm_andnot_pd(mask.part[i], b.part[i]));
  };
  return Lanes PARTWISE(part);
}
// q where E is not 0 (or not a number, as E != 0 is), else E.
KERNEL_FN Lanes QuotientUnlessZero(Lanes E, Lanes q) {
  auto part = [&](int i) { return _mm_cmpneq_pd(E.part[i], _mm_setzero_pd()); };
  return Select(Lanes PARTWISE(part), q, E);
}
#undef PARTWISE
KERNEL_FN int LaneBits(Lanes mask) {
  int bits = 0;
  for (int i = 0; i < 4; ++i) bits |= _mm_movemask_pd(mask.part[i]) << (2 * i);
  return bits;
}

KERNEL_FN Sums NoSums() { return {_mm_setzero_pd(), _mm_setzero_pd()}; }
// Adds `count` terms times their colour quads in order: one addition per
// visit and sum.
KERNEL_FN void AddTerms(Sums& sums, const Real* terms, Int64 count, const Real* color) {
  for (Int64 k = 0; k < count; ++k, color += 4) {
    const __m128d term = _mm_load1_pd(terms + k);
    sums.s_kx = _mm_add_pd(sums.s_kx, _mm_mul_pd(term, _mm_load_pd(color)));
    sums.ky_kz = _mm_add_pd(sums.ky_kz, _mm_mul_pd(term, _mm_load_pd(color + 2)));
  }
}
KERNEL_FN VisitSums SumsOf(Sums sums) {
  alignas(16) Real s_k[4];
  _mm_store_pd(s_k, sums.s_kx);
  _mm_store_pd(s_k + 2, sums.ky_kz);
  return SumsIn(s_k);
}

#include "shader/blobs/shading_kernel_body.inc"

#undef KERNEL_FN
#undef KERNEL_ENTRY

}  // namespace
}  // namespace baseline

// ---- The sums of the AVX2 and AVX-512 sets: S, K_x, K_y and K_z in one
// register of four lanes
namespace quad_sums {
namespace {

#define QUAD_FN __attribute__((target("avx2"), always_inline)) inline

using Sums = __m256d;

QUAD_FN Sums NoSums() { return _mm256_setzero_pd(); }
// Adds `count` terms times their colour quads in order: one addition per
// visit.
QUAD_FN void AddTerms(Sums& sums, const Real* terms, Int64 count, const Real* color) {
  for (Int64 k = 0; k < count; ++k, color += 4)
    sums = _mm256_add_pd(sums, _mm256_mul_pd(_mm256_broadcast_sd(terms + k), _mm256_load_pd(color)));
}
QUAD_FN VisitSums SumsOf(Sums sums) {
  alignas(32) Real s_k[4];
  _mm256_store_pd(s_k, sums);
  return SumsIn(s_k);
}

#undef QUAD_FN

}  // namespace
}  // namespace quad_sums

// ---- AVX2: a step in one register of four lanes
namespace avx2 {
namespace {

#define KERNEL_FN __attribute__((target("avx2"), always_inline)) inline
#define KERNEL_ENTRY __attribute__((target("avx2")))

constexpr int kLanes = 4;
using Lanes = __m256d;
using Sums = quad_sums::Sums;

KERNEL_FN Lanes Add(Lanes a, Lanes b) { return _mm256_add_pd(a, b); }
KERNEL_FN Lanes Sub(Lanes a, Lanes b) { return _mm256_sub_pd(a, b); }
KERNEL_FN Lanes Mul(Lanes a, Lanes b) { return _mm256_mul_pd(a, b); }
KERNEL_FN Lanes Div(Lanes a, Lanes b) { return _mm256_div_pd(a, b); }
KERNEL_FN Lanes And(Lanes a, Lanes b) { return _mm256_and_pd(a, b); }
KERNEL_FN Lanes AndNot(Lanes a, Lanes b) { return _mm256_andnot_pd(a, b); }
KERNEL_FN Lanes AtLeast(Lanes a, Lanes b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
KERNEL_FN Lanes AtMost(Lanes a, Lanes b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
KERNEL_FN Lanes Below(Lanes a, Lanes b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }

// The mask's lanes are all ones or all zeros, so its sign bits choose.
KERNEL_FN Lanes Select(Lanes mask, Lanes a, Lanes b) { return _mm256_blendv_pd(b, a, mask); }
KERNEL_FN int LaneBits(Lanes mask) { return _mm256_movemask_pd(mask); }
// q where E is not 0 (or not a number, as E != 0 is), else E.
KERNEL_FN Lanes QuotientUnlessZero(Lanes E, Lanes q) {
  return Select(_mm256_cmp_pd(E, _mm256_setzero_pd(), _CMP_EQ_OQ), E, q);
}

KERNEL_FN Lanes Load(const Real* p) { return _mm256_load_pd(p); }
KERNEL_FN void Store(Real* p, Lanes a) { _mm256_store_pd(p, a); }
KERNEL_FN Lanes Broadcast(Real v) { return _mm256_set1_pd(v); }
KERNEL_FN Lanes LanesOf(int set) {
  return _mm256_castsi256_pd(_mm256_load_si256(reinterpret_cast<const __m256i*>(kQuadMasks.lanes[set])));
}

using quad_sums::AddTerms;
using quad_sums::NoSums;
using quad_sums::SumsOf;

#include "shader/blobs/shading_kernel_body.inc"

#undef KERNEL_FN
#undef KERNEL_ENTRY

}  // namespace
}  // namespace avx2

// ---- AVX-512: a step in one register of eight lanes, masks in mask
// registers; the sums stay in one register of four as with AVX2
namespace avx512 {
namespace {

#define KERNEL_FN __attribute__((target("avx2,avx512f"), always_inline)) inline
#define KERNEL_ENTRY __attribute__((target("avx2,avx512f")))
#define KERNEL_MASK_REGISTERS

constexpr int kLanes = 8;
using Lanes = __m512d;
using Mask = __mmask8;
using Sums = quad_sums::Sums;

KERNEL_FN Lanes Add(Lanes a, Lanes b) { return _mm512_add_pd(a, b); }
KERNEL_FN Lanes Sub(Lanes a, Lanes b) { return _mm512_sub_pd(a, b); }
KERNEL_FN Lanes Mul(Lanes a, Lanes b) { return _mm512_mul_pd(a, b); }
KERNEL_FN Lanes Div(Lanes a, Lanes b) { return _mm512_div_pd(a, b); }
KERNEL_FN Mask AtLeast(Lanes a, Lanes b) { return _mm512_cmp_pd_mask(a, b, _CMP_GE_OQ); }
KERNEL_FN Mask AtMost(Lanes a, Lanes b) { return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ); }
KERNEL_FN Mask Below(Lanes a, Lanes b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
KERNEL_FN Lanes Select(Mask m, Lanes a, Lanes b) { return _mm512_mask_blend_pd(m, b, a); }
// q where E is not 0 (or not a number, as E != 0 is), else E.
KERNEL_FN Lanes QuotientUnlessZero(Lanes E, Lanes q) {
  return Select(_mm512_cmp_pd_mask(E, _mm512_setzero_pd(), _CMP_NEQ_UQ), q, E);
}

// A step's mask is one byte, kept between passes in one slot per step.
using MaskSlot = Mask;
constexpr Int64 kLanesPerMaskSlot = kLanes;
KERNEL_FN void StoreMask(MaskSlot* slots, Int64 j, Mask m) { slots[j / kLanesPerMaskSlot] = m; }
KERNEL_FN Mask LoadMask(const MaskSlot* slots, Int64 j) { return slots[j / kLanesPerMaskSlot]; }
KERNEL_FN Mask MaskAnd(Mask a, Mask b) { return Mask(a & b); }
KERNEL_FN Mask MaskAndNot(Mask a, Mask b) { return Mask(b & ~a); }  // b without the lanes of a
KERNEL_FN Mask MaskOf(int set) { return Mask(set); }
KERNEL_FN int MaskBits(Mask m) { return m; }
// E in the lanes of m, +0.0 in the others.
KERNEL_FN Lanes Keep(Lanes E, Mask m) { return _mm512_maskz_mov_pd(m, E); }

KERNEL_FN Lanes Load(const Real* p) { return _mm512_load_pd(p); }
KERNEL_FN void Store(Real* p, Lanes a) { _mm512_store_pd(p, a); }
KERNEL_FN Lanes Broadcast(Real v) { return _mm512_set1_pd(v); }

using quad_sums::AddTerms;
using quad_sums::NoSums;
using quad_sums::SumsOf;

#include "shader/blobs/shading_kernel_body.inc"

#undef KERNEL_FN
#undef KERNEL_ENTRY
#undef KERNEL_MASK_REGISTERS

}  // namespace
}  // namespace avx512

VisitSums SumVisits(const ShadingVisits& visits, const VisitRay& ray) {
  switch (visits.kernel) {
    case ShadingKernel::kAvx512: return avx512::SumBlocks(visits, ray);
    case ShadingKernel::kAvx2: return avx2::SumBlocks(visits, ray);
    case ShadingKernel::kBaseline: break;
  }
  return baseline::SumBlocks(visits, ray);
}

#else

// No kernel on other machines: visits are never built there (see
// ShadingKernelSupported), and shading walks the layers.
VisitSums SumVisits(const ShadingVisits&, const VisitRay&) { return VisitSums(); }

#endif

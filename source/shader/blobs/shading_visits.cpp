#include "source/shader/blobs/shading_visits.h"

#include <cmath>
#include <cstdint>

namespace {

// Every array starts on a cache line.
constexpr uintptr_t kAlignment = 64;
// Reals per visit: x, y, z, size_sq and the colour quad.
constexpr Int64 kReals = 8;

bool Finite(const LVector& c) { return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z); }

}  // namespace

Bool ShadingKernelSupported(ShadingKernel kernel) {
  switch (kernel) {
    case ShadingKernel::kBaseline:
#if defined(__x86_64__)
      return true;
#else
      return false;
#endif
    case ShadingKernel::kAvx2:
#if defined(__x86_64__)
      // Also tells whether the system saves the wide registers.
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
    case ShadingKernel::kAvx512:
#if defined(__x86_64__)
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f");
#else
      return false;
#endif
  }
  return false;
}

ShadingKernel PreferredShadingKernel() {
  if (ShadingKernelSupported(ShadingKernel::kAvx512)) return ShadingKernel::kAvx512;
  return ShadingKernelSupported(ShadingKernel::kAvx2) ? ShadingKernel::kAvx2 : ShadingKernel::kBaseline;
}

UCHAR BlobHideClasses(const Blob& b) {
  UCHAR classes = 0;
  if (b.visible_a == 0) classes |= kHiddenByWord0x200;
  if (b.visible_b == 0) classes |= kHiddenByBit1;
  if (b.visible_c == 0) classes |= kHiddenByBit2;
  // Only these three bits of the mask are tested against the ray.
  if (b.exclude_mask & 4) classes |= kExcludedByBit4;
  if (b.exclude_mask & 0x400) classes |= kExcludedByBit0x400;
  if (b.exclude_mask & 0x2000) classes |= kExcludedByBit0x2000;
  return classes;
}

UCHAR RayHideClasses(Int32 t) {
  UCHAR classes = kPadding;
  if (t == 0x200) classes |= kHiddenByWord0x200;
  if (t & 1) classes |= kHiddenByBit1;
  if (t & 2) classes |= kHiddenByBit2;
  if (t & 4) classes |= kExcludedByBit4;
  if (t & 0x400) classes |= kExcludedByBit0x400;
  if (t & 0x2000) classes |= kExcludedByBit0x2000;
  return classes;
}

Bool ShadingVisits::Build(const GeDynamicArray<BlobLayer>& layers, const GeDynamicArray<Blob>& blobs,
                          const GeDynamicArray<LVector>& positions, Int32 walk_stride) {
  Free();
  if (walk_stride < 1 || !ShadingKernelSupported(ShadingKernel::kBaseline)) return false;
  Int64 visits = 0;
  for (Int64 l = 0; l < layers.GetCount(); ++l) {
    const GeDynamicArray<Int32>& indices = layers[l].indices;
    for (Int64 i = 0; i < indices.GetCount(); i += walk_stride, ++visits)
      if (!Finite(blobs[indices[i]].color)) return false;
  }
  if (visits == 0) return false;
  const Int64 rounded = (visits + kVisitBlock - 1) / kVisitBlock * kVisitBlock;
  const Int64 bytes = rounded * (kReals * Int64(sizeof(Real)) + 1) + Int64(kAlignment);
  void* block = GeAllocNC(bytes, __LINE__, __FILE__);
  if (!block) return false;

  Real* const base = reinterpret_cast<Real*>((reinterpret_cast<uintptr_t>(block) + kAlignment - 1) & ~(kAlignment - 1));
  Real* const xs = base;
  Real* const ys = xs + rounded;
  Real* const zs = ys + rounded;
  Real* const sizes = zs + rounded;
  Real* const colors = sizes + rounded;
  UCHAR* const classes = reinterpret_cast<UCHAR*>(colors + 4 * rounded);

  Int64 v = 0;
  for (Int64 l = 0; l < layers.GetCount(); ++l) {
    const GeDynamicArray<Int32>& indices = layers[l].indices;
    for (Int64 i = 0; i < indices.GetCount(); i += walk_stride, ++v) {
      const Blob& b = blobs[indices[i]];
      const LVector& q = positions[b.position];
      xs[v] = q.x;
      ys[v] = q.y;
      zs[v] = q.z;
      sizes[v] = b.size_sq;
      Real* c = colors + 4 * v;
      c[0] = 1.0;
      c[1] = b.color.x;
      c[2] = b.color.y;
      c[3] = b.color.z;
      classes[v] = BlobHideClasses(b);
    }
  }
  // Harmless numbers in the padding, so that no lane computes with garbage.
  for (; v < rounded; ++v) {
    xs[v] = ys[v] = zs[v] = sizes[v] = 1.0;
    for (int k = 0; k < 4; ++k) colors[4 * v + k] = 1.0;
    classes[v] = kPadding;
  }

  memory = block;
  count = visits;
  padded = rounded;
  stride = walk_stride;
  kernel = PreferredShadingKernel();
  x = xs;
  y = ys;
  z = zs;
  size_sq = sizes;
  color = colors;
  hide = classes;
  return true;
}

void ShadingVisits::Free() {
  GeFree(memory);
  count = 0;
  padded = 0;
  stride = 0;
  x = y = z = size_sq = color = nullptr;
  hide = nullptr;
}

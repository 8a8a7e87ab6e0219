#include "source/shader/blobs/shading_visits.h"

#include <cstdint>

namespace {

// Every array starts on a cache line.
constexpr uintptr_t kAlignment = 64;
constexpr Int32 kArrays = 7;  // x, y, z, size_sq, red, green, blue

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
  }
  return false;
}

ShadingKernel PreferredShadingKernel() {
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
  for (Int64 l = 0; l < layers.GetCount(); ++l) visits += (layers[l].indices.GetCount() + walk_stride - 1) / walk_stride;
  if (visits == 0) return false;
  const Int64 rounded = (visits + kVisitBlock - 1) / kVisitBlock * kVisitBlock;
  const Int64 bytes = rounded * (kArrays * Int64(sizeof(Real)) + 1) + Int64(kAlignment);
  void* block = GeAllocNC(bytes, __LINE__, __FILE__);
  if (!block) return false;

  const uintptr_t base = (reinterpret_cast<uintptr_t>(block) + kAlignment - 1) & ~(kAlignment - 1);
  Real* arrays[kArrays];
  for (Int32 a = 0; a < kArrays; ++a) arrays[a] = reinterpret_cast<Real*>(base) + a * rounded;
  UCHAR* classes = reinterpret_cast<UCHAR*>(arrays[kArrays - 1] + rounded);

  Int64 v = 0;
  for (Int64 l = 0; l < layers.GetCount(); ++l) {
    const GeDynamicArray<Int32>& indices = layers[l].indices;
    for (Int64 i = 0; i < indices.GetCount(); i += walk_stride, ++v) {
      const Blob& b = blobs[indices[i]];
      const LVector& q = positions[b.position];
      arrays[0][v] = q.x;
      arrays[1][v] = q.y;
      arrays[2][v] = q.z;
      arrays[3][v] = b.size_sq;
      arrays[4][v] = b.color.x;
      arrays[5][v] = b.color.y;
      arrays[6][v] = b.color.z;
      classes[v] = BlobHideClasses(b);
    }
  }
  // Harmless numbers in the padding, so that no lane computes with garbage.
  for (; v < rounded; ++v) {
    for (Real* a : arrays) a[v] = 1.0;
    classes[v] = kPadding;
  }

  memory = block;
  count = visits;
  padded = rounded;
  stride = walk_stride;
  kernel = PreferredShadingKernel();
  x = arrays[0];
  y = arrays[1];
  z = arrays[2];
  size_sq = arrays[3];
  red = arrays[4];
  green = arrays[5];
  blue = arrays[6];
  hide = classes;
  return true;
}

void ShadingVisits::Free() {
  GeFree(memory);
  count = 0;
  padded = 0;
  stride = 0;
  x = y = z = size_sq = red = green = blue = nullptr;
  hide = nullptr;
}

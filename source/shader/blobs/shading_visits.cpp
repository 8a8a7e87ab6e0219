/*
 * Copies the blobs that a render's rays visit into aligned blocks in walk order, and picks the
 * widest kernel the processor supports. The build goes over the layers twice with the same stride,
 * first to count the visits and check their colours, then to fill the blocks. Members are set only
 * once everything is filled, so a build that fails leaves no layout and shading walks the layers
 * instead.
 */
#include "shader/blobs/shading_visits.h"

#include <cmath>
#include <cstdint>

namespace {

// Blocks start on a cache line.
constexpr uintptr_t kAlignment = 64;
static_assert(sizeof(VisitBlock) % kAlignment == 0, "every block starts on a cache line");

bool Finite(const LVector& c) { return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z); }

}  // namespace

Bool ShadingKernelSupported(ShadingKernel kernel) {
#if defined(__x86_64__)
  // Also tells whether the system saves the wide registers.
  __builtin_cpu_init();
  switch (kernel) {
    case ShadingKernel::kBaseline: return true;
    case ShadingKernel::kAvx2: return __builtin_cpu_supports("avx2");
    // The AVX-512 kernel keeps its sums in a four-lane AVX2 register, so it needs both features.
    case ShadingKernel::kAvx512: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f");
  }
#else
  (void)kernel;
#endif
  return false;
}

ShadingKernel PreferredShadingKernel() {
  if (ShadingKernelSupported(ShadingKernel::kAvx512)) return ShadingKernel::kAvx512;
  return ShadingKernelSupported(ShadingKernel::kAvx2) ? ShadingKernel::kAvx2 : ShadingKernel::kBaseline;
}

Bool ShadingVisits::Build(const GeDynamicArray<BlobLayer>& layers, const GeDynamicArray<Blob>& blobs,
                          const GeDynamicArray<LVector>& positions, Int32 walk_stride) {
  Free();
  // A stride below 1 would keep the loops below from advancing.
  if (walk_stride < 1 || !ShadingKernelSupported(ShadingKernel::kBaseline)) return false;
  Int64 visits = 0;
  for (Int64 l = 0; l < layers.GetCount(); ++l) {
    const GeDynamicArray<Int32>& indices = layers[l].indices;
    // A skipped visit still adds 0 times its colour, which is NaN for an infinite colour, whereas
    // the layer walk never reads it.
    for (Int64 i = 0; i < indices.GetCount(); i += walk_stride, ++visits)
      if (!Finite(blobs[indices[i]].color)) return false;
  }
  if (visits == 0) return false;
  const Int64 rounded = (visits + kVisitBlock - 1) / kVisitBlock * kVisitBlock;
  const Int64 block_count = rounded / kVisitBlock;
  // One class byte per padded visit follows the blocks; the extra cache line leaves room to shift
  // the start.
  const Int64 bytes = block_count * Int64(sizeof(VisitBlock)) + rounded + Int64(kAlignment);
  void* memory_block = GeAllocNC(bytes, __LINE__, __FILE__);
  if (!memory_block) return false;

  const size_t misalignment = reinterpret_cast<uintptr_t>(memory_block) % kAlignment;
  // An address 16 bytes past a boundary moves up by 48.
  VisitBlock* const laid_out =
      reinterpret_cast<VisitBlock*>(static_cast<UCHAR*>(memory_block) + (misalignment ? kAlignment - misalignment : 0));
  UCHAR* const classes = reinterpret_cast<UCHAR*>(laid_out + block_count);
  auto put = [&](Int64 v, const LVector& q, Real size_sq, const LVector& c, UCHAR hide_classes) {
    VisitBlock& b = laid_out[v / kVisitBlock];
    const Int64 k = v % kVisitBlock;
    b.x[k] = q.x;
    b.y[k] = q.y;
    b.z[k] = q.z;
    b.size_sq[k] = size_sq;
    // The leading 1 lets one multiplication of term and quad feed the intensity sum along with the
    // three colour sums.
    b.color[k][0] = 1.0;
    b.color[k][1] = c.x;
    b.color[k][2] = c.y;
    b.color[k][3] = c.z;
    classes[v] = hide_classes;
  };

  Int64 v = 0;
  for (Int64 l = 0; l < layers.GetCount(); ++l) {
    const GeDynamicArray<Int32>& indices = layers[l].indices;
    for (Int64 i = 0; i < indices.GetCount(); i += walk_stride, ++v) {
      const Blob& b = blobs[indices[i]];
      // Skipped here, a blob of size 0 costs the kernels no test of their
      // own for the zero denominator.
      put(v, positions[b.position], b.size_sq, b.color, b.size_sq == 0.0 ? UCHAR(kPadding) : BlobHideClasses(b));
    }
  }
  // Harmless numbers in the padding, so that no lane computes with garbage.
  for (; v < rounded; ++v) put(v, LVector(1.0, 1.0, 1.0), 1.0, LVector(1.0, 1.0, 1.0), kPadding);

  // Keeps the address as allocated, since the aligned one may not be the one to free.
  memory = memory_block;
  count = visits;
  padded = rounded;
  stride = walk_stride;
  kernel = PreferredShadingKernel();
  blocks = laid_out;
  hide = classes;
  return true;
}

void ShadingVisits::Free() {
  GeFree(memory);
  count = 0;
  padded = 0;
  stride = 0;
  blocks = nullptr;
  hide = nullptr;
}

// The blob visits of one render, laid out for the shading kernels: every
// entry that the walk over the layers and the stride takes, in walk order,
// with what shading reads of it side by side in memory.
#pragma once

#include "c4d.h"
#include "ge_dynamicarray.h"
#include "shader/blobs/blob_records.h"
#include "shader/blobs/visibility.h"

// The code that sums the visits of one ray.
enum class ShadingKernel : Int32 {
  kBaseline,  // SSE2, which every x86-64 has
  kAvx2,
  kAvx512,  // AVX-512 F, with AVX2
};

// True when this machine can run `kernel`.
Bool ShadingKernelSupported(ShadingKernel kernel);
// The fastest kernel this machine runs.
ShadingKernel PreferredShadingKernel();

// Visits in blocks of this many; the last block is padded.
constexpr Int64 kVisitBlock = 8;

// What shading reads of a block of visits, each quantity's values side by
// side: a step of the kernels then reads each quantity with one load, and
// everything a step reads lies at fixed offsets from one address. A colour
// is kept as (1, R, G, B), so that one product by a visit's term gives what
// it adds to the intensity and to the colour sums.
struct VisitBlock {
  Real x[kVisitBlock];
  Real y[kVisitBlock];
  Real z[kVisitBlock];
  Real size_sq[kVisitBlock];
  Real color[kVisitBlock][4];
};

// Read-only while a render runs: the positions, squared sizes, colours and
// hide classes of the blobs visited, in the order of the walk, in blocks;
// `padded` entries, of which the padding is skipped by every ray.
struct ShadingVisits {
  ShadingVisits() = default;
  ShadingVisits(const ShadingVisits&) = delete;
  ShadingVisits& operator=(const ShadingVisits&) = delete;

  // Lays out the visits of `layers` taken with `stride` (at least 1). A
  // failed allocation leaves no visits, and shading then walks the layers
  // themselves; so does a store without any visit, or one with a colour
  // that is not a finite number (the kernels rely on 0 times a colour
  // being 0).
  Bool Build(const GeDynamicArray<BlobLayer>& layers, const GeDynamicArray<Blob>& blobs,
             const GeDynamicArray<LVector>& positions, Int32 stride);
  void Free();
  Bool Ready() const { return memory != nullptr; }

  Int64 count = 0;   // visits
  Int64 padded = 0;  // count rounded up to whole blocks
  Int32 stride = 0;  // the stride the visits were taken with
  ShadingKernel kernel = ShadingKernel::kBaseline;
  const VisitBlock* blocks = nullptr;  // padded / kVisitBlock of them
  const UCHAR* hide = nullptr;         // BlobHideClasses of each visit
  void* memory = nullptr;              // the one allocation both live in

  // Visit v's position and squared size.
  LVector Position(Int64 v) const {
    const VisitBlock& b = blocks[v / kVisitBlock];
    const Int64 k = v % kVisitBlock;
    return LVector(b.x[k], b.y[k], b.z[k]);
  }
  Real SizeSq(Int64 v) const { return blocks[v / kVisitBlock].size_sq[v % kVisitBlock]; }
};

// The records of the blob store: the blobs themselves and the layers that
// group their indices for shading.
#pragma once

#include <new>

#include "c4d_types.h"
#include "ge_dynamicarray.h"

// One sphere of light.
struct Blob {
  Real size_sq;    // the square of the size; the size itself is not kept
  LVector color;   // R, G, B
  Int32 position;  // index into the position array
  // Compositing settings of the entry the blob came from.
  Int32 exclude_mask;
  Int32 visible_a;
  Int32 visible_b;
  Int32 visible_c;
};

// A new blob is visible to every ray and black; its size and position keep
// what the clear step left, because adding a blob always writes them.
inline void GeDynamicArrayConstruct(Blob* slot) {
  slot->color = LVector(0.0, 0.0, 0.0);
  slot->exclude_mask = 0;
  slot->visible_a = 1;
  slot->visible_b = 1;
  slot->visible_c = 1;
}

// One group of blobs, as indices into the blob array. Its index storage is a
// separate block, so a layer survives being moved as raw bytes.
struct BlobLayer {
  static constexpr Int64 kIndexBlockSize = 128;
  GeDynamicArray<Int32> indices{kIndexBlockSize};
};

// The slot's bytes may be anything, so the layer is built afresh rather than
// assigned to.
inline void GeDynamicArrayConstruct(BlobLayer* slot) { ::new (static_cast<void*>(slot)) BlobLayer(); }

inline void GeDynamicArrayRelease(BlobLayer* layers, Int64 count) {
  for (Int64 i = 0; i < count; ++i) layers[i].indices.Free();
}

// Appends a new last layer without indices, block size 128. Answers false,
// changing nothing, when the layer cannot be appended.
inline Bool AppendEmptyLayer(GeDynamicArray<BlobLayer>& layers) {
  const Int64 i = layers.GetCount();
  if (!layers.InsertSpace(i, 1, 1, 1)) return false;
  layers[i] = BlobLayer();
  return true;
}

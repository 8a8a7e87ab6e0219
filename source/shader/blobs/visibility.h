// Which rays see a blob: the compositing settings it carries (its three
// visibility switches and the exclude mask) against the ray-type word.
// Both the walk over the layers and the visits laid out for the kernels
// decide by these classes, so the rule stands here once: a blob keeps the
// classes that hide it, a ray the classes it belongs to, and the blob is
// skipped when the two share one.
#pragma once

#include "c4d.h"
#include "shader/blobs/blob_records.h"

enum : UCHAR {
  kHiddenFromCamera = 1,        // visible_a off: the ray-type word is RAYTYPE_CAMERA and nothing else
  kHiddenFromReflection = 2,    // visible_b off: the word has RAYTYPE_REFLECTION
  kHiddenFromTransparency = 4,  // visible_c off: the word has RAYTYPE_TRANSPARENCY
  kExcludedFromRefraction = 8,  // mask and word share RAYTYPE_REFRACTION
  kExcludedFromGi = 16,         // mask and word share RAYTYPE_GI
  kExcludedFromAo = 32,         // mask and word share RAYTYPE_AO
  // Fills the last block of visits, and marks a blob of size 0, which adds
  // nothing (see BlobTerm): every ray skips it.
  kPadding = 128,
};

inline UCHAR BlobHideClasses(const Blob& b) {
  // Most blobs have every switch on and no mask, and hide from no ray; the
  // walk over the layers asks this of every blob it visits.
  if (b.visible_a != 0 && b.visible_b != 0 && b.visible_c != 0 && b.exclude_mask == 0) return 0;
  UCHAR classes = 0;
  if (b.visible_a == 0) classes |= kHiddenFromCamera;
  if (b.visible_b == 0) classes |= kHiddenFromReflection;
  if (b.visible_c == 0) classes |= kHiddenFromTransparency;
  // Only these three bits of the mask are tested against the ray; its bits
  // for reflection and transparency only mirror the switches.
  if (b.exclude_mask & RAYTYPE_REFRACTION) classes |= kExcludedFromRefraction;
  if (b.exclude_mask & RAYTYPE_GI) classes |= kExcludedFromGi;
  if (b.exclude_mask & RAYTYPE_AO) classes |= kExcludedFromAo;
  return classes;
}

inline UCHAR RayHideClasses(Int32 t) {
  UCHAR classes = kPadding;
  // A whole-word compare: other bits set alongside RAYTYPE_CAMERA keep the blob.
  if (t == RAYTYPE_CAMERA) classes |= kHiddenFromCamera;
  if (t & RAYTYPE_REFLECTION) classes |= kHiddenFromReflection;
  if (t & RAYTYPE_TRANSPARENCY) classes |= kHiddenFromTransparency;
  if (t & RAYTYPE_REFRACTION) classes |= kExcludedFromRefraction;
  if (t & RAYTYPE_GI) classes |= kExcludedFromGi;
  if (t & RAYTYPE_AO) classes |= kExcludedFromAo;
  return classes;
}

// Whether a ray of `ray_classes` (RayHideClasses) skips a blob of
// `blob_classes` (BlobHideClasses).
inline bool HiddenFrom(UCHAR blob_classes, UCHAR ray_classes) { return (blob_classes & ray_classes) != 0; }

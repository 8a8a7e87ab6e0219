// ObjectBlob: one gathered scene element, as the object lists of render
// preparation hold it.
#pragma once

#include <new>

#include "c4d.h"
#include "ge_dynamicarray.h"

// A plain record copied by value wherever it goes; copies share its
// pointers and no field owns memory, except that `owned` hands `op` to render
// preparation.
struct ObjectBlob {
  // The element the record stands for. Records read straight from the
  // object list hold the list entry itself, which may be a tag.
  BaseList2D* op = nullptr;
  // The tag the list entry named, or null.
  BaseTag* tag = nullptr;
  // World matrix of the record's object; identity when it is no scene object.
  LMatrix mg;
  // Used in place of the colour gradient while `use_color` is 1.
  LVector color{0.0, 0.0, 0.0};
  Int32 use_color = 0;
  // 1: render preparation destroys `op` after emission.
  Int32 owned = 0;
  // Compositing settings: the ray-type bits that skip the element's blobs
  // and the three visibility switches. (0, 1, 1, 1) is visible to all rays.
  Int32 exclude_mask = 0;
  Int32 visible_a = 1;
  Int32 visible_b = 1;
  Int32 visible_c = 1;

  ObjectBlob() = default;
  ObjectBlob(BaseList2D* op_, BaseTag* tag_, const LMatrix& mg_, const LVector& color_, Int32 use_color_,
             Int32 exclude_mask_, Int32 visible_a_, Int32 visible_b_, Int32 visible_c_, Int32 owned_)
      : op(op_),
        tag(tag_),
        mg(mg_),
        color(color_),
        use_color(use_color_),
        owned(owned_),
        exclude_mask(exclude_mask_),
        visible_a(visible_a_),
        visible_b(visible_b_),
        visible_c(visible_c_) {}
};

// A new slot of an object list holds the default record.
inline void GeDynamicArrayConstruct(ObjectBlob* slot) { ::new (static_cast<void*>(slot)) ObjectBlob(); }

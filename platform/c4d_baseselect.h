// A set of element indices: selected points, polygons or edges.
#pragma once

#include <vector>

#include "c4d_types.h"
#include "platform_export.h"

// Edges are numbered 4 * polygon + edge (0..3) in an edge selection.
class PLATFORM_API BaseSelect {
 public:
  // A new empty selection, or null when memory runs out.
  static BaseSelect* Alloc();
  // Destroys the selection and clears the pointer; null is allowed.
  static void Free(BaseSelect*& select);

  Bool IsSelected(LONG index) const;
  // Answer false when the index is negative.
  Bool Select(LONG index);
  Bool Deselect(LONG index);
  void DeselectAll() { indices_.clear(); }
  // The number of selected indices.
  LONG GetCount() const { return LONG(indices_.size()); }
  // The selected indices in ascending order.
  const std::vector<LONG>& Indices() const { return indices_; }

 private:
  std::vector<LONG> indices_;  // sorted, no repeats
};

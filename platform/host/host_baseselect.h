// The host's sets of element indices: selected points, polygons or edges.
#pragma once

#include <vector>

#include "c4d_baseselect.h"
#include "c4d_hosttable.h"
#include "c4d_types.h"

namespace host {

// Edges are numbered 4 * polygon + edge (0..3) in an edge selection.
class BaseSelect {
 public:
  BaseSelect() = default;
  BaseSelect(const BaseSelect& o) : indices_(o.indices_) {}
  BaseSelect& operator=(const BaseSelect& o) {
    indices_ = o.indices_;
    return *this;
  }

  // A new empty selection, or null when memory runs out.
  static BaseSelect* Alloc();
  // Destroys the selection and clears the pointer; null is allowed.
  static void Free(BaseSelect*& select);

  Bool IsSelected(LONG index) const;
  // Answer false when the index is negative.
  Bool Select(LONG index);
  void DeselectAll() { indices_.clear(); }
  // The number of selected indices.
  LONG GetCount() const { return LONG(indices_.size()); }
  // The selected indices in ascending order.
  const std::vector<LONG>& Indices() const { return indices_; }

  // The selection's handle and its reference record, which stays put for the
  // selection's life: what the table hands out.
  C4D_Select* Handle() const { return reinterpret_cast<C4D_Select*>(const_cast<BaseSelect*>(this)); }
  C4D_SelectRef* Ref() const { return &ref_; }
  static BaseSelect* Of(const C4D_Select* h) { return reinterpret_cast<BaseSelect*>(const_cast<C4D_Select*>(h)); }

 private:
  std::vector<LONG> indices_;  // sorted, no repeats
  mutable C4D_SelectRef ref_{Handle()};
};

}  // namespace host

// A set of element indices: selected points, polygons or edges.
#pragma once

#include "c4d_hosttable.h"
#include "c4d_types.h"

// Edges are numbered 4 * polygon + edge (0..3) in an edge selection.
//
// The selection lives in the host. A BaseSelect the plug-in makes (or gets
// from Alloc) asks the host for a new one; one that the host hands out by
// address (a selection tag's, a mesh's edges) is the host's.
class BaseSelect {
 public:
  BaseSelect();
  BaseSelect(const BaseSelect&) = delete;
  BaseSelect& operator=(const BaseSelect&) = delete;
  ~BaseSelect();

  // A new empty selection, or null when memory runs out.
  static BaseSelect* Alloc();
  // Destroys a selection of Alloc and clears the pointer; null is allowed.
  static void Free(BaseSelect*& select);

  Bool IsSelected(LONG index) const;
  // Answer false when the index is negative.
  Bool Select(LONG index);
  void DeselectAll();
  // The number of selected indices.
  LONG GetCount() const;

 private:
  // The host's selection; the same layout as the host's C4D_SelectRef.
  C4D_Select* handle_;
};

// The host's array of node pointers. It does not own the nodes.
#pragma once

#include "c4d_baselist.h"
#include "c4d_types.h"

class AtomArray {
 public:
  AtomArray() = delete;
  ~AtomArray() = delete;

  // A new empty array, or null when memory runs out.
  static AtomArray* Alloc();
  // Destroys the array (not its nodes) and clears the pointer; null is allowed.
  static void Free(AtomArray*& array);

  LONG GetCount() const;
  // Element i, or null when i is out of range.
  GeListNode* GetIndex(LONG i) const;
  // Appends `node`; false, with the array unchanged, when memory runs out.
  Bool Append(GeListNode* node);
};

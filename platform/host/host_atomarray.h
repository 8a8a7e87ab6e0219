// The host's arrays of node pointers. An array does not own its nodes.
#pragma once

#include "c4d_atomarray.h"
#include "host_baselist.h"

namespace host {

class AtomArray {
 public:
  // A new empty array, or null when memory runs out.
  static AtomArray* Alloc();
  // Destroys the array (not its nodes) and clears the pointer; null is allowed.
  static void Free(AtomArray*& array);

  ~AtomArray();
  // Arrays live in the host's allocator (made with host::kHeap).
  static void operator delete(void* p);

  LONG GetCount() const { return count_; }
  // Element i, or null when i is out of range.
  GeListNode* GetIndex(LONG i) const;
  // Appends `node`; false, with the array unchanged, when memory runs out.
  Bool Append(GeListNode* node);

 private:
  AtomArray() = default;
  GeListNode** nodes_ = nullptr;
  LONG count_ = 0;
  LONG capacity_ = 0;
};

}  // namespace host

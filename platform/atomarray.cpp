/*
 * Keeps a growing array of node pointers without owning the nodes: destruction frees only the
 * pointer block.
 */
#include "c4d_atomarray.h"
#include "c4d_memory.h"

AtomArray* AtomArray::Alloc() { return gNew AtomArray; }

void AtomArray::Free(AtomArray*& array) { gDelete(array); }

AtomArray::~AtomArray() { GeFree(nodes_); }

GeListNode* AtomArray::GetIndex(LONG i) const { return i >= 0 && i < count_ ? nodes_[i] : nullptr; }

Bool AtomArray::Append(GeListNode* node) {
  if (count_ == capacity_) {
    // Capacity goes 8, 16, 32; the members change only once the larger block exists.
    const LONG grown = capacity_ > 0 ? capacity_ * 2 : 8;
    void* p = GeReallocNC(nodes_, Int64(grown) * Int64(sizeof(GeListNode*)), __LINE__, __FILE__);
    if (!p) return false;
    nodes_ = static_cast<GeListNode**>(p);
    capacity_ = grown;
  }
  nodes_[count_++] = node;
  return true;
}

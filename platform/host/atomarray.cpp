#include "host_atomarray.h"
#include "host_memory.h"

namespace host {

// Arrays live in the host's allocator, so that its faults reach them.
AtomArray* AtomArray::Alloc() { return new (kHeap, __LINE__, __FILE__) AtomArray; }

void AtomArray::Free(AtomArray*& array) {
  delete array;
  array = nullptr;
}

void AtomArray::operator delete(void* p) { host::Free(p); }

AtomArray::~AtomArray() { FreeBlock(nodes_); }

GeListNode* AtomArray::GetIndex(LONG i) const { return i >= 0 && i < count_ ? nodes_[i] : nullptr; }

Bool AtomArray::Append(GeListNode* node) {
  if (count_ == capacity_) {
    const LONG grown = capacity_ > 0 ? capacity_ * 2 : 8;
    // A block of pointers, sized by its element.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    void* p = Realloc(nodes_, Int64(grown) * Int64(sizeof *nodes_), __LINE__, __FILE__);
    if (!p) return false;
    nodes_ = static_cast<GeListNode**>(p);
    capacity_ = grown;
  }
  nodes_[count_++] = node;
  return true;
}

}  // namespace host

// The objects that the source list already names, for the cache walk's
// duplicate test.
#pragma once

#include "c4d.h"
#include "ge_dynamicarray.h"
#include "shader/blobs/object_blob.h"

// Follows an append-only list of records and answers whether one of them
// names an object, at a cost that does not grow with the list. It reads the
// list itself, taking in the records appended since it last looked, so that
// it agrees with the list whoever appended to it, and a record that could
// not be appended is never counted.
//
// Short lists are scanned; longer ones are indexed in a hash table from the
// host's memory. Records the table cannot take (its memory ran out) are
// scanned instead, so the answers never depend on memory.
class GatheredObjects {
 public:
  explicit GatheredObjects(const GeDynamicArray<ObjectBlob>& records) : records_(records) {}
  ~GatheredObjects();
  GatheredObjects(const GatheredObjects&) = delete;
  GatheredObjects& operator=(const GatheredObjects&) = delete;

  // True when a record of the list has `op` as its object.
  bool Contains(const BaseList2D* op);

  // The list it follows.
  const GeDynamicArray<ObjectBlob>& Records() const { return records_; }

 private:
  void TakeInNewRecords();
  bool Insert(const BaseList2D* op);
  bool Grow();
  void Clear();

  const GeDynamicArray<ObjectBlob>& records_;
  // records_[0, indexed_) are in the table; later ones are scanned.
  Int64 indexed_ = 0;
  // Open addressing with linear probing; null marks a free slot.
  const BaseList2D** slots_ = nullptr;
  Int64 capacity_ = 0;  // a power of two, or 0
  Int64 used_ = 0;
};

// GeDynamicArray: the plug-in's growable array.
//
// It grows linearly, in whole blocks of a block size that its owner sets, and
// can keep free slots in front of its first element (the front gap) so that an
// insertion near the front moves fewer elements. Storage comes from the host's
// allocator.
//
// Elements are relocated as raw bytes: no constructor, copy or destructor runs
// when the storage is resized or elements shift. An element type must
// therefore survive a byte copy and must not point into itself.
//
// Every failure leaves the array exactly as it was (elements, count, front
// gap, capacity and storage), so a failed append costs only that element.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>

#include "c4d_memory.h"
#include "c4d_types.h"

// What InsertSpace's construct step makes in a new slot. An element type
// that needs more than the cleared (or untouched) bytes adds an overload
// next to its definition. By default nothing is made.
template <typename T>
inline void GeDynamicArrayConstruct(T*) {}

inline void GeDynamicArrayConstruct(LVector* slot) { *slot = LVector(0.0, 0.0, 0.0); }

// What Free releases for elements that own memory of their own, before the
// storage itself goes. By default elements own nothing.
template <typename T>
inline void GeDynamicArrayRelease(T*, Int64) {}

template <typename T>
class GeDynamicArray {
 public:
  static constexpr Int64 kDefaultBlockSize = 4;

  explicit GeDynamicArray(Int64 block_size = kDefaultBlockSize) : block_size_(block_size) {}
  ~GeDynamicArray() { Free(); }

  // A copy would share the storage; copy by assignment into an array instead.
  GeDynamicArray(const GeDynamicArray&) = delete;

  // The target takes the source's block size (freed first when it differs)
  // and then a copy of its elements. Only for element types that can be
  // assigned into uninitialised slots.
  GeDynamicArray& operator=(const GeDynamicArray& src) {
    static_assert(std::is_trivially_copyable<T>::value, "assignment writes elements into uninitialised slots");
    if (this == &src) return *this;
    if (block_size_ != src.block_size_) {
      Free();
      block_size_ = src.block_size_;
    }
    if (ReScopeNC(src.count_, 0)) {
      for (Int64 i = 0; i < src.count_; ++i) data_[i] = src.data_[i];
    }
    return *this;
  }

  // Opens n slots at pos, moving the elements from pos on up by n. Past the
  // end, the count becomes pos + n. With `clear` the new slots (and any gap
  // between the old count and pos) are zeroed; with `construct` they then get
  // the element type's construct step. The elements that moved are left as
  // they are. Answers 1 on success, 0 on failure.
  Int32 InsertSpace(Int64 pos, Int64 n, Int32 clear, Int32 construct) {
    if (pos < 0) return 0;
    if (n <= 0) return 1;
    if (!BlockSizeOk()) return 0;
    const Int64 start = count_ > pos ? count_ : pos;
    if (n > kMaxInt64 - start) return 0;
    const Int64 new_count = start + n;
    // The new slots are pos ... pos + n - 1, preceded past the end by the
    // gap from the old count on; together they are one run of slots. No
    // storage holds more bytes than an Int64 counts (Resize checks that),
    // so a longer run could never be opened: answering 0 for it at once
    // changes no result, and bounds the byte count of the clear step.
    const Int64 first = count_ < pos ? count_ : pos;
    const Int64 opened = pos + n - first;
    if (opened > kMaxInt64 / kElementSize) return 0;

    if (pos < count_ / 2) {
      if (!OpenAtFront(pos, n)) return 0;
    } else {
      if (!OpenAtBack(pos, n, new_count)) return 0;
    }

    if (clear) std::memset(static_cast<void*>(data_ + first), 0, size_t(opened) * sizeof(T));
    if (construct) {
      for (Int64 i = first; i < pos + n; ++i) GeDynamicArrayConstruct(data_ + i);
    }
    count_ = new_count;
    return 1;
  }

  // Sets the count to n without clearing: slots beyond the old count hold
  // whatever the storage held. A count of 0 or less frees the storage. A
  // growing count never shrinks the storage; otherwise the storage is fitted
  // to whole blocks. The flag is not used. Answers 1 on success, 0 on failure.
  Int32 ReScopeNC(Int64 n, Int32 /*flag*/) {
    static_assert(std::is_trivially_copyable<T>::value, "slots past the old count are left uninitialised");
    if (n <= 0) {
      FreeStorage();
      return 1;
    }
    if (!BlockSizeOk()) return 0;
    Int64 needed = 0;
    if (n > kMaxInt64 - front_gap_ || !RoundUpToBlock(front_gap_ + n, needed)) return 0;
    const bool keep = needed == capacity_ || (n > count_ && needed < capacity_);
    if (!keep) {
      if (!Resize(needed)) return 0;
      capacity_ = needed;
    }
    count_ = n;
    return 1;
  }

  // Appends one element: opens a cleared, constructed slot at the end and
  // copies `value` into it. Answers false, changing nothing, on failure.
  Bool Append(const T& value) {
    // `value` may be one of our own elements, which a resize would move.
    const Int64 own = IndexOf(&value);
    const Int64 i = count_;
    if (!InsertSpace(i, 1, 1, 1)) return false;
    data_[i] = own >= 0 ? data_[own] : value;
    return true;
  }

  // Releases the storage and what the elements own, and empties the array.
  // The block size is kept, so a freed array can be refilled at once.
  void Free() {
    if (storage_) GeDynamicArrayRelease(data_, count_);
    FreeStorage();
  }

  T& operator[](Int64 i) { return data_[i]; }
  const T& operator[](Int64 i) const { return data_[i]; }

  Int64 GetCount() const { return count_; }
  Int64 GetCapacity() const { return capacity_; }
  Int64 GetFrontGap() const { return front_gap_; }
  Int64 GetBlockSize() const { return block_size_; }
  const T* GetStorage() const { return storage_; }

  // The owner sets the block size while the array is empty; it must be
  // positive for the array to grow.
  void SetBlockSize(Int64 block_size) { block_size_ = block_size; }

 private:
  static constexpr Int64 kMaxInt64 = std::numeric_limits<Int64>::max();
  static constexpr Int64 kElementSize = Int64(sizeof(T));

  Bool BlockSizeOk() const {
    if (block_size_ > 0) return true;
    GeFailedCheck(__FILE__, __LINE__);
    return false;
  }

  // The smallest whole multiple of the block size that is at least x.
  Bool RoundUpToBlock(Int64 x, Int64& out) const {
    const Int64 blocks = x / block_size_ + (x % block_size_ != 0 ? 1 : 0);
    if (blocks > kMaxInt64 / block_size_) return false;
    out = blocks * block_size_;
    return true;
  }

  // Resizes the storage to `slots` elements keeping its bytes and points
  // data at the first element again. The byte size is checked first, since a
  // wrapped multiplication would ask for a block smaller than the elements.
  Bool Resize(Int64 slots) {
    if (slots > kMaxInt64 / kElementSize) return false;
    void* p = GeReallocNC(storage_, slots * kElementSize, __LINE__, __FILE__);
    if (!p) return false;
    storage_ = static_cast<T*>(p);
    data_ = storage_ + front_gap_;
    return true;
  }

  static void Move(T* to, const T* from, Int64 elements) {
    if (elements > 0)
      std::memmove(static_cast<void*>(to), static_cast<const void*>(from), size_t(elements) * sizeof(T));
  }

  // Front half: the n new slots come out of the front gap, which grows by
  // whole blocks when it is too small.
  Bool OpenAtFront(Int64 pos, Int64 n) {
    if (front_gap_ >= n) {
      front_gap_ -= n;
      Move(storage_ + front_gap_, data_, pos);
      data_ = storage_ + front_gap_;
      return true;
    }
    Int64 add = 0;
    if (!RoundUpToBlock(n - front_gap_, add) || add > kMaxInt64 - capacity_) return false;
    const Int64 old_gap = front_gap_;
    if (!Resize(capacity_ + add)) return false;
    capacity_ += add;
    front_gap_ = old_gap - n + add;
    data_ = storage_ + front_gap_;
    // The elements from pos on move up by `add`, those before pos by
    // add - n (which may be negative). The upper part goes first: the lower
    // part's new place can overlap where the upper part was.
    T* old_data = storage_ + old_gap;
    Move(data_ + pos + n, old_data + pos, count_ - pos);
    Move(data_, old_data, pos);
    return true;
  }

  // Back half: the storage grows at the back to whole blocks, never shrinks.
  Bool OpenAtBack(Int64 pos, Int64 n, Int64 new_count) {
    Int64 needed = 0;
    if (new_count > kMaxInt64 - front_gap_ || !RoundUpToBlock(front_gap_ + new_count, needed)) return false;
    if (needed > capacity_) {
      if (!Resize(needed)) return false;
      capacity_ = needed;
    }
    if (pos < count_) Move(data_ + pos + n, data_ + pos, count_ - pos);
    return true;
  }

  void FreeStorage() {
    GeFree(storage_);
    data_ = nullptr;
    front_gap_ = 0;
    capacity_ = 0;
    count_ = 0;
  }

  // Index of `p` among the elements, or -1 when it is not one of them.
  Int64 IndexOf(const T* p) const {
    std::less<const T*> before;
    if (count_ == 0 || before(p, data_) || !before(p, data_ + count_)) return -1;
    return p - data_;
  }

  T* storage_ = nullptr;
  T* data_ = nullptr;
  Int64 front_gap_ = 0;
  Int64 capacity_ = 0;
  Int64 block_size_;
  Int64 count_ = 0;
};

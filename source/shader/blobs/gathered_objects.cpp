#include "shader/blobs/gathered_objects.h"

#include <cstdint>

namespace {

// Below this many records a scan is as quick as the table, and costs no
// memory.
constexpr Int64 kIndexFrom = 32;
constexpr Int64 kFirstCapacity = 64;

Int64 SlotOf(const BaseList2D* op, Int64 capacity) {
  // Fibonacci hashing: the low bits of a node address are alignment.
  const std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(op)) * 0x9E3779B97F4A7C15ull;
  return Int64(h >> 32) & (capacity - 1);
}

}  // namespace

GatheredObjects::~GatheredObjects() { Clear(); }

void GatheredObjects::Clear() {
  GeFree(slots_);
  capacity_ = used_ = indexed_ = 0;
}

bool GatheredObjects::Contains(const BaseList2D* op) {
  TakeInNewRecords();
  if (capacity_ > 0 && op) {
    for (Int64 i = SlotOf(op, capacity_);; i = (i + 1) & (capacity_ - 1)) {
      if (!slots_[i]) break;
      if (slots_[i] == op) return true;
    }
  }
  for (Int64 i = indexed_; i < records_.GetCount(); ++i)
    if (records_[i].op == op) return true;
  return false;
}

void GatheredObjects::TakeInNewRecords() {
  const Int64 count = records_.GetCount();
  // The list shrank (it was freed and refilled): start again.
  if (count < indexed_) Clear();
  if (count < kIndexFrom) return;
  while (indexed_ < count) {
    if (!Insert(records_[indexed_].op)) return;
    ++indexed_;
  }
}

bool GatheredObjects::Insert(const BaseList2D* op) {
  if (!op) return true;  // no object to find; nothing to index
  // At most half full, so that probes stay short.
  if (2 * (used_ + 1) > capacity_ && !Grow()) return false;
  Int64 i = SlotOf(op, capacity_);
  for (; slots_[i]; i = (i + 1) & (capacity_ - 1))
    if (slots_[i] == op) return true;
  slots_[i] = op;
  ++used_;
  return true;
}

bool GatheredObjects::Grow() {
  const Int64 grown = capacity_ > 0 ? capacity_ * 2 : kFirstCapacity;
  // A block of pointers, sized by its element.
  // NOLINTNEXTLINE(bugprone-sizeof-expression)
  auto* slots = static_cast<const BaseList2D**>(GeAlloc(grown * Int64(sizeof *slots_), __LINE__, __FILE__));
  if (!slots) return false;
  for (Int64 k = 0; k < capacity_; ++k) {
    const BaseList2D* op = slots_[k];
    if (!op) continue;
    Int64 i = SlotOf(op, grown);
    while (slots[i]) i = (i + 1) & (grown - 1);
    slots[i] = op;
  }
  GeFree(slots_);
  slots_ = slots;
  capacity_ = grown;
  return true;
}

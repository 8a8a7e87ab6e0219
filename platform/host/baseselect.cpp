#include <algorithm>
#include <new>

#include "host_baseselect.h"
#include "scene_allocation.h"

namespace host {

BaseSelect* BaseSelect::Alloc() {
  if (!scene_internal::AllocationGranted()) return nullptr;
  return new (std::nothrow) BaseSelect;
}

void BaseSelect::Free(BaseSelect*& select) {
  delete select;
  select = nullptr;
}

Bool BaseSelect::IsSelected(LONG index) const { return std::binary_search(indices_.begin(), indices_.end(), index); }

Bool BaseSelect::Select(LONG index) {
  if (index < 0) return false;
  auto it = std::lower_bound(indices_.begin(), indices_.end(), index);
  if (it == indices_.end() || *it != index) indices_.insert(it, index);
  return true;
}

}  // namespace host

/*
 * Keeps one process-wide map from id to table address, guarded by a mutex; the tables themselves
 * are never copied.
 */
#include <map>
#include <mutex>

#include "host_library.h"

namespace host {

namespace {

struct LibraryRegistry {
  std::mutex mutex;
  std::map<LONG, const C4D_LibraryHeader*> tables;
  // Kept apart from the tables, so counts survive withdrawal and include lookups that found
  // nothing.
  std::map<LONG, Int64> lookups;
};

// Built on first use, so that libraries can register from static
// initialisers in any order.
LibraryRegistry& Registry() {
  static LibraryRegistry registry;
  return registry;
}

}  // namespace

const C4D_LibraryHeader* FindLibrary(LONG id, LONG min_size) {
  LibraryRegistry& r = Registry();
  const C4D_LibraryHeader* table = nullptr;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    ++r.lookups[id];
    auto it = r.tables.find(id);
    if (it != r.tables.end()) table = it->second;
  }
  // Reads the size after the lock is released, so even a table withdrawn meanwhile must still
  // exist.
  return table && table->size >= min_size ? table : nullptr;
}

void RegisterLibrary(LONG id, const C4D_LibraryHeader* table) {
  LibraryRegistry& r = Registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // A null table withdraws the id; erasing an unknown id does nothing.
  if (table) {
    r.tables[id] = table;
  } else {
    r.tables.erase(id);
  }
}

void RemoveLibrary(LONG id) { RegisterLibrary(id, nullptr); }

Int64 LibraryLookups(LONG id) {
  LibraryRegistry& r = Registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.lookups.find(id);
  return it == r.lookups.end() ? 0 : it->second;
}

}  // namespace host

/*
 * Maps library ids to function tables that libraries register and callers fetch through CheckLib.
 * The registry's mutex guards both the tables and the lookup counts. Tables are borrowed, so each
 * must outlive its registration and any cache filled with it.
 */
#include <map>
#include <mutex>

#include "c4d_library.h"

namespace {

struct LibraryRegistry {
  std::mutex mutex;
  std::map<LONG, C4DLibrary*> tables;
  std::map<LONG, Int64> lookups;
};

// Built on first use, so that libraries can register from static
// initialisers in any order.
LibraryRegistry& Registry() {
  static LibraryRegistry registry;
  return registry;
}

}  // namespace

C4DLibrary* CheckLib(LONG id, LONG min_size, C4DLibrary** cache) {
  // A filled cache skips the lock and isn't counted, so LibraryLookups counts just the calls that
  // reached the registry.
  if (cache && *cache) return *cache;
  LibraryRegistry& r = Registry();
  C4DLibrary* table = nullptr;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    ++r.lookups[id];
    auto it = r.tables.find(id);
    if (it != r.tables.end()) table = it->second;
  }
  // Refuses a table too small for the caller: size 40 fails a min_size of 48. The cache stays
  // untouched, so a later call looks again.
  if (!table || table->size < min_size) return nullptr;
  if (cache) *cache = table;
  return table;
}

namespace host {

void RegisterLibrary(LONG id, C4DLibrary* table) {
  LibraryRegistry& r = Registry();
  std::lock_guard<std::mutex> lock(r.mutex);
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

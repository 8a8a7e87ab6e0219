// The host's libraries: tables of further host operations registered under
// an id, which plug-ins look up through the table's library.find.
#pragma once

#include "c4d_hosttable.h"
#include "c4d_types.h"

namespace host {

// The table registered under `id`, or null when there is none or it is
// smaller than `min_size` bytes. Counts the lookup.
const C4D_LibraryHeader* FindLibrary(LONG id, LONG min_size);
// Registers `table` under `id`, replacing an earlier one; the table must
// outlive every plug-in that may have cached it.
void RegisterLibrary(LONG id, const C4D_LibraryHeader* table);
// Withdraws the table of `id`: later lookups find nothing. Caches that
// plug-ins already hold keep their pointer.
void RemoveLibrary(LONG id);
// How often plug-ins asked the host for `id` (their cache hits not counted).
Int64 LibraryLookups(LONG id);

}  // namespace host

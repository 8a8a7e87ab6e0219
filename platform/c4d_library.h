// Host libraries: tables of host operations registered under an id. A
// plug-in asks for a table by id when it first needs it and keeps the
// pointer in a cache of its own; a registered table stays valid for the
// whole run, also after the host withdraws it.
#pragma once

#include "c4d_types.h"
#include "platform_export.h"

// The head of every library table: the size of the whole table in bytes, so
// that a plug-in can refuse a table that lacks the operations it calls.
struct C4DLibrary {
  LONG size = 0;
};

// The table registered under `id`. A non-null `*cache` is answered at once
// without asking the host. Otherwise the host is asked: null when no table is
// registered under `id` or the table is smaller than `min_size` bytes; a
// table found is stored in `*cache` (when `cache` is given).
PLATFORM_API C4DLibrary* CheckLib(LONG id, LONG min_size, C4DLibrary** cache);

namespace host {
// Registers `table` under `id`, replacing an earlier one; the table must
// outlive every plug-in that may have cached it.
PLATFORM_API void RegisterLibrary(LONG id, C4DLibrary* table);
// Withdraws the table of `id`: later lookups find nothing. Caches that
// plug-ins already hold keep their pointer.
PLATFORM_API void RemoveLibrary(LONG id);
// How often CheckLib asked the host for `id` (cache hits not counted).
PLATFORM_API Int64 LibraryLookups(LONG id);
}  // namespace host

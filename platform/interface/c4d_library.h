// Host libraries: tables of host operations registered under an id. A
// plug-in asks for a table by id when it first needs it and keeps the
// pointer in a cache of its own; a registered table stays valid for the
// whole run, also after the host withdraws it.
#pragma once

#include "c4d_hosttable.h"
#include "c4d_types.h"

// The head of every library table: the size of the whole table in bytes, so
// that a plug-in can refuse a table that lacks the operations it calls.
using C4DLibrary = C4D_LibraryHeader;

// The table registered under `id`. A non-null `*cache` is answered at once
// without asking the host. Otherwise the host is asked: null when no table is
// registered under `id` or the table is smaller than `min_size` bytes; a
// table found is stored in `*cache` (when `cache` is given).
C4DLibrary* CheckLib(LONG id, LONG min_size, C4DLibrary** cache);

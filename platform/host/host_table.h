// The table of host functions that the host hands to every plug-in module
// when it loads it (c4d_hosttable.h). For the host application and tests.
#pragma once

#include "c4d_hosttable.h"

namespace host {

// The host's table, complete and valid for the whole run.
const C4D_HostTable& Table();

}  // namespace host

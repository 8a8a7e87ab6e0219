// What the module entry keeps for the module's lifetime.
#pragma once

#include <string>

#include "c4d_hosttable.h"

namespace module_state {

extern const C4D_HostTable* host_table;
extern std::string module_path;
extern int init_calls;
// The folder of the module file.
std::string Folder();

}  // namespace module_state

// What passes through the module boundary: the entry every plug-in module
// exports and the function table the host hands it when loading.
#pragma once

#include <cstdint>

// Interface version of release 12 and the lowest one a module accepts.
constexpr int32_t C4D_INTERFACE_VERSION = 12000;

// The table begins with its 32-bit interface version.
struct C4D_HostTable {
  int32_t version;
  int32_t reserved;
};

// Actions of the module entry.
enum C4DMainAction : int32_t {
  C4DPL_ACTION_INIT = 1,     // p1: host table, p2: module path (UTF-8)
  C4DPL_ACTION_START = 2,
  C4DPL_ACTION_END = 3,
  C4DPL_ACTION_QUERY = 4,
  C4DPL_ACTION_MESSAGE = 6,  // p1: message id (as an integer), p2: data
};

// Answers of the entry.
constexpr int32_t C4DPL_ERROR_VERSION = -3;
constexpr int32_t C4DPL_ERROR = -1;
constexpr int32_t C4DPL_QUERY_ANSWER = 5;

extern "C" {
using C4DMainFn = int32_t (*)(int32_t action, void* p1, void* p2, void* p3);
}

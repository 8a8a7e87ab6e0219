// Where the platform asks whether an injected fault takes a host call
// (platform internal).
#pragma once

#include "host_faults.h"

namespace host {
namespace platform_internal {

// Counts the call and tells whether an injected fault takes it.
bool CallFails(host::HostCall call);

}  // namespace platform_internal
}  // namespace host

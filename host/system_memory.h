// What the operating system says of the memory the program may use, kept
// apart from the platform headers: <windows.h> defines names, such as LONG,
// that the plug-in interface uses as well.
#pragma once

#include <cstdint>

namespace lumihost {

// The machine's physical memory in bytes; 0 when the system does not say.
std::int64_t PhysicalMemory();
// The process's limit of address space in bytes; 0 when there is none.
std::int64_t AddressSpaceLimit();

}  // namespace lumihost

// Parameter ids written as text: the keys of a scene file's "params", the
// names in its "effect" section and the ID of --set ID=VALUE. Each is read
// here, so that every system reads an id, and refuses one, alike.
#pragma once

#include <string>

#include "lumihost_platform.h"

namespace lumihost {

// Reads `text` as a parameter id, a decimal whole number such as "1041" or
// "-1". Answers false with `problem` empty when `text` is no such number (it
// may be a parameter's name instead), and false with `problem` saying so
// ("parameter id 4294967297 is out of the 32-bit range") for a number that
// no id can have.
bool ParseParameterId(const std::string& text, LONG* id, std::string* problem);

}  // namespace lumihost

// Parameter values given on the command line as --set ID=VALUE: ID is an
// element's id or its name in the description, VALUE is read as the
// element's type (a number, a whole number, true or false, X,Y,Z).
#pragma once

#include <string>

#include "lumihost_platform.h"

namespace lumihost {

// Writes one setting into `data`. False with `error` set to "--set
// SETTING: problem" for a setting without '=', an element the description
// does not have, a value of the wrong form, or a type the command line
// cannot set; `data` is then unchanged.
bool ApplySetting(const Description& description, const std::string& setting, BaseContainer* data, std::string* error);

}  // namespace lumihost

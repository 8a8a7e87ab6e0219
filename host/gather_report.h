// What an effect's object list names in a scene, as the host resolves it,
// and the object trees that the effect's cache walk looks at below each
// entry.
//
// The host never runs the plug-in's own gathering: that is plug-in code, and
// the host reaches the plug-in only through what it registered. So the
// report gives the host's side of each record (element, tag, flags, world
// matrix, display colour, compositing switches) and, for each object below
// an entry, the facts the walk decides on (type, parent, point object,
// control bit, instance link).
#pragma once

#include <string>

#include "lumihost_platform.h"

namespace lumihost {

// One line per list entry, each followed by the indented trees below it.
std::string GatherReport(const InExcludeData& list, const BaseDocument* doc);

}  // namespace lumihost

// What the host resolves from an effect's object list in a scene: each
// entry with its flags and the element it names, and below it the object
// tree as the scene holds it (deform cache, cache, children, instance
// links).
//
// The report says nothing of what the effect makes of these objects: which
// it takes as they are, walks or leaves out is the effect's own rule, and
// its records live only inside its render preparation. The host shows
// what it holds itself, so that the report cannot disagree with the effect.
#pragma once

#include <string>

#include "lumihost_platform.h"

namespace lumihost {

// One line per list entry, each followed by the indented tree of its
// object; lines hold printable text only.
std::string GatherReport(const InExcludeData& list, const BaseDocument* doc);

}  // namespace lumihost

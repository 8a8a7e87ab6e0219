// Applying a scene file's "effect" section to an effect node's container.
#pragma once

#include <map>
#include <string>

#include "lumihost_platform.h"
#include "scene_file.h"

namespace lumihost {

// The names of the effect's parameters (VPSPLINES_*), read from the
// plug-in's description symbols. `error` says why names cannot be used
// when the symbols could not be read.
struct EffectSymbols {
  std::map<std::string, LONG> ids;
  std::string error;
};
// Reads PLUGIN_FOLDER/res/description/vpsplines.h.
EffectSymbols ReadEffectSymbols(const std::string& plugin_folder);

// Writes the scene's effect assignments into `bc`, the container of an
// effect node on which Init has run. The entry that Init wrote under each
// id decides what the value must be:
//   Real: a number;  Long (and Bool, which the host stores as a Long): an
//   integer or a boolean;  Vector: [x, y, z];  String: a string;
//   gradient (1000481): {"knots": [{"position", "color", "brightness", "bias"}, ...]};
//   thickness profile (1009060): {"knots": [[x, y], ...], "round": r};
//   object list (1009290): [{"ref": "Path/To/Object" or "Path#Tag", "flags": 3}, ...]
//   (flags 1 when left out).
// An id the container does not hold is an unknown parameter. On failure
// answers false with `error` set to "FILE: JSON-PATH: problem"; the
// container then holds the assignments made before.
bool ApplyEffectParameters(const Scene& scene, const EffectSymbols& symbols, BaseContainer* bc, std::string* error);

}  // namespace lumihost

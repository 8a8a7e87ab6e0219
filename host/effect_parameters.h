// Applying a scene file's "effect" section to an effect node's container.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lumihost_platform.h"
#include "scene_file.h"

namespace lumihost {

// What the effect's description says of one of its elements: the name a
// scene file may use for its id and, for numbers, the range the description
// offers (per component for vectors) or the choices of a cycle.
struct DescribedParameter {
  LONG id = 0;
  std::string symbol;
  std::optional<Real> min;
  std::optional<Real> max;
  std::vector<std::pair<LONG, std::string>> choices;  // value and label
};
using DescribedParameters = std::vector<DescribedParameter>;
// The elements of a loaded description.
DescribedParameters ParametersOf(const Description& description);

// Writes the scene's effect assignments into `bc`, the container of an
// effect node on which Init has run. The entry that Init wrote under each
// id decides what the value must be:
//   Real: a number;  Long (and Bool, which the host stores as a Long): an
//   integer or a boolean;  Vector: [x, y, z];  String: a string;
//   gradient (1000481): {"knots": [{"position", "color", "brightness", "bias"}, ...]};
//   thickness profile (1009060): {"knots": [[x, y], ...], "round": r};
//   object list (1009290): [{"ref": "Path/To/Object" or "Path#Tag", "flags": 3}, ...]
//   (flags 1 when left out).
// A parameter is named by its id or by its name in `described`; an id the
// container does not hold is an unknown parameter, and one parameter may be
// given once. A value outside the range or the choices that the
// description gives is kept as stored scenes rely on it, with one line in
// `warnings`, "FILE: JSON-PATH: warning: ...". On failure answers false with
// `error` set to "FILE: JSON-PATH: problem"; the container then holds the
// assignments made before.
bool ApplyEffectParameters(const Scene& scene, const DescribedParameters& described, BaseContainer* bc,
                           std::vector<std::string>* warnings, std::string* error);

}  // namespace lumihost

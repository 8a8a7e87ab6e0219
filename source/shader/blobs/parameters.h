// The effect's parameters: their defaults, the description hooks and the
// snapshot that render preparation takes at the start of every render.
#pragma once

#include "c4d.h"
#include "description/vpsplines.h"

class SolidSplineData;

// Reads the parameters of `data` into the node's snapshot members (with
// their presets, clamps and derived values) and answers the base blob size
// k0. The render's time comes from `vps`; the gradients are prepared with the
// node's init_render_struct, whose colour settings must already be in place.
Real TakeParameterSnapshot(SolidSplineData& node, const BaseContainer& data, const VideoPostStruct& vps);

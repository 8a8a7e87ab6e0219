// The per-ray shading's pieces that tests and benchmarks hold against each
// other: the ray's walk settings and the walk over the layers itself.
#pragma once

#include "c4d.h"
#include "shader/blobs/shading_kernels.h"

class SolidSplineData;

// What the walk of the ray in `vd` reads besides the blobs.
VisitRay ShadingRay(const SolidSplineData& node, const VolumeData& vd);

// The sums by the walk itself: layers in order, every N-th entry of each,
// its blob, then its position, one blob at a time. This is the reference
// that the kernels reproduce, and the path without laid-out visits. It skips
// blobs by the ray's classes, as the kernels do.
VisitSums WalkLayers(const SolidSplineData& node, const VisitRay& ray);

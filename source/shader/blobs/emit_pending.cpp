// Emission paths that are not drawn yet: polygon edges, spline segments and
// particles add no blobs, and line objects are not split.
#include "source/shader/blobs/render_preparation.h"

Emission EmitPolygonBlobs(BlobEmitter&, const EmissionEntry&) { return Emission::kDone; }
Emission EmitSplineBlobs(BlobEmitter&, const EmissionEntry&) { return Emission::kDone; }
Emission EmitParticleBlobs(BlobEmitter&, const EmissionEntry&, BaseDocument*) { return Emission::kDone; }
void SplitLineObject(const ObjectBlob&, GeDynamicArray<ObjectBlob>&) {}

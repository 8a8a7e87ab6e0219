// Emission paths that are not drawn yet: polygon edges and spline segments
// add no blobs, and line objects are not split.
#include "source/shader/blobs/render_preparation.h"

Emission EmitPolygonBlobs(BlobEmitter&, const EmissionEntry&) { return Emission::kDone; }
Emission EmitSplineBlobs(BlobEmitter&, const EmissionEntry&) { return Emission::kDone; }
void SplitLineObject(const ObjectBlob&, GeDynamicArray<ObjectBlob>&) {}

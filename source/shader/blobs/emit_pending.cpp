// Emission paths that are not drawn yet: particles add no blobs.
#include "source/shader/blobs/render_preparation.h"

Emission EmitParticleBlobs(BlobEmitter&, const EmissionEntry&, BaseDocument*) { return Emission::kDone; }

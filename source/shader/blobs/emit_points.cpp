// Blobs at single spots: every (selected) point of a point object, a null,
// and a sphere that renders perfectly.
#include <cmath>

#include "shader/blobs/render_preparation.h"
#include "shader/blobs/solid_spline_data.h"

Emission EmitPointBlobs(BlobEmitter& emitter, const EmissionEntry& entry) {
  const ObjectBlob& e = *entry.source;
  const LVector c = e.use_color ? e.color : EntryGradientColor(emitter, e.color);
  const LONG count = entry.op->GetTagDataCount(TAG_POINT);
  const LVector* points = static_cast<const LVector*>(entry.op->GetTagDataR(TAG_POINT, 0));
  if (count <= 0 || !points) return Emission::kDone;
  for (LONG i = 0; i < count; ++i) {
    // Every point counts as a unit of work, selected or not.
    if (emitter.BreakCheck()) return Emission::kUserBreak;
    if (entry.selection && !entry.selection->IsSelected(i)) continue;
    emitter.AddBlob(entry.mg * points[i], emitter.K0(), c);
  }
  emitter.CloseLayer();
  return Emission::kDone;
}

namespace {

// Nulls and spheres draw with their own display colour when the entry uses
// its own colour.
LVector ObjectColor(const BlobEmitter& emitter, const EmissionEntry& entry) {
  ObjectColorProperties props;
  if (entry.source->use_color || !emitter.Node().function_data.color_gradient) {
    entry.op->GetColorProperties(&props);
    return props.color;
  }
  return EntryGradientColor(emitter, props.color);
}

}  // namespace

Emission EmitNullBlob(BlobEmitter& emitter, const EmissionEntry& entry) {
  const LVector c = ObjectColor(emitter, entry);
  // The null's own world position, even where the entry's matrix differs.
  emitter.AddBlob(entry.op->GetMg().off, emitter.K0(), c);
  return Emission::kDone;
}

Emission EmitSphereBlob(BlobEmitter& emitter, const EmissionEntry& entry) {
  const BaseContainer* data = entry.op->GetDataInstance();
  if (!data || !data->GetBool(SPHERE_RENDER_PERFECT, false)) return Emission::kDone;
  const LVector c = ObjectColor(emitter, entry);
  const LMatrix mg = entry.op->GetMg();
  const Real k = data->GetReal(SPHERE_RADIUS, 0.0) * Len(mg.v1);
  emitter.AddBlob(mg.off, k, c);
  return Emission::kDone;
}

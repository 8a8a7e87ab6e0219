// Blobs from particles: one blob at every living particle of a particle
// group, sized by the particle and coloured by its age, in a layer of the
// group's own.
#include "shader/blobs/emit_particles.h"

#include "shader/blobs/render_preparation.h"
#include "shader/blobs/solid_spline_data.h"

namespace {

// 1/π: a particle's size scales the base blob size by this much.
constexpr Real kParticleSizeScale = 0.3183098861837907;

// The gradient position of a particle: age over lifetime divided as time
// values, so both cross products are taken to whole numbers first. Not
// clamped: a particle past its lifetime lies above 1.
Real AgePosition(const BaseTime& age, const BaseTime& lifetime) {
  const BaseTime q(age.GetNumerator() * lifetime.GetDenominator(), age.GetDenominator() * lifetime.GetNumerator());
  return q.GetNumerator() / q.GetDenominator();
}

}  // namespace

BaseSceneHook* GetTpMasterSystem(BaseDocument* doc) {
  if (!doc) return nullptr;
  BaseSceneHook* hook = doc->FindSceneHook(PARTICLE_SYSTEM_ID);
  if (!hook) return nullptr;
  return hook->GetType() == PARTICLE_SYSTEM_ID ? hook : nullptr;
}

Emission EmitParticleBlobs(BlobEmitter& emitter, const EmissionEntry& entry, BaseDocument* doc) {
  // Without the particle system the group adds nothing, not even its layer,
  // so the open layer stays open for the next entry.
  const ParticleLibrary* lib = AsParticleLibrary(CheckLib(PARTICLE_SYSTEM_ID, 0, &TPOS));
  if (!lib) return Emission::kDone;
  BaseSceneHook* master = GetTpMasterSystem(doc);
  if (!master) return Emission::kDone;

  const ObjectBlob& e = *entry.source;
  const Gradient* gradient = emitter.Node().function_data.color_gradient;
  const bool own_color = e.use_color || !gradient;
  lib->PrepareGroup(master, entry.op, 0);
  for (ParticleNode* node = lib->FirstNode(entry.op); node; node = lib->NextNode(node)) {
    const Int32 id = lib->NodeId(node);
    if (!lib->Alive(master, id)) continue;
    if (emitter.ParticleBreakCheck()) return Emission::kUserBreak;
    // The particle system's positions are world positions: the entry's
    // matrix plays no part. Size and colour are read only once the position
    // is stored, and not at all when it cannot be.
    Int32 position = 0;
    if (!emitter.AppendPosition(lib->Position(master, id), &position)) continue;
    const Real k = emitter.K0() * kParticleSizeScale * lib->Size(master, id);
    LVector c = e.color;
    if (!own_color) {
      const BaseTime age = lib->Age(master, id);
      const BaseTime lifetime = lib->Lifetime(master, id);
      c = gradient->CalcGradientPixel(AgePosition(age, lifetime));
    }
    emitter.AppendBlob(position, k, c);
  }
  emitter.CloseLayer();
  return Emission::kDone;
}

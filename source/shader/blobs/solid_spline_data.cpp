/*
 * Creates, registers and destroys the effect's node, and ties its data to the span of a render.
 * Execute answers RAY_OK to every call but VIDEOPOSTCALL_RENDER; on that one it runs InitRender at
 * the open and FreeRender at the close, and shading in between reads the members that InitRender
 * filled.
 */
#include "shader/blobs/solid_spline_data.h"

namespace {

// The array block sizes a fresh node starts with.
constexpr Int64 kInitialBlock = 4;
constexpr LONG kInfoFlags = 1;
constexpr LONG kDiskLevel = 101;
constexpr LONG ID_EFFECT_NAME = 10000;

}  // namespace

SolidSplineData::SolidSplineData() {
  blobs.SetBlockSize(kInitialBlock);
  positions.SetBlockSize(kInitialBlock);
  layers.SetBlockSize(kInitialBlock);
}

SolidSplineData::~SolidSplineData() {
  // Layers first: each layer owns its index array.
  layers.Free();
  positions.Free();
  blobs.Free();
  C4DNoise::Free(noise);
  visits.Free();
}

NodeData* SolidSplineData::Alloc() { return gNew SolidSplineData; }

void SolidSplineData::AllocateBuffers(BaseVideoPost*, Render*, BaseDocument*) {}

LONG SolidSplineData::GetRenderInfo(BaseVideoPost*) { return VIDEOPOSTINFO_CALCVOLUMETRIC; }

LONG SolidSplineData::Execute(BaseVideoPost* node, VideoPostStruct* vps) {
  if (!vps || vps->vp != VIDEOPOSTCALL_RENDER) return RAY_OK;
  if (vps->open) {
    // An earlier render may not have been closed.
    FreeRender();
    // The result goes straight back to the caller, so RAY_NOMEM or RAY_USERBREAK is reported from
    // here.
    return InitRender(vps, node);
  }
  FreeRender();
  return RAY_OK;
}

// Full transmission in each channel: the strands cast no shadow.
void SolidSplineData::CalcShadow(BaseVideoPost*, VolumeData* vd) { vd->trans = LVector(1.0, 1.0, 1.0); }

Bool RegisterSolidSplinesVideoPost() {
  const Real version = Real(SReal(2.12));
  String line = GeLoadString(ID_EFFECT_NAME);
  line += String(" ");
  line += RealToString(version, -1, -1, false, '0');
  GePrint(line);
  return RegisterVideoPostPlugin(ID_SOLIDSPLINES_VIDEOPOST, GeLoadString(ID_EFFECT_NAME), kInfoFlags,
                                 SolidSplineData::Alloc, String("vpsplines"), kDiskLevel, 0, nullptr);
}

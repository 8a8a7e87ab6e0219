#include "source/shader/blobs/solid_spline_data.h"

LONG SolidSplineData::InitRender(VideoPostStruct* vps, GeListNode*) {
  // The colour settings the gradients are prepared with come from the
  // render's ray parameters, when the host gives them.
  if (vps->vd) {
    if (const RayParameter* rp = vps->vd->GetRayParameter(0)) {
      init_render_struct.linear_workflow = rp->color_switch;
      switch (rp->color_choice) {
        case 1: init_render_struct.document_color_profile = 0; break;
        case 2: init_render_struct.document_color_profile = 1; break;
        default: init_render_struct.document_color_profile = 2; break;
      }
    }
  }
  prepared = 1;
  return RAY_OK;
}

void SolidSplineData::FreeRender() {
  layers.Free();
  blobs.Free();
  positions.Free();
  C4DNoise::Free(noise);
}

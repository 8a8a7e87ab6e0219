#include "source/shader/blobs/solid_spline_data.h"

void SolidSplineData::CalcVolumetric(BaseVideoPost*, VolumeData* vd) {
  vd->trans = LVector(1.0, 1.0, 1.0);
  if (!prepared) return;
}

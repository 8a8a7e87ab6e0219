// The light-strand video post effect: its node, members and render calls.
#pragma once

#include "c4d.h"
#include "ge_dynamicarray.h"
#include "shader/blobs/blob_records.h"
#include "shader/blobs/gathering.h"
#include "shader/blobs/shading_visits.h"

class C4DNoise;

constexpr LONG ID_SOLIDSPLINES_VIDEOPOST = 1026755;

class SolidSplineData : public VideoPostData {
 public:
  SolidSplineData();
  ~SolidSplineData() override;

  static NodeData* Alloc();

  Bool Init(GeListNode* node) override;
  Bool Message(GeListNode* node, LONG type, void* data) override;
  Bool GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags) override;
  Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                    const BaseContainer* itemdesc) override;
  void AllocateBuffers(BaseVideoPost* node, Render* render, BaseDocument* doc) override;
  LONG GetRenderInfo(BaseVideoPost* node) override;
  LONG Execute(BaseVideoPost* node, VideoPostStruct* vps) override;
  void CalcVolumetric(BaseVideoPost* node, VolumeData* vd) override;
  // The same shading by the walk over the layers, one blob at a time,
  // whether or not the visits are laid out: the reference for the kernels.
  void ShadeLiteral(VolumeData* vd) const;
  void CalcShadow(BaseVideoPost* node, VolumeData* vd) override;

  // Builds the render data from the object list; answers RAY_OK, RAY_NOMEM
  // or RAY_USERBREAK.
  LONG InitRender(VideoPostStruct* vps, GeListNode* node);
  // Releases the render data and the noise generator.
  void FreeRender();

  // Members in the order the node keeps them. Render preparation writes
  // them when a render opens; shading only reads them while it runs.
  InitRenderStruct init_render_struct;
  GeDynamicArray<Blob> blobs;
  GeDynamicArray<LVector> positions;
  GeDynamicArray<BlobLayer> layers;
  FuctionData function_data;
  Real power = 0.0;
  Real brightness = 0.0;
  Real strength = 0.0;
  Real spacing = 0.0;
  Real gradient_mix = 0.0;
  Real range_start = 0.0;
  Real range_end = 0.0;
  Real min_thickness = 0.0;
  Real noise_detail = 0.0;
  Real noise_frequency = 0.01;
  Real noise_time = 0.0;
  Real noise_octaves = 0.0;
  Real noise_radius_sq = 0.0;
  C4DNoise* noise = nullptr;
  Int32 noise_type = 99;
  Int32 prepared = 0;
  LVector noise_axis_frequency{0.0, 0.0, 0.0};
  Int32 stride = 1;
  // The render's visits laid out for the shading kernels, or none.
  ShadingVisits visits;
};

Bool RegisterSolidSplinesVideoPost();

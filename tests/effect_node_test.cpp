// The effect node: allocation, render calls and destruction.
#include <gtest/gtest.h>

#include "host_memory.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/host_view.h"
#include "support/test_support.h"

namespace {

// Drives the effect node directly, without a renderer: RenderCall fills in the call type and the
// open flag, Execute prepares or releases the render data, and the tests look at the node's public
// members. Each test allocates its own node and deletes it. The element has no scene, so data that
// a render would gather is put into the node by hand where a test needs something to be released.
VideoPostStruct RenderCall(LONG call, LONG open) {
  VideoPostStruct vps;
  vps.vp = call;
  vps.open = open;
  return vps;
}

TEST(EffectNode, FreshNodeStartsAsDocumented) {
  SolidSplineData* node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->blobs.GetCount(), 0);
  EXPECT_EQ(node->blobs.GetBlockSize(), 4);
  EXPECT_EQ(node->positions.GetBlockSize(), 4);
  EXPECT_EQ(node->layers.GetBlockSize(), 4);
  EXPECT_EQ(node->noise, nullptr);
  EXPECT_EQ(node->noise_type, 99);
  EXPECT_EQ(node->prepared, 0);
  EXPECT_EQ(node->stride, 1);
  EXPECT_EQ(node->noise_frequency, 0.01);
  EXPECT_EQ(node->noise_axis_frequency, LVector(0, 0, 0));
  EXPECT_EQ(node->power, 0.0);
  EXPECT_EQ(node->function_data.color_gradient, nullptr);
  EXPECT_EQ(node->init_render_struct.fps, 30.0);
  EXPECT_EQ(node->init_render_struct.doc, nullptr);
  EXPECT_EQ(node->GetRenderInfo(nullptr), 256);
  delete node;
}

TEST(EffectNode, AllocAnswersNullWhenMemoryRunsOut) {
  // Makes the very next allocation fail. The faults are reset before the expectation, so that
  // nothing but Alloc meets them.
  host::FailAllocationAfter(0);
  NodeData* node = SolidSplineData::Alloc();
  host::ResetAllocationFaults();
  EXPECT_EQ(node, nullptr);
}

TEST(EffectNode, ExecuteIgnoresOtherCallTypes) {
  SolidSplineData* node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  testing_support::VideoPostElement element{ID_SOLIDSPLINES_VIDEOPOST};
  for (LONG call : {0, 1, 2, 3, 5, 6, 100}) {
    // The open flag is 1 in these calls, so `prepared` staying 0 is due to the call type alone.
    VideoPostStruct vps = RenderCall(call, 1);
    EXPECT_EQ(node->Execute(element, &vps), RAY_OK) << "call type " << call;
    EXPECT_EQ(node->prepared, 0) << "call type " << call;
  }
  delete node;
}

TEST(EffectNode, OpenPreparesAndCloseReleases) {
  SolidSplineData* node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  testing_support::VideoPostElement element{ID_SOLIDSPLINES_VIDEOPOST};
  VideoPostStruct close = RenderCall(VIDEOPOSTCALL_RENDER, 0);
  // A close without an open finds nothing to release.
  EXPECT_EQ(node->Execute(element, &close), RAY_OK);
  EXPECT_EQ(node->prepared, 0);

  VideoPostStruct open = RenderCall(VIDEOPOSTCALL_RENDER, 1);
  EXPECT_EQ(node->Execute(element, &open), RAY_OK);
  EXPECT_EQ(node->prepared, 1);
  // A second open without a close releases the first render's data first.
  ASSERT_TRUE(node->positions.Append(LVector(1, 2, 3)));
  // The node owns this noise through a raw pointer. The next open must free it and, with no noise
  // set in the element, leave the pointer null.
  node->noise = C4DNoise::Alloc(100);
  EXPECT_EQ(node->Execute(element, &open), RAY_OK);
  EXPECT_EQ(node->positions.GetCount(), 0);
  EXPECT_EQ(node->noise, nullptr);

  ASSERT_TRUE(node->positions.Append(LVector(1, 2, 3)));
  EXPECT_EQ(node->Execute(element, &close), RAY_OK);
  EXPECT_EQ(node->positions.GetCount(), 0);
  // Closing twice in a row is allowed; the second close finds the arrays already empty.
  EXPECT_EQ(node->Execute(element, &close), RAY_OK);
  // So `prepared` tells that the node was opened at some time, not that a render is open now.
  EXPECT_EQ(node->prepared, 1) << "prepared is never cleared";
  delete node;
}

TEST(EffectNode, ColourSettingsComeFromTheRayParameters) {
  SolidSplineData* node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  testing_support::VideoPostElement element{ID_SOLIDSPLINES_VIDEOPOST};
  struct Case {
    Int32 choice;
    Int32 mapped;
  };
  // Choices 1 and 2 map to 0 and 1; 0, 3 and -1 stand for the other values, which map to 2. One
  // node takes all five opens without a close between them.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{0, 2}, Case{3, 2}, Case{-1, 2}}) {
    RayParameter rp{};
    rp.color_switch = 7;
    rp.color_choice = c.choice;
    VolumeData vd;
    vd.ray_parameter = &rp;
    VideoPostStruct open = RenderCall(VIDEOPOSTCALL_RENDER, 1);
    open.vd = &vd;
    node->Execute(element, &open);
    EXPECT_EQ(node->init_render_struct.linear_workflow, 7);
    EXPECT_EQ(node->init_render_struct.document_color_profile, c.mapped) << "choice " << c.choice;
  }
  // Without ray parameters the settings stay.
  VolumeData vd;
  VideoPostStruct open = RenderCall(VIDEOPOSTCALL_RENDER, 1);
  open.vd = &vd;
  node->Execute(element, &open);
  // The 7 is left over from the loop above, so this part depends on using the same node.
  EXPECT_EQ(node->init_render_struct.linear_workflow, 7);
  delete node;
}

TEST(EffectNode, DestroyedWhilePreparedFreesEverything) {
  // Counted before the node exists, so that the node itself is part of the balance. The count is
  // compared with this start and not with zero, as other allocations may be alive.
  int64_t live = host::LiveAllocations();
  SolidSplineData* node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  testing_support::VideoPostElement element{ID_SOLIDSPLINES_VIDEOPOST};
  VideoPostStruct open = RenderCall(VIDEOPOSTCALL_RENDER, 1);
  node->Execute(element, &open);
  ASSERT_TRUE(node->positions.Append(LVector(1, 2, 3)));
  ASSERT_TRUE(AppendEmptyLayer(node->layers));
  // The layer holds an array of its own, so the destructor has to free nested storage as well as
  // the outer arrays.
  ASSERT_TRUE(node->layers[0].indices.Append(0));
  node->noise = C4DNoise::Alloc(100);
  delete node;
  EXPECT_EQ(host::LiveAllocations(), live);
}

TEST(EffectNode, ShadowIsFullyTransparent) {
  SolidSplineData* node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  VolumeData vd;
  vd.col = LVector(0.5, 0.5, 0.5);
  vd.trans = LVector(0.2, 0.3, 0.4);
  // The node was not prepared: shadows do not depend on an open render. The starting transparency
  // differs from 1 in each component, so an untouched value would show.
  node->CalcShadow(nullptr, &vd);
  EXPECT_EQ(vd.trans, LVector(1, 1, 1));
  EXPECT_EQ(vd.col, LVector(0.5, 0.5, 0.5));
  delete node;
}

TEST(EffectNode, UnpreparedNodeShadesFullTransparencyAndKeepsColour) {
  SolidSplineData* node = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  VolumeData vd;
  vd.col = LVector(0.25, 0.5, 0.75);
  vd.trans = LVector(0, 0, 0);
  // With nothing prepared there are no strands to add, so the transparency is raised from 0 to 1
  // and the colour that came in must pass through unchanged.
  node->CalcVolumetric(nullptr, &vd);
  EXPECT_EQ(vd.trans, LVector(1, 1, 1));
  EXPECT_EQ(vd.col, LVector(0.25, 0.5, 0.75));
  delete node;
}

}  // namespace

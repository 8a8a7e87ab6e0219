// The built module file, loaded as lumihost loads it and driven only
// through c4d_main, what it registered and the host's table: its memory, its
// scene access and its console lines all arrive at this program's host.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "description/vpsplines.h"
#include "hosted_effect.h"
#include "lumihost_platform.h"
#include "module_loader.h"
#include "scene_session.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/test_support.h"

namespace lumihost {
namespace {

std::unique_ptr<LoadedModule> LoadBuiltModule() {
  std::string error;
  std::unique_ptr<LoadedModule> module = LoadedModule::Load(LUMIVANE_MODULE_PATH, &error);
  EXPECT_NE(module, nullptr) << error;
  return module;
}

TEST(ModuleBoundary, TheModuleRegistersThroughTheTable) {
  host::ClearConsole();
  auto module = LoadBuiltModule();
  ASSERT_NE(module, nullptr);
  ASSERT_EQ(host::ConsoleLines().size(), 2u);
  EXPECT_EQ(host::ConsoleLines()[1], "Lumivane Light Strands 2.12");
  const host::PluginRecord* effect = host::FindPlugin(ID_SOLIDSPLINES_VIDEOPOST);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->description, "vpsplines");
  // The folder of the path the host handed the module.
  const std::string& path = module->Path();
  EXPECT_EQ(effect->plugin_folder, path.substr(0, path.find_last_of("/\\")));
  ASSERT_NE(host::FindPlugin(1027911), nullptr);
  EXPECT_NE(host::FindPlugin(1027911)->command, nullptr);
}

TEST(ModuleBoundary, TheModulesMemoryComesFromTheHostsAllocator) {
  auto module = LoadBuiltModule();
  ASSERT_NE(module, nullptr);
  const host::PluginRecord* effect = host::FindPlugin(ID_SOLIDSPLINES_VIDEOPOST);
  ASSERT_NE(effect, nullptr);

  const int64_t live = host::LiveAllocations();
  NodeData* data = effect->alloc();
  ASSERT_NE(data, nullptr);
  EXPECT_GT(host::LiveAllocations(), live) << "the node is a block of the host's";
  delete data;  // through its virtual destructor, back to the host
  EXPECT_EQ(host::LiveAllocations(), live);

  host::FailAllAllocations(true);
  EXPECT_EQ(effect->alloc(), nullptr) << "a refused block is the module's out of memory";
  host::ResetAllocationFaults();
}

TEST(ModuleBoundary, TheModulesNodeWritesItsDefaultsIntoTheHostsContainer) {
  Options options;
  options.values.push_back({"plugin", LUMIVANE_MODULE_PATH});
  std::string error;
  auto effect = HostedEffect::Create(options, &error);
  ASSERT_NE(effect, nullptr) << error;
  const BaseContainer* data = effect->Element().GetDataInstance();
  EXPECT_EQ(data->GetReal(VPSPLINES_SIZE), 7.0);
  EXPECT_NE(data->GetCustomDataType(VPSPLINES_COLOR_GRADIENT, CUSTOMDATATYPE_GRADIENT), nullptr)
      << "a gradient the host holds";
}

TEST(ModuleBoundary, AModuleRenderShadesFromTheHostsScene) {
  Options options;
  options.values.push_back({"plugin", LUMIVANE_MODULE_PATH});
  std::string error;
  auto session =
      SceneSession::Open(std::string(LUMIVANE_SOURCE_DIR) + "/examples/points_and_nulls.json", options, &error);
  ASSERT_NE(session, nullptr) << error;
  BaseThread thread;
  ASSERT_EQ(session->OpenRender(&thread), RAY_OK);
  // A ray from far away through the scene's origin meets its light.
  Ray ray{LVector(0, 0, -1000), LVector(0, 0, 1)};
  VolumeData vd;
  vd.ray = &ray;
  vd.dist = RAY_FAR_DISTANCE;
  vd.trans = LVector(1, 1, 1);
  session->Data().CalcVolumetric(Interface(&session->Node()), &vd);
  session->CloseRender();
  EXPECT_LT(vd.trans.x, 1.0) << "the ray saw some of the blobs";
}

}  // namespace
}  // namespace lumihost

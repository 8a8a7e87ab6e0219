// lumihost gather: loads the effect, applies the scene's effect parameters
// and prints what its object list names (see gather_report.h).
#include <cstdio>

#include "commands.h"
#include "effect_parameters.h"
#include "gather_report.h"
#include "host_registry.h"
#include "module_loader.h"
#include "scene_file.h"

namespace lumihost {

namespace {

constexpr LONG kEffectId = 1026755;
constexpr LONG kObjectsId = 1041;

int RunGather(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}}, &options, &error) || options.positional.size() != 1) {
    std::fprintf(stderr, "lumihost gather: %s\n", error.empty() ? "expects one scene file" : error.c_str());
    return 2;
  }
  Scene scene;
  if (!ReadSceneFile(options.positional[0], &scene, &error)) {
    std::fprintf(stderr, "lumihost gather: %s\n", error.c_str());
    return 1;
  }
  auto module = LoadedModule::Load(options.Get("plugin", DefaultModulePath()), &error);
  if (!module) {
    std::fprintf(stderr, "lumihost gather: %s\n", error.c_str());
    return 1;
  }
  const host::PluginRecord* effect = host::FindPlugin(kEffectId);
  NodeData* data = effect && effect->alloc ? effect->alloc() : nullptr;
  if (!data) {
    std::fprintf(stderr, "lumihost gather: the module registers no effect %d\n", kEffectId);
    return 1;
  }
  int result = 0;
  {
    BaseVideoPost node(kEffectId);
    node.SetDocument(scene.document.get());
    node.SetNodeData(data);
    data->Init(&node);
    if (!ApplyEffectParameters(scene, ReadEffectSymbols(effect->plugin_folder), node.GetDataInstance(), &error)) {
      std::fprintf(stderr, "lumihost gather: %s\n", error.c_str());
      result = 1;
    } else if (const auto* list = static_cast<const InExcludeData*>(
                   node.GetDataInstance()->GetCustomDataType(kObjectsId, CUSTOMDATATYPE_INEXCLUDE_LIST))) {
      std::printf("%s", GatherReport(*list, scene.document.get()).c_str());
    } else {
      std::printf("the effect has no object list\n");
    }
  }
  delete data;  // before the module that holds its code goes
  return result;
}

const bool registered = RegisterCommand(
    {"gather", "SCENE [--plugin PATH]",
     "prints what the effect's object list names in SCENE and the object trees the effect walks below each entry",
     RunGather});

}  // namespace

}  // namespace lumihost

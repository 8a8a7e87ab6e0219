// lumihost blobs: opens a render of a scene and prints the effect's blob
// store as JSON.
#include <cstdio>

#include "commands.h"
#include "inspect/blob_store_view.h"
#include "memory_budget.h"
#include "scene_session.h"

namespace lumihost {

namespace {

int RunBlobs(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}, {"memory-limit", 1}}, &options, &error) || options.positional.size() != 1) {
    return UsageError("blobs", error.empty() ? "expects one scene file" : error);
  }
  std::int64_t budget = 0;
  if (!ReadMemoryLimit(options, &budget, &error)) {
    return UsageError("blobs", error);
  }
  auto session = OpenSessionFor("blobs", options);
  if (!session) return 1;
  BaseThread thread;
  LONG result = session->OpenRender(&thread, budget);
  // A store the budget cut short is not shown: it would read as the scene's.
  if (session->BudgetRefused()) {
    PrintError("blobs", OutOfMemoryMessage(budget));
    return 1;
  }
  std::printf("%s", BlobStoreJson(ViewBlobStore(session->Data()), result).c_str());
  session->CloseRender();
  return result == RAY_OK ? 0 : 1;
}

const bool registered = RegisterCommand(
    {"blobs",
     "SCENE [--memory-limit SIZE] [--plugin PATH]",
     "opens a render of SCENE and prints the effect's blob store as JSON, numbers with 17 significant digits",
     RunBlobs,
     {SceneArgument(), MemoryLimitOption(), PluginOption()}});

}  // namespace

}  // namespace lumihost

// lumihost blobs: opens a render of a scene and prints the effect's blob
// store as JSON.
#include <cstdio>

#include "commands.h"
#include "inspect/blob_store_view.h"
#include "scene_session.h"

namespace lumihost {

namespace {

// Opens a session for the single scene file, opens a render on a local thread object, and prints
// the store before closing that render. The exit status is 2 for bad arguments, 1 when the session
// does not open or the render answers anything but RAY_OK, and 0 otherwise.
int RunBlobs(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}}, &options, &error) || options.positional.size() != 1) {
    std::fprintf(stderr, "lumihost blobs: %s\n", error.empty() ? "expects one scene file" : error.c_str());
    return 2;
  }
  auto session = SceneSession::Open(options.positional[0], options, &error);
  if (!session) {
    std::fprintf(stderr, "lumihost blobs: %s\n", error.c_str());
    return 1;
  }
  BaseThread thread;
  LONG result = session->OpenRender(&thread);
  // Printed after a failed OpenRender too, with the result code in the JSON; the store is viewed
  // before CloseRender runs.
  std::printf("%s", BlobStoreJson(ViewBlobStore(session->Data()), result).c_str());
  session->CloseRender();
  return result == RAY_OK ? 0 : 1;
}

const bool registered = RegisterCommand(
    {"blobs", "SCENE [--plugin PATH]", "opens a render of SCENE and prints the effect's blob store as JSON",
     RunBlobs});

}  // namespace

}  // namespace lumihost

// lumihost render: renders a scene file to a PNG image.
#include <cstdio>

#include "commands.h"
#include "inspect/blob_store_view.h"
#include "render_command.h"
#include "scene_session.h"

namespace lumihost {

namespace {

int RunRenderCommand(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  // ParseOptions sets error only for an unknown option or a missing value, so an empty error here
  // means the scene count or -o is wrong.
  if (!ParseOptions(args, RenderOptionSpec(), &options, &error) || options.positional.size() != 1 ||
      !options.Has("o")) {
    std::fprintf(stderr, "lumihost render: %s\nusage: %s\n",
                 error.empty() ? "expects one scene file and -o OUT.png" : error.c_str(), kRenderUsage);
    return kRenderExitUsage;
  }
  auto session = SceneSession::Open(options.positional[0], options, &error);
  if (!session) {
    std::fprintf(stderr, "lumihost render: %s\n", error.c_str());
    return kRenderExitFailed;
  }
  RenderJob job;
  // The scene file's settings go in first so that the command line can then change them. A bad
  // option value counts as a usage error even though the scene is already open.
  job.settings = session->GetScene().render;
  if (!ApplyRenderOptions(options, &job.settings, &error)) {
    std::fprintf(stderr, "lumihost render: %s\n", error.c_str());
    return kRenderExitUsage;
  }
  // The job borrows plain pointers into the session, which therefore has to live until RunRender
  // returns.
  job.data = &session->Data();
  job.node = &session->Node();
  job.doc = session->GetScene().document.get();
  job.time = job.doc->GetTime();
  job.output_path = options.Get("o");
  const NodeData& data = session->Data();
  // The store is read when the job calls this, not here, so the counts describe the data at that
  // moment.
  job.describe_prepared = [&data]() {
    BlobStoreView view = ViewBlobStore(data);
    return std::to_string(view.blobs.size()) + " blobs in " + std::to_string(view.layers.size()) + " layers";
  };
  return RunRender(job);
}

const bool registered = RegisterCommand({"render", "SCENE -o OUT.png [--width W] [--height H] [--threads N] [--plugin PATH]",
                                         "renders SCENE to a PNG image", RunRenderCommand});

}  // namespace

}  // namespace lumihost

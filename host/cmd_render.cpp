// lumihost render: renders a scene file to a PNG image.
#include <cstdio>

#include "commands.h"
#include "inspect/blob_store_view.h"
#include "memory_budget.h"
#include "module_loader.h"
#include "render_command.h"
#include "scene_session.h"

namespace lumihost {

namespace {

int RunRenderCommand(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, RenderOptionSpec(), &options, &error) || options.positional.size() != 1 ||
      !options.Has("o")) {
    return UsageError("render", error.empty() ? "expects one scene file and -o OUT.png" : error);
  }
  RenderJob job;
  // This first pass works on default settings and serves to reject bad option values before a
  // scene is loaded. Its settings are replaced further down, while the memory budget read here is
  // kept.
  if (!ApplyRenderOptions(options, &job.settings, &error) || !ReadMemoryLimit(options, &job.memory_budget, &error)) {
    return UsageError("render", error);
  }
  job.output_path = options.Get("o");
  job.inputs = {options.positional[0], options.Get("plugin", DefaultModulePath())};
  // The output is checked before anything is read, so that a bad one fails
  // at once; RunRender checks it again just before the render.
  if (!CheckOutputPath(job.output_path, job.inputs, &error)) {
    PrintError("render", error);
    return kRenderExitFailed;
  }
  auto session = OpenSessionFor("render", options);
  if (!session) return kRenderExitFailed;
  // The scene's settings come first and the options are applied over them, so the command line
  // wins. With a scene width of 640, "--width 100" gives 100, and without the option 640 stays.
  // Swapping the two steps would lose the options.
  job.settings = session->GetScene().render;
  if (!ApplyRenderOptions(options, &job.settings, &error)) {
    return UsageError("render", error);
  }
  // The job only borrows the data, node and document from the session, which therefore has to stay
  // alive until RunRender returns.
  job.data = &session->Data();
  job.node = &session->Node();
  job.doc = session->GetScene().document.get();
  job.time = job.doc->GetTime();
  const NodeData& data = session->Data();
  // The blobs are counted when RunRender calls this, not here, where no render has been prepared
  // yet. It captures a reference into the session, so it must not be kept beyond this function.
  job.describe_prepared = [&data]() {
    const BlobStoreCounts counts = CountBlobStore(data);
    return std::to_string(counts.blobs) + " blobs in " + std::to_string(counts.layers) + " layers";
  };
  return RunRender(job);
}

const bool registered = RegisterCommand(
    {"render",
     kRenderUsage,
     "renders SCENE to a PNG image: one camera ray per pixel through the effect's volume shading",
     RunRenderCommand,
     {SceneArgument(),
      {"-o OUT.png", "the image to write; it must end in .png, and an existing file is replaced only by a whole image"},
      {"--width W", "the image's width in pixels (default: the scene's render.width, else 320)"},
      {"--height H", "the image's height in pixels (default: the scene's render.height, else 240)"},
      {"--threads N", "render threads; 0 (the default) uses every core; the image is the same for any number"},
      MemoryLimitOption(),
      PluginOption()}});

}  // namespace

}  // namespace lumihost

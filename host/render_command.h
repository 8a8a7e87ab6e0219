// The work of `lumihost render` once the module is loaded, the scene read
// and the effect's node made:
//
//   lumihost render SCENE -o OUT.png [--width W] [--height H] [--threads N]
//                  [--memory-limit SIZE] [--plugin PATH]
//
// loads the module (the one built beside lumihost unless --plugin names
// one), reads SCENE, makes the effect's node through the registered
// allocator and Init, applies the scene's parameter values, renders with the
// scene's "camera", "render" and "floor" sections (--width, --height and
// --threads override them; all cores by default) within a memory budget
// (--memory-limit, memory_budget.h) and writes OUT.png, which must be a
// PNG name and none of the input files. Ctrl-C stops the render through the
// break test of the render thread; a second Ctrl-C ends the program at once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "render_settings.h"
#include "renderer.h"

namespace lumihost {

// Exit codes of `lumihost render`.
constexpr int kRenderExitDone = 0;
constexpr int kRenderExitFailed = 1;     // bad input, failed render, unwritable output
constexpr int kRenderExitUsage = 2;      // bad command line
constexpr int kRenderExitStopped = 130;  // stopped by the user, as a shell reports Ctrl-C

extern const char kRenderUsage[];
// The options of the command, for ParseOptions ("o" is -o).
const std::vector<std::pair<std::string, int>>& RenderOptionSpec();

// Puts --width, --height and --threads from `options` over the scene's
// settings. Answers false with `error` naming the option and the problem.
bool ApplyRenderOptions(const Options& options, RenderSettings* settings, std::string* error);

struct RenderJob {
  VideoPostData* data = nullptr;  // the effect's node data
  BaseVideoPost* node = nullptr;  // the video post carrying it
  BaseDocument* doc = nullptr;
  BaseTime time;
  RenderSettings settings;
  std::string output_path;
  // Files the output must not be (the scene, the module).
  std::vector<std::string> inputs;
  // Bytes the render may take from the host's allocator; 0: no budget.
  std::int64_t memory_budget = 0;
  // Optional: asked while the render is open (the node's render data exists
  // only then), e.g. "1200 blobs in 40 layers"; goes into the summary.
  std::function<std::string()> describe_prepared;
  std::FILE* out = stdout;  // the summary line
  std::FILE* err = stderr;  // errors, and the progress bar when a terminal
};

// Renders the job and writes its PNG. Catches SIGINT for the time of the
// render. Prints one summary line on success, else one error line, both
// prefixed "lumihost render: "; answers one of the exit codes above. No file
// is written unless every pixel was shaded (a break that comes later is
// too late to stop anything) and the budget held.
int RunRender(const RenderJob& job);

// Whether `path` may take the image: a name ending in .png, not the same file
// as any of `inputs`, and writable (png_writer.h). False with `error` set.
bool CheckOutputPath(const std::string& path, const std::vector<std::string>& inputs, std::string* error);

}  // namespace lumihost

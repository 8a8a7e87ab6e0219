/*
 * Runs one render job from checks to finished PNG and turns each outcome into an exit code with
 * one line of text. RunRender checks the settings and the output path, calls RenderImage under an
 * optional memory budget and a SIGINT handler, then hands the image to WritePng. Ctrl-C reaches
 * the render through a global atomic pointer to its BaseThread, so one render at a time can be
 * interrupted this way. The remaining functions prepare a job: they lay command-line values over
 * the settings and judge the output path.
 */
#include "render_command.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <memory>

#include "file_checks.h"
#include "memory_budget.h"
#include "png_writer.h"
#include "terminal_text.h"

#if defined(_WIN32)
#include <io.h>
#define LUMIHOST_ISATTY _isatty
#define LUMIHOST_FILENO _fileno
#else
#include <unistd.h>
#define LUMIHOST_ISATTY isatty
#define LUMIHOST_FILENO fileno
#endif

namespace lumihost {

const char kRenderUsage[] =
    "SCENE -o OUT.png [--width W] [--height H] [--threads N] [--memory-limit SIZE] [--plugin PATH]";

const std::vector<std::pair<std::string, int>>& RenderOptionSpec() {
  static const std::vector<std::pair<std::string, int>> spec = {{"o", 1},       {"width", 1},        {"height", 1},
                                                                {"threads", 1}, {"memory-limit", 1}, {"plugin", 1}};
  return spec;
}

namespace {

constexpr const char* kPrefix = "lumihost render: ";

// The render thread that SIGINT asks to stop. Only lock-free atomics are
// touched from the handler.
std::atomic<BaseThread*> interrupted_thread{nullptr};

// Only asks for the stop: the shading loops notice it at their next break test and return by
// themselves. The pointer is null outside an InterruptScope.
extern "C" void OnInterrupt(int) {
  BaseThread* thread = interrupted_thread.load();
  if (thread) thread->RequestBreak();
  // A second Ctrl-C is not caught: it ends a render that does not stop.
  std::signal(SIGINT, SIG_DFL);
}

// Sends SIGINT to `thread` while it lives, then puts the old handler back.
class InterruptScope {
 public:
  // The pointer is stored before the handler is installed, so a signal arriving in between cannot
  // find the handler without its thread. The thread must outlive this object.
  explicit InterruptScope(BaseThread* thread) {
    interrupted_thread.store(thread);
    previous_ = std::signal(SIGINT, OnInterrupt);
  }
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;
  // Undoes the constructor in reverse: the handler goes first, then the pointer it reads. SIG_ERR
  // means that installing failed and there is nothing to put back.
  ~InterruptScope() {
    if (previous_ != SIG_ERR) std::signal(SIGINT, previous_);
    interrupted_thread.store(nullptr);
  }

 private:
  void (*previous_)(int) = SIG_ERR;
};

// A one-line bar, redrawn in place; shown only on a terminal and only once
// the render takes long enough for a second report.
class ProgressBar {
 public:
  explicit ProgressBar(std::FILE* err) : err_(err), terminal_(LUMIHOST_ISATTY(LUMIHOST_FILENO(err)) != 0) {}
  // The first report sets the clock for nothing but the bar: if it is already the final one, a
  // quick render prints no bar at all. With 120 of 240 rows done, 20 of the 40 cells are filled
  // and 50% is shown. RenderImage reports from its calling thread only, so no lock is needed.
  void Update(int done, int total) {
    if (!terminal_ || (done == total && !shown_)) return;
    shown_ = true;
    const int kWidth = 40;
    int filled = total > 0 ? int(std::int64_t(done) * kWidth / total) : kWidth;
    std::string bar(std::size_t(filled), '#');
    bar.append(std::size_t(kWidth - filled), '.');
    std::fprintf(err_, "\rshading [%s] %3d%%", bar.c_str(), total > 0 ? int(std::int64_t(done) * 100 / total) : 100);
    std::fflush(err_);
  }
  void Finish() {
    if (shown_) std::fprintf(err_, "\n");
    shown_ = false;
  }

 private:
  std::FILE* err_;
  bool terminal_;
  bool shown_ = false;
};

bool ReadCount(const Options& options, const char* name, const IntRule& rule, int* out, std::string* error) {
  // Starts from the current setting, so a value that the reader leaves alone is written back
  // unchanged. The rules used here end at 16384 and 1024, which fit an int.
  long long value = *out;
  if (!ReadIntegerOption(options, name, rule, &value, error)) return false;
  *out = int(value);
  return true;
}

// Ignores case, so OUT.PNG passes. The length test keeps size() - 4 from wrapping around, and the
// cast keeps tolower defined for bytes above 127.
bool EndsInPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = char(std::tolower(static_cast<unsigned char>(c)));
  return end == ".png";
}

// Hands `code` back so that a caller can report and return in one statement.
int Fail(const RenderJob& job, int code, const std::string& message) {
  std::fprintf(job.err, "%s%s\n", kPrefix, Printable(message).c_str());
  return code;
}

}  // namespace

bool ApplyRenderOptions(const Options& options, RenderSettings* settings, std::string* error) {
  // Stops at the first bad option; those before it are already stored, so a bad height leaves the
  // new width in `settings`.
  return ReadCount(options, "width", kSideRule, &settings->width, error) &&
         ReadCount(options, "height", kSideRule, &settings->height, error) &&
         ReadCount(options, "threads", kThreadsRule, &settings->threads, error);
}

bool CheckOutputPath(const std::string& path, const std::vector<std::string>& inputs, std::string* error) {
  if (!EndsInPng(path)) {
    *error = path + ": the output must be a PNG file, named *.png (lumihost writes no other format)";
    return false;
  }
  // Writing replaces whatever is at the path, so an output equal to an input would destroy the
  // scene or the module.
  for (const std::string& input : inputs) {
    if (SameFile(path, input)) {
      *error = path + ": is the same file as the input " + input + "; name another output";
      return false;
    }
  }
  return CheckWritable(path, error);
}

int RunRender(const RenderJob& job) {
  std::string error;
  std::string problem = CheckRenderSettings(job.settings);
  if (!problem.empty()) return Fail(job, kRenderExitFailed, problem);
  // Before the render, so that a long render does not end in a write error
  // that was there from the start.
  if (!CheckOutputPath(job.output_path, job.inputs, &error)) return Fail(job, kRenderExitFailed, error);

  BaseThread thread;
  std::string prepared;
  ProgressBar bar(job.err);
  RenderHooks hooks;
  // The text is fetched inside the hook because RenderImage closes the render before it returns.
  if (job.describe_prepared) hooks.opened = [&] { prepared = job.describe_prepared(); };
  hooks.progress = [&](int done, int total) { bar.Update(done, total); };
  RenderResult result;
  bool out_of_budget = false;
  {
    std::unique_ptr<MemoryBudget> budget;
    if (job.memory_budget > 0) budget = std::make_unique<MemoryBudget>(job.memory_budget);
    InterruptScope interrupt(&thread);
    result = RenderImage(job.data, job.node, job.doc, job.time, job.settings, &thread, hooks);
    // Read here because the budget ends with this block, while the result and this flag are needed
    // after it.
    out_of_budget = budget && budget->Refused();
  }
  // Ends the bar's line first, so that the error or summary does not run on behind it.
  bar.Finish();
  // Whatever the effect answered: a refusal means blobs are missing.
  if (out_of_budget) return Fail(job, kRenderExitFailed, OutOfMemoryMessage(job.memory_budget) + "; no image written");

  switch (result.status) {
    case RenderStatus::kDone: break;
    case RenderStatus::kUserBreak: return Fail(job, kRenderExitStopped, result.error + "; no image written");
    case RenderStatus::kOutOfMemory:
    case RenderStatus::kFailed: return Fail(job, kRenderExitFailed, result.error + "; no image written");
  }
  const RgbImage& image = result.image;
  if (!WritePng(job.output_path, image.width, image.height, image.rgb.data(), &error))
    return Fail(job, kRenderExitFailed, error);

  // Counts shading time only, unlike the total printed beside it: 76800 rays shaded in 0.5 s give
  // 153600 rays/s. The lower bound avoids dividing by zero.
  double rays_per_second = double(result.rays) / std::max(result.shade_seconds, 1e-6);
  std::fprintf(job.out, "%swrote %s: %dx%d%s%s, %lld rays in %.2f s (preparation %.2f s), %.0f rays/s on %d %s\n",
               kPrefix, Printable(job.output_path).c_str(), image.width, image.height, prepared.empty() ? "" : ", ",
               prepared.c_str(), static_cast<long long>(result.rays), result.prepare_seconds + result.shade_seconds,
               result.prepare_seconds, rays_per_second, result.threads, result.threads == 1 ? "thread" : "threads");
  return kRenderExitDone;
}

}  // namespace lumihost

/*
 * Feeds raw bytes to the host's readers and checks what they promise about the result. Each
 * function cuts its input at NUL bytes or takes it whole, calls the reader, and then follows one
 * of two paths: a refusal is fine as long as its error has the expected form, and an accepted
 * input must give values that keep the reader's rules. An empty answer therefore means that the
 * promises held, not that the input was valid.
 */
#include "support/untrusted_input.h"

#include <map>
#include <set>
#include <vector>

#include "c4d.h"
#include "commands.h"
#include "host_registry.h"
#include "memory_budget.h"
#include "parameter_setting.h"
#include "render_command.h"
#include "render_settings.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/linked_plugin.h"
#include "support/scene_render.h"

namespace testing_support {

namespace {

// Answers exactly `parts` strings. The last one keeps any further NUL bytes, and absent ones are
// empty: in two parts, a NUL b NUL c gives "a" and "b NUL c"; in three parts, a alone gives "a"
// and two empty strings.
std::vector<std::string> Split(const std::string& bytes, size_t parts) {
  std::vector<std::string> out;
  size_t start = 0;
  while (out.size() + 1 < parts) {
    const size_t nul = bytes.find('\0', start);
    if (nul == std::string::npos) break;
    out.push_back(bytes.substr(start, nul - start));
    start = nul + 1;
  }
  out.push_back(bytes.substr(start));
  out.resize(parts);
  return out;
}

// A reader's error names the file and line it found the problem in.
std::string ErrorProblem(const std::string& error, const std::string& file) {
  if (error.rfind(file + ":", 0) != 0) return "the error does not start with " + file + ": " + error;
  return "";
}

}  // namespace

std::string ReadUntrustedStrings(const std::string& bytes) {
  const std::vector<std::string> parts = Split(bytes, 2);
  std::map<std::string, LONG> symbols;
  std::string error;
  if (!host::ReadSymbolsText(parts[0], "c4d_symbols.h", &symbols, &error)) return ErrorProblem(error, "c4d_symbols.h");
  std::map<LONG, String> strings;
  if (!host::ReadStringTableText(parts[1], "c4d_strings.str", symbols, &strings, &error))
    return ErrorProblem(error, "c4d_strings.str");
  // Symbols are keyed by name, so the ids are gathered in a set to look strings up by number;
  // several symbols may share one.
  std::set<LONG> ids;
  for (const auto& s : symbols) ids.insert(s.second);
  for (const auto& s : strings)
    if (!ids.count(s.first)) return "string " + std::to_string(s.first) + " has an id no symbol has";
  return "";
}

std::string ReadUntrustedDescription(const std::string& bytes) {
  const std::vector<std::string> parts = Split(bytes, 3);
  std::vector<host::DescElement> elements;
  String title;
  std::string error;
  if (!host::ReadDescriptionText("fuzz", parts[0], parts[1], parts[2], &elements, &title, &error)) {
    // Any of the three sources may be at fault, so an error starting with any one of their names
    // will do.
    for (const char* file : {"fuzz.h:", "fuzz.res:", "fuzz.str:"})
      if (error.rfind(file, 0) == 0) return "";
    return "the error names no file: " + error;
  }
  std::set<LONG> ids;
  for (const host::DescElement& e : elements) {
    // insert answers false in `second` when the id is already there, which is how a duplicate
    // shows.
    if (!ids.insert(e.id[0].id).second) return "two elements have the id " + std::to_string(e.id[0].id);
    if (e.symbol.empty()) return "an element without a name";
  }
  return "";
}

std::string ApplyUntrustedSetting(const std::string& bytes, const std::string& plugin_folder) {
  const host::Description& description = EffectDescription(plugin_folder);
  if (description.GetElementCount() == 0) return "the effect's description did not load";
  // The effect node is made once, only to get the container that Init fills. The lambda returns a
  // copy, so the defaults outlive the node.
  static const host::BaseContainer defaults = [] {
    ConnectLinkedPlugin();
    EffectNode effect;
    return *effect.element.GetDataInstance();
  }();
  // Each call changes its own copy, so one setting cannot affect the next.
  host::BaseContainer data = defaults;
  std::string error;
  if (!lumihost::ApplySetting(description, bytes, &data, &error)) {
    if (error.rfind("--set ", 0) != 0) return "the error does not name the setting: " + error;
    return "";
  }
  return "";
}

std::string ParseUntrustedOptions(const std::string& bytes) {
  std::vector<std::string> args;
  size_t start = 0;
  for (size_t nul; (nul = bytes.find('\0', start)) != std::string::npos; start = nul + 1)
    args.push_back(bytes.substr(start, nul - start));
  // What follows the last NUL is an argument too, even when empty: empty input gives one empty
  // argument, and "a" with a NUL after it gives "a" and "".
  args.push_back(bytes.substr(start));
  // Every option any command takes.
  static const std::vector<std::pair<std::string, int>> kAll = {
      {"o", 1},   {"width", 1},  {"height", 1},    {"threads", 1},  {"memory-limit", 1}, {"plugin", 1},
      {"set", 1}, {"origin", 3}, {"direction", 3}, {"distance", 1}, {"hit", 3},          {"ray-type", 1}};
  // The same arguments are parsed twice, once against the wide table above and once against the
  // render command's own. A refusal in one round moves on to the other.
  for (const auto* spec : {&kAll, &lumihost::RenderOptionSpec()}) {
    lumihost::Options options;
    std::string error;
    if (!lumihost::ParseOptions(args, *spec, &options, &error)) {
      if (error.empty()) return "an option was refused without a reason";
      continue;
    }
    lumihost::RenderSettings settings;
    // Only settings that were taken are checked for range; a refusal here ends nothing, and the
    // readers below still run.
    if (lumihost::ApplyRenderOptions(options, &settings, &error)) {
      if (settings.width < 1 || settings.width > lumihost::kMaxImageSide || settings.height < 1 ||
          settings.height > lumihost::kMaxImageSide || settings.threads < 0 || settings.threads > lumihost::kMaxThreads)
        return "the options gave a size or thread count out of range";
    }
    std::int64_t bytes_limit = 0;
    if (options.Has("memory-limit") && lumihost::ReadMemoryLimit(options, &bytes_limit, &error) && bytes_limit <= 0)
      return "a memory limit of " + std::to_string(bytes_limit) + " bytes was taken";
    LVector v;
    Real r = 0.0;
    long long n = 0;
    // The answers are not looked at: these calls are there to run the readers on whatever text the
    // options hold.
    for (const char* name : {"origin", "direction", "hit"}) lumihost::ReadVectorOption(options, name, &v, &error);
    lumihost::ReadNumberOption(options, "distance", &r, &error);
    // n is wider than 32 bits, so a value such as 2147483648 would show up here instead of
    // wrapping.
    if (lumihost::ReadIntegerOption(options, "ray-type", lumihost::kRayTypeRule, &n, &error) &&
        (n < 0 || n > 2147483647))
      return "a ray type out of range was taken";
  }
  return "";
}

}  // namespace testing_support

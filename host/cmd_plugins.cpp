// lumihost plugins: loads the module and lists what its start registered.
#include <cstdio>

#include "commands.h"
#include "host_registry.h"
#include "module_loader.h"

namespace lumihost {

namespace {

// Loads the module given by --plugin, or the default one, and prints the host's console lines
// followed by one line for each plug-in record. Bad arguments answer 2 and a failed load answers
// 1.
int RunPlugins(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}}, &options, &error) || !options.positional.empty()) {
    std::fprintf(stderr, "lumihost plugins: %s\n", error.empty() ? "takes no positional arguments" : error.c_str());
    return 2;
  }
  // Must precede the load, so that the lines printed below do not include earlier ones.
  host::ClearConsole();
  auto module = LoadedModule::Load(options.Get("plugin", DefaultModulePath()), &error);
  if (!module) {
    std::fprintf(stderr, "lumihost plugins: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& line : host::ConsoleLines()) std::printf("%s\n", line.c_str());
  for (const host::PluginRecord& p : host::Plugins()) {
    // Every other kind is printed as a command, with a dash for the description so that the line
    // keeps its four fields.
    bool vp = p.kind == host::PluginKind::kVideoPost;
    std::printf("%d %s \"%s\" %s\n", p.id, vp ? "videopost" : "command", p.name.c_str(),
                vp ? p.description.c_str() : "-");
  }
  return 0;
}

const bool registered = RegisterCommand(
    {"plugins", "[--plugin PATH]", "loads the plug-in module, prints its console lines and its registrations",
     RunPlugins});

}  // namespace

}  // namespace lumihost

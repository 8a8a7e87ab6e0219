// lumihost plugins: loads the module and lists what its start registered.
#include <cstdio>

#include "commands.h"
#include "host_registry.h"
#include "module_loader.h"
#include "terminal_text.h"

namespace lumihost {

namespace {

// Exits with 2 for a wrong command line, 1 when the module does not load and 0 once the lists are
// printed.
int RunPlugins(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}}, &options, &error) || !options.positional.empty()) {
    return UsageError("plugins", error.empty() ? "takes no positional arguments" : error);
  }
  // Clearing comes before the load: the module may write console lines while it starts, and
  // clearing afterwards would drop the lines printed below.
  host::ClearConsole();
  auto module = LoadedModule::Load(options.Get("plugin", DefaultModulePath()), &error);
  if (!module) {
    PrintError("plugins", error);
    return 1;
  }
  for (const std::string& line : host::ConsoleLines()) std::printf("%s\n", Printable(line).c_str());
  for (const host::PluginRecord& p : host::Plugins()) {
    bool vp = p.kind == host::PluginKind::kVideoPost;
    // Only video post records show their description; the other records end in "-". A video post
    // with id 7, name A and description B prints as: 7 videopost "A" B.
    std::printf("%s\n", Printable(std::to_string(p.id) + (vp ? " videopost \"" : " command \"") + p.name + "\" " +
                                  (vp ? p.description : "-"))
                            .c_str());
  }
  return 0;
}

const bool registered = RegisterCommand({"plugins",
                                         "[--plugin PATH]",
                                         "loads the plug-in module, prints its console lines and its registrations",
                                         RunPlugins,
                                         {PluginOption()}});

}  // namespace

}  // namespace lumihost

// lumihost: the stand-in host application. It loads plug-in modules through
// their entry point, keeps scenes and parameters, and renders.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "terminal_text.h"

namespace {

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: lumihost COMMAND [ARGS]\n\ncommands:\n");
  for (const lumihost::Command& c : lumihost::Commands())
    std::fprintf(out, "  %s %s\n      %s\n", c.name.c_str(), c.usage.c_str(), c.summary.c_str());
  std::fprintf(out, "\nlumihost COMMAND --help says what each of its arguments and options does.\n");
}

}  // namespace

int main(int argc, char** argv) {
#if defined(SIGXFSZ)
  // Writing past the file size limit then fails with an error the writer
  // reports (and cleans up after) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  std::string name = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (const lumihost::Command* c = lumihost::FindCommand(name)) {
    for (const std::string& a : args) {
      if (a == "--help" || a == "-h") {
        lumihost::PrintCommandHelp(*c, stdout);
        return 0;
      }
    }
    return c->run(args);
  }
  std::fprintf(stderr, "lumihost: unknown command %s\n", lumihost::Quoted(name).c_str());
  PrintUsage(stderr);
  return 2;
}

// The subcommands of lumihost. Each lives in its own cmd_*.cpp file and
// registers itself, so that main only dispatches.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumihost {

struct Command {
  std::string name;
  std::string usage;    // the arguments, for the help text
  std::string summary;  // one line
  // Runs with the arguments after the command name; answers the exit code.
  std::function<int(const std::vector<std::string>& args)> run;
};

// Adds a command to the table main dispatches on.
bool RegisterCommand(Command command);
const std::vector<Command>& Commands();

// Reads "--name VALUE" options out of `args`; what remains are positional
// arguments. Answers false with `error` set for an unknown option or a
// missing value.
struct Options {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> values;
  bool Has(const std::string& name) const;
  std::string Get(const std::string& name, const std::string& fallback = "") const;
  std::vector<std::string> GetAll(const std::string& name) const;
};
// `known` maps an option name (without "--") to the number of values it takes.
bool ParseOptions(const std::vector<std::string>& args, const std::vector<std::pair<std::string, int>>& known,
                  Options* out, std::string* error);

}  // namespace lumihost

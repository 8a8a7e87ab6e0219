// The subcommands of lumihost. Each lives in its own cmd_*.cpp file and
// registers itself, so that main only dispatches.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "c4d_types.h"

namespace lumihost {

struct Command {
  std::string name;
  std::string usage;    // the arguments, for the help text
  std::string summary;  // one line
  // Runs with the arguments after the command name; answers the exit code.
  std::function<int(const std::vector<std::string>& args)> run;
  // What each argument and option is, for `lumihost NAME --help`.
  std::vector<std::pair<std::string, std::string>> arguments;  // name, what it is
};

// Adds a command to the table main dispatches on.
bool RegisterCommand(Command command);
const std::vector<Command>& Commands();
// Help texts of the arguments that several commands take (functions, as
// the commands register themselves while the program starts).
using ArgumentHelp = std::pair<std::string, std::string>;
ArgumentHelp SceneArgument();
ArgumentHelp PluginOption();
ArgumentHelp MemoryLimitOption();

// The registered command `name`, or null.
const Command* FindCommand(const std::string& name);
// Prints the usage line of `command` ("usage: lumihost NAME ARGS") to `out`.
void PrintUsageLine(const Command& command, std::FILE* out);
// Prints `lumihost NAME --help`: the usage line, the summary and every
// argument and option.
void PrintCommandHelp(const Command& command, std::FILE* out);
// A mistake in how the command was called: prints the message, the usage
// line and where to read more, and answers the exit code 2.
int UsageError(const std::string& command, const std::string& message);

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

struct IntRule;  // render_settings.h

// Readers of option values: each leaves `out` alone when the option is not
// given, and answers false with `error` naming the option, what it expects
// and what it got. A whole number by `rule`:
bool ReadIntegerOption(const Options& options, const std::string& name, const IntRule& rule, long long* out,
                       std::string* error);
// A number, and three numbers given as the option's three values.
bool ReadNumberOption(const Options& options, const std::string& name, Real* out, std::string* error);
bool ReadVectorOption(const Options& options, const std::string& name, LVector* out, std::string* error);

// Prints "lumihost COMMAND: MESSAGE" on standard error, with the message
// made printable: it may quote a file or the command line.
void PrintError(const std::string& command, const std::string& message);

}  // namespace lumihost

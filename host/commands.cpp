/*
 * Keeps the table of subcommands and the command-line handling they share. Commands enter the
 * table while the program starts, and later lookups search it by name. A command passes its
 * arguments to ParseOptions, which sorts them into positionals and name/value pairs of plain text;
 * the Read...Option functions then turn that text into numbers or vectors. Parsers and readers
 * print nothing themselves: they answer false with a message, which the caller hands to UsageError
 * or PrintError.
 */
#include "commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "render_settings.h"
#include "terminal_text.h"

namespace lumihost {

namespace {
// The table is a function-local static, so it is built on the first call. Commands register from
// the initialisers of other source files, whose order is not fixed; a plain global vector might
// not be constructed yet at that point.
std::vector<Command>& Table() {
  static std::vector<Command> table;
  return table;
}
}  // namespace

// The constant true exists so that a call can initialise a namespace-scope variable. Names are not
// checked for duplicates; FindCommand would answer the first one registered.
bool RegisterCommand(Command command) {
  Table().push_back(std::move(command));
  return true;
}

const std::vector<Command>& Commands() { return Table(); }

ArgumentHelp SceneArgument() { return {"SCENE", "the scene file to read (JSON; see the README's \"Scene files\")"}; }

ArgumentHelp PluginOption() {
  return {"--plugin PATH",
          "the plug-in module to load (default: the one built beside lumihost, in ../plugins/lumivane/); its res "
          "folder must be beside it"};
}

ArgumentHelp MemoryLimitOption() {
  return {"--memory-limit SIZE",
          "the render's memory budget: bytes, or a number with K, M or G (default: an eighth of the physical "
          "memory); a render that needs more stops with \"out of memory\" and exit 1"};
}

// The pointer leads into the table's vector, so a later RegisterCommand can invalidate it.
const Command* FindCommand(const std::string& name) {
  for (const Command& c : Table())
    if (c.name == name) return &c;
  return nullptr;
}

void PrintUsageLine(const Command& command, std::FILE* out) {
  std::fprintf(out, "usage: lumihost %s %s\n", command.name.c_str(), command.usage.c_str());
}

void PrintCommandHelp(const Command& command, std::FILE* out) {
  PrintUsageLine(command, out);
  std::fprintf(out, "\n%s\n", command.summary.c_str());
  if (command.arguments.empty()) return;
  std::fprintf(out, "\narguments and options:\n");
  for (const auto& a : command.arguments) std::fprintf(out, "  %s\n      %s\n", a.first.c_str(), a.second.c_str());
}

// For a name that is not in the table only the message is printed; the answer is 2 either way.
int UsageError(const std::string& command, const std::string& message) {
  PrintError(command, message);
  if (const Command* c = FindCommand(command)) {
    PrintUsageLine(*c, stderr);
    std::fprintf(stderr, "(lumihost %s --help says what each option does)\n", command.c_str());
  }
  return 2;
}

bool Options::Has(const std::string& name) const {
  for (const auto& v : values)
    if (v.first == name) return true;
  return false;
}

// Searches from the back, so the last of several equal options wins: "--width 100 --width 200"
// gives "200". GetAll keeps them all, in the order given.
std::string Options::Get(const std::string& name, const std::string& fallback) const {
  for (auto it = values.rbegin(); it != values.rend(); ++it)
    if (it->first == name) return it->second;
  return fallback;
}

std::vector<std::string> Options::GetAll(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& v : values)
    if (v.first == name) out.push_back(v.second);
  return out;
}

// Appends to `out` without clearing it, and on failure leaves there what was parsed before. For an
// option with three values, "--origin 0 -5 2" is stored as origin with the text "0 -5 2", and the
// loop skips the three values.
bool ParseOptions(const std::vector<std::string>& args, const std::vector<std::pair<std::string, int>>& known,
                  Options* out, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and negative numbers are values, not options.
    if (a.size() < 2 || a[0] != '-' || (a[1] >= '0' && a[1] <= '9') || a[1] == '.') {
      out->positional.push_back(a);
      continue;
    }
    // One or two dashes are accepted alike, so "-o" and "--o" both give the name "o".
    std::string name = a.substr(a[1] == '-' ? 2 : 1);
    int count = -1;
    for (const auto& k : known)
      if (k.first == name) count = k.second;
    if (count < 0) {
      *error = "unknown option " + Quoted(a);
      return false;
    }
    if (count == 0) {
      out->values.emplace_back(name, "");
      continue;
    }
    // The last value sits at index i + count, which must exist: with 3 arguments and the option at
    // index 1, one value fits and two do not. Values are taken without looking at them, so one may
    // itself begin with a dash.
    if (i + size_t(count) >= args.size()) {
      *error = "option " + Quoted(a) + " needs " + std::to_string(count) + (count == 1 ? " value" : " values");
      return false;
    }
    std::string joined;
    for (int k = 1; k <= count; ++k) joined += (k > 1 ? " " : "") + args[i + size_t(k)];
    out->values.emplace_back(name, joined);
    i += size_t(count);
  }
  return true;
}

bool ReadIntegerOption(const Options& options, const std::string& name, const IntRule& rule, long long* out,
                       std::string* error) {
  if (!options.Has(name)) return true;
  const std::string text = options.Get(name);
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  const bool whole = !text.empty() && *end == '\0' && errno != ERANGE;
  // Text that is empty, has trailing characters or overflows is passed on as nullopt, so that
  // IntProblem words every refusal by the same rule. An empty answer means the value is accepted.
  const std::string problem = IntProblem(rule, whole ? std::optional<long long>(value) : std::nullopt, Quoted(text));
  if (!problem.empty()) {
    *error = "--" + name + ": " + problem;
    return false;
  }
  *out = value;
  return true;
}

bool ReadNumberOption(const Options& options, const std::string& name, Real* out, std::string* error) {
  if (!options.Has(name)) return true;
  std::istringstream in(options.Get(name));
  Real value = 0.0;
  std::string rest;
  // The second extraction has to fail: in "1.5x" it would pick up the "x", and the value is
  // refused.
  if (!(in >> value) || (in >> rest)) {
    *error = "--" + name + " expects a number, got " + Quoted(options.Get(name));
    return false;
  }
  *out = value;
  return true;
}

// Splits the space-joined text that ParseOptions stored. An argument with a space inside can bring
// in a fourth number, which the check for a rest refuses. Reading into a local first keeps `out`
// from being half written.
bool ReadVectorOption(const Options& options, const std::string& name, LVector* out, std::string* error) {
  if (!options.Has(name)) return true;
  std::istringstream in(options.Get(name));
  LVector v;
  std::string rest;
  if (!(in >> v.x >> v.y >> v.z) || (in >> rest)) {
    *error = "--" + name + " expects three numbers, got " + Quoted(options.Get(name));
    return false;
  }
  *out = v;
  return true;
}

void PrintError(const std::string& command, const std::string& message) {
  std::fprintf(stderr, "lumihost %s: %s\n", command.c_str(), Printable(message).c_str());
}

}  // namespace lumihost

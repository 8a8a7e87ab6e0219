/*
 * Holds the host's process-wide state and reads the symbols and strings of plug-ins. Printed
 * lines, opened addresses, called commands and registered plug-ins are kept in lists under
 * state_mutex, to be read back or cleared. LoadPluginResources reads the symbols header first,
 * since the string table is resolved through it, and keeps the result per folder under
 * resources_mutex.
 */
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "host_files.h"
#include "host_registry.h"
#include "host_resource_reader.h"

namespace host {
namespace {

std::mutex state_mutex;
std::vector<std::string> console;
std::vector<std::string> opened_urls;
std::vector<LONG> called_commands;
std::vector<PluginRecord> plugins;
bool refuse_next = false;

std::mutex resources_mutex;
// A static inside a function is built on first use, so it does not depend on the order in which
// globals are initialised. LoadPluginResources holds resources_mutex around its uses.
std::map<std::string, std::unique_ptr<PluginResources>>& LoadedResources() {
  static std::map<std::string, std::unique_ptr<PluginResources>> loaded;
  return loaded;
}

// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for non-ASCII bytes.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsName(const std::string& word) {
  if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
  for (char c : word)
    if (!IsNameChar(c)) return false;
  return true;
}

}  // namespace

// The string table: `STRINGTABLE { NAME "text"; ... }`, NAME a symbol of
// c4d_symbols.h, each at most once; only comments around it.
bool ReadStringTableText(const std::string& text, const std::string& path, const std::map<std::string, LONG>& symbols,
                         std::map<LONG, String>* out, std::string* error) {
  std::vector<Token> tokens;
  if (!Tokenize(path, text, &tokens, error)) return false;
  Reader in(path, std::move(tokens));
  // Word takes the token, so its line is noted beforehand for the error message.
  const int first_line = in.Peek().line;
  std::string word;
  if (!in.Word("STRINGTABLE", &word, error)) return false;
  if (word != "STRINGTABLE") return in.FailAt(first_line, "expected STRINGTABLE, found '" + word + "'", error);
  if (!in.Expect('{', "after STRINGTABLE", error)) return false;
  std::map<LONG, std::string> named;  // which name gave each id its string
  while (!in.AtPunct('}')) {
    if (in.Peek().kind == Token::kEnd) return in.Fail("expected '}' to close STRINGTABLE", error);
    const int line = in.Peek().line;
    std::string name;
    if (!in.Word("the name of a string", &name, error)) return false;
    if (in.Peek().kind != Token::kString)
      return in.Fail("expected the text of " + name + ", found " + Reader::Describe(in.Peek()), error);
    const Token& value = in.Take();
    // A missing ';' is reported at the line of the string, where it belongs, and not at the next
    // token, which may stand lines below.
    if (!in.AtPunct(';')) return in.FailAt(value.line, "expected ';' after the string of " + name, error);
    in.Take();
    auto sym = symbols.find(name);
    if (sym == symbols.end()) return in.FailAt(line, name + " is not defined in c4d_symbols.h", error);
    // Uniqueness is by number: if A and B are both 5 in the header, a text for each is refused,
    // and the message names the one that came first. A name given twice fails the same way.
    auto given = named.emplace(sym->second, name);
    if (!given.second)
      return in.FailAt(line,
                       name + " gives string " + std::to_string(sym->second) + " a second text (" +
                           given.first->second + " gave it one before)",
                       error);
    (*out)[sym->second] = String(value.text);
  }
  in.Take();
  if (in.Peek().kind != Token::kEnd)
    return in.Fail("unexpected " + Reader::Describe(in.Peek()) + " after the table", error);
  return true;
}

namespace {

bool ReadStringTable(const std::string& path, const std::map<std::string, LONG>& symbols, std::map<LONG, String>* out,
                     std::string* error) {
  std::string text;
  return ReadRegularFile(path, &text, error) && ReadStringTableText(text, path, symbols, out, error);
}

}  // namespace

void Print(const std::string& line) {
  std::lock_guard<std::mutex> lock(state_mutex);
  console.push_back(line);
}

void OpenUrl(const std::string& address) {
  std::lock_guard<std::mutex> lock(state_mutex);
  opened_urls.push_back(address);
}

// The id is recorded even when no command is registered under it.
void CallCommand(LONG id, LONG) {
  CommandData* command = nullptr;
  {
    std::lock_guard<std::mutex> lock(state_mutex);
    called_commands.push_back(id);
    for (const PluginRecord& p : plugins)
      if (p.kind == PluginKind::kCommand && p.id == id) command = p.command;
  }
  // Runs after the lock is released: state_mutex is not recursive, so a command that calls Print
  // or CallCommand would otherwise lock up.
  if (command) command->Execute(nullptr);
}

// The records are copies, but their command pointers are shared with the list, and ClearPlugins
// deletes those commands.
std::vector<PluginRecord> Plugins() {
  std::lock_guard<std::mutex> lock(state_mutex);
  return plugins;
}

const PluginRecord* FindPlugin(LONG id) {
  std::lock_guard<std::mutex> lock(state_mutex);
  for (const PluginRecord& p : plugins)
    if (p.id == id) return &p;
  return nullptr;
}

void ClearPlugins() {
  std::vector<PluginRecord> old;
  {
    std::lock_guard<std::mutex> lock(state_mutex);
    // The list is emptied under the lock and the commands are deleted outside it, so a destructor
    // may call Print or other functions that take state_mutex.
    old.swap(plugins);
  }
  for (PluginRecord& p : old) delete p.command;
}

void RefuseNextRegistration(bool on) {
  std::lock_guard<std::mutex> lock(state_mutex);
  refuse_next = on;
}

static bool Register(const PluginRecord& record) {
  std::lock_guard<std::mutex> lock(state_mutex);
  if (refuse_next) {
    // The refusal is used up by one registration. Records turned away earlier for a missing alloc
    // or command do not reach this point and leave it armed.
    refuse_next = false;
    return false;
  }
  for (const PluginRecord& p : plugins)
    if (p.id == record.id) return false;  // ids are unique across all plug-ins
  plugins.push_back(record);
  return true;
}

bool RegisterVideoPost(const PluginRecord& record) {
  if (!record.alloc) return false;
  return Register(record);
}

// A successful registration hands the command to the list, which ClearPlugins deletes. After a
// false answer the record was not stored and the command remains the caller's.
bool RegisterCommand(const PluginRecord& record) {
  if (!record.command) return false;
  return Register(record);
}

std::vector<std::string> ConsoleLines() {
  std::lock_guard<std::mutex> lock(state_mutex);
  return console;
}
void ClearConsole() {
  std::lock_guard<std::mutex> lock(state_mutex);
  console.clear();
}
std::vector<std::string> OpenedUrls() {
  std::lock_guard<std::mutex> lock(state_mutex);
  return opened_urls;
}
void ClearOpenedUrls() {
  std::lock_guard<std::mutex> lock(state_mutex);
  opened_urls.clear();
}
std::vector<LONG> CalledCommands() {
  std::lock_guard<std::mutex> lock(state_mutex);
  return called_commands;
}
void ClearCalledCommands() {
  std::lock_guard<std::mutex> lock(state_mutex);
  called_commands.clear();
}

bool ReadSymbolsText(const std::string& text, const std::string& path, std::map<std::string, LONG>* out,
                     std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // Captures `number` by reference, so a message carries the line being read at that moment.
  auto fail = [&](const std::string& problem) {
    *error = path + ":" + std::to_string(number) + ": " + problem;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Comments are cut before '=' is looked for, so a commented-out definition is skipped like
    // other lines without '=', such as the opening and closing of an enum.
    const size_t comment = line.find("//");
    if (comment != std::string::npos) line.resize(comment);
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = line.substr(0, eq);
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (!IsName(name)) return fail("'" + name + "' is not a symbol name");
    std::string value = line.substr(eq + 1);
    size_t comma = value.find(',');
    if (comma != std::string::npos) {
      // In "A = 1, B = 2" the text after the comma is not blank, so the line is refused; the comma
      // of "A = 1," is just cut off.
      if (value.find_first_not_of(" \t\r", comma + 1) != std::string::npos)
        return fail("unexpected text after the value of " + name + " (one NAME = number per line)");
      value.resize(comma);
    }
    value.erase(0, value.find_first_not_of(" \t"));
    // The '\r' covers files with Windows line ends, where getline leaves it at the end of the
    // line.
    value.erase(value.find_last_not_of(" \t\r") + 1);
    long long v = 0;
    try {
      size_t used = 0;
      // Base 0 follows the prefix: "0x10" gives 16 and "010" gives 8. `used` catches trailing
      // text, as in "12abc", where it is 2 and not 5. The catch below also covers an empty value
      // and one too large for long long.
      v = std::stoll(value, &used, 0);
      if (used != value.size()) throw std::invalid_argument(value);
    } catch (...) {
      return fail(name + " has no numeric value");
    }
    // Checked before the cast to LONG, which would otherwise change the value silently.
    if (v < std::numeric_limits<LONG>::min() || v > std::numeric_limits<LONG>::max())
      return fail(name + " = " + value + " is out of the 32-bit range");
    if (!out->emplace(name, LONG(v)).second) return fail(name + " is defined twice");
  }
  return true;
}

bool ReadSymbols(const std::string& path, std::map<std::string, LONG>* out, std::string* error) {
  std::string text;
  return ReadRegularFile(path, &text, error) && ReadSymbolsText(text, path, out, error);
}

// The lock is held while the files are read, so two threads asking for the same folder load it
// once. A success is kept, and later changes on disk are not seen; a failure is not kept, so the
// next call tries again.
const PluginResources* LoadPluginResources(const std::string& res_folder, std::string* error) {
  std::lock_guard<std::mutex> lock(resources_mutex);
  auto found = LoadedResources().find(res_folder);
  if (found != LoadedResources().end()) return found->second.get();
  auto res = std::make_unique<PluginResources>();
  res->res_folder = res_folder;
  if (!ReadSymbols(res_folder + "/c4d_symbols.h", &res->symbols, error)) return nullptr;
  if (!ReadStringTable(res_folder + "/strings_us/c4d_strings.str", res->symbols, &res->strings, error)) return nullptr;
  // Taken before the move; the object itself stays where it is, so the pointer remains good while
  // the map holds the entry.
  PluginResources* result = res.get();
  LoadedResources()[res_folder] = std::move(res);
  return result;
}

}  // namespace host

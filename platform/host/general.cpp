#include <cctype>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "host_basedocument.h"
#include "host_handles.h"
#include "host_registry.h"

namespace host {
namespace {

std::mutex state_mutex;
std::vector<std::string> console;
std::vector<std::string> opened_urls;
std::vector<LONG> called_commands;
std::vector<PluginRecord> plugins;
bool refuse_next = false;
BaseDocument* active_document = nullptr;

std::mutex resources_mutex;
std::map<std::string, std::unique_ptr<PluginResources>>& LoadedResources() {
  static std::map<std::string, std::unique_ptr<PluginResources>> loaded;
  return loaded;
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads the string table: `STRINGTABLE { NAME "text"; ... }`, NAME a symbol.
bool ReadStringTable(const std::string& path, const std::map<std::string, LONG>& symbols,
                     std::map<LONG, String>* out, std::string* error) {
  std::string text;
  if (!ReadFile(path, &text)) {
    *error = path + ": cannot be read";
    return false;
  }
  size_t open = text.find('{');
  size_t close = text.rfind('}');
  if (text.find("STRINGTABLE") == std::string::npos || open == std::string::npos || close == std::string::npos ||
      close < open) {
    *error = path + ": expected STRINGTABLE { ... }";
    return false;
  }
  size_t i = open + 1;
  int line = 1;
  for (size_t k = 0; k < i; ++k) line += text[k] == '\n';
  while (i < close) {
    char c = text[i];
    if (c == '\n') ++line;
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < close && IsNameChar(text[i])) ++i;
    std::string name = text.substr(start, i - start);
    while (i < close && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (name.empty() || i >= close || text[i] != '"') {
      *error = path + ":" + std::to_string(line) + ": expected NAME \"text\";";
      return false;
    }
    size_t end = text.find('"', i + 1);
    if (end == std::string::npos || end > close) {
      *error = path + ":" + std::to_string(line) + ": unterminated string";
      return false;
    }
    std::string value = text.substr(i + 1, end - i - 1);
    i = end + 1;
    while (i < close && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= close || text[i] != ';') {
      *error = path + ":" + std::to_string(line) + ": expected ';' after the string of " + name;
      return false;
    }
    ++i;
    auto sym = symbols.find(name);
    if (sym == symbols.end()) {
      *error = path + ":" + std::to_string(line) + ": " + name + " is not defined in c4d_symbols.h";
      return false;
    }
    (*out)[sym->second] = String(value);
  }
  return true;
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

void CallCommand(LONG id, LONG) {
  CommandData* command = nullptr;
  BaseDocument* doc = nullptr;
  {
    std::lock_guard<std::mutex> lock(state_mutex);
    called_commands.push_back(id);
    for (const PluginRecord& p : plugins)
      if (p.kind == PluginKind::kCommand && p.id == id) command = p.command;
    doc = active_document;
  }
  if (command) command->Execute(ToInterface<::BaseDocument>(doc));
}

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
void SetActiveDocument(BaseDocument* doc) {
  std::lock_guard<std::mutex> lock(state_mutex);
  active_document = doc;
}

bool ReadSymbols(const std::string& path, std::map<std::string, LONG>* out, std::string* error) {
  std::string text;
  if (!ReadFile(path, &text)) {
    *error = path + ": cannot be read";
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = line.substr(0, eq);
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    std::string value = line.substr(eq + 1);
    size_t comma = value.find(',');
    if (comma != std::string::npos) value.resize(comma);
    try {
      size_t used = 0;
      long v = std::stol(value, &used, 0);
      (*out)[name] = LONG(v);
    } catch (...) {
      *error = path + ":" + std::to_string(number) + ": " + name + " has no numeric value";
      return false;
    }
  }
  return true;
}

const PluginResources* LoadPluginResources(const std::string& res_folder, std::string* error) {
  std::lock_guard<std::mutex> lock(resources_mutex);
  auto found = LoadedResources().find(res_folder);
  if (found != LoadedResources().end()) return found->second.get();
  auto res = std::make_unique<PluginResources>();
  res->res_folder = res_folder;
  if (!ReadSymbols(res_folder + "/c4d_symbols.h", &res->symbols, error)) return nullptr;
  if (!ReadStringTable(res_folder + "/strings_us/c4d_strings.str", res->symbols, &res->strings, error))
    return nullptr;
  PluginResources* result = res.get();
  LoadedResources()[res_folder] = std::move(res);
  return result;
}

}  // namespace host

// The host's registry of plug-ins, its console, the addresses handed to the
// browser, the commands it ran and the plug-ins' resources. For the host
// application and tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "c4d_nodedata.h"
#include "c4d_string.h"
#include "c4d_types.h"

namespace host {

enum class PluginKind { kVideoPost, kCommand };

struct PluginRecord {
  PluginKind kind;
  LONG id;
  std::string name;
  LONG info;
  DataAllocator* alloc = nullptr;  // video posts
  std::string description;         // video posts: description resource name
  LONG disklevel = 0;
  LONG priority = 0;
  void* reserved = nullptr;
  CommandData* command = nullptr;  // commands: owned by the host
  std::string help;
  const void* icon = nullptr;
  std::string plugin_folder;  // the module's folder (its res folder is beside it)
};

std::vector<PluginRecord> Plugins();
// The registered plug-in `id`, or null.
const PluginRecord* FindPlugin(LONG id);
// Destroys every registered command object and forgets all registrations.
void ClearPlugins();
// Makes the next registration of either kind fail (tests).
void RefuseNextRegistration(bool on);

bool RegisterVideoPost(const PluginRecord& record);
bool RegisterCommand(const PluginRecord& record);

// The console: prints a line, and the lines in the order they were printed.
void Print(const std::string& line);
std::vector<std::string> ConsoleLines();
void ClearConsole();
// Records an address for the system browser (this host opens none).
void OpenUrl(const std::string& address);
// Addresses handed to the system browser, oldest first.
std::vector<std::string> OpenedUrls();
void ClearOpenedUrls();
// Runs the registered command `id`, handing it no document (this host keeps
// none open); nothing happens for an unknown id.
void CallCommand(LONG id, LONG sub_id);
// Commands run through CallCommand, oldest first.
std::vector<LONG> CalledCommands();
void ClearCalledCommands();

// The strings and symbols of one plug-in's res folder.
struct PluginResources {
  std::string res_folder;
  std::map<std::string, LONG> symbols;
  std::map<LONG, String> strings;
};

// Reads a plug-in's res folder: the symbols header (c4d_symbols.h) and the
// string table (strings_us/c4d_strings.str). Null with `error` set when they
// cannot be read. Loaded folders are kept for the whole run.
const PluginResources* LoadPluginResources(const std::string& res_folder, std::string* error);
// Reads `NAME = number` entries of an enum in a symbols header into `out`:
// one per line, each name once, values within 32 bits; other lines (and //
// comments) are skipped.
bool ReadSymbols(const std::string& path, std::map<std::string, LONG>* out, std::string* error);
// The readers of a symbols header and of a string table (STRINGTABLE { NAME
// "text"; ... }, each name once) on text already read; `path` names it in
// errors, which read "PATH:LINE: problem".
bool ReadSymbolsText(const std::string& text, const std::string& path, std::map<std::string, LONG>* out,
                     std::string* error);
bool ReadStringTableText(const std::string& text, const std::string& path, const std::map<std::string, LONG>& symbols,
                         std::map<LONG, String>* out, std::string* error);

// The host's number formatting (RealToString of the interface).
String RealToString(Real value, LONG before, LONG after, Bool exponent, UWORD fill);

}  // namespace host

// Host-side state for the host application and tests: the plug-in registry,
// the console and the addresses handed to the browser. Plug-ins never
// include this header.
#pragma once

#include <string>
#include <vector>

#include "c4d_general.h"
#include "c4d_nodedata.h"
#include "platform_export.h"

class BaseDocument;

namespace host {

enum class PluginKind { kVideoPost, kCommand };

struct PluginRecord {
  PluginKind kind;
  LONG id;
  std::string name;
  LONG info;
  DataAllocator* alloc = nullptr;   // video posts
  std::string description;          // video posts: description resource name
  LONG disklevel = 0;
  LONG priority = 0;
  void* reserved = nullptr;
  CommandData* command = nullptr;   // commands: owned by the host
  std::string help;
  const void* icon = nullptr;
  std::string plugin_folder;        // the module's folder (its res folder is beside it)
};

PLATFORM_API std::vector<PluginRecord> Plugins();
// The registered plug-in `id`, or null.
PLATFORM_API const PluginRecord* FindPlugin(LONG id);
// Destroys every registered command object and forgets all registrations.
PLATFORM_API void ClearPlugins();
// Makes the next registration of either kind fail (tests).
PLATFORM_API void RefuseNextRegistration(bool on);

PLATFORM_API bool RegisterVideoPost(const PluginRecord& record);
PLATFORM_API bool RegisterCommand(const PluginRecord& record);

// Console lines in the order they were printed.
PLATFORM_API std::vector<std::string> ConsoleLines();
PLATFORM_API void ClearConsole();
// Addresses handed to the system browser, oldest first.
PLATFORM_API std::vector<std::string> OpenedUrls();
PLATFORM_API void ClearOpenedUrls();
// Commands run through CallCommand, oldest first.
PLATFORM_API std::vector<LONG> CalledCommands();
PLATFORM_API void ClearCalledCommands();
// The document handed to commands that run (null by default).
PLATFORM_API void SetActiveDocument(BaseDocument* doc);

// Reads a plug-in's res folder: the symbols header (c4d_symbols.h) and the
// string table (strings_us/c4d_strings.str). Null with `error` set when they
// cannot be read. Loaded folders are kept for the whole run.
PLATFORM_API const PluginResources* LoadPluginResources(const std::string& res_folder, std::string* error);
// Reads `NAME = number` entries of an enum in a symbols header into `out`:
// one per line, each name once, values within 32 bits; other lines (and //
// comments) are skipped.
PLATFORM_API bool ReadSymbols(const std::string& path, std::map<std::string, LONG>* out, std::string* error);
// The readers of a symbols header and of a string table (STRINGTABLE { NAME
// "text"; ... }, each name once) on text already read; `path` names it in
// errors, which read "PATH:LINE: problem".
PLATFORM_API bool ReadSymbolsText(const std::string& text, const std::string& path, std::map<std::string, LONG>* out,
                                  std::string* error);
PLATFORM_API bool ReadStringTableText(const std::string& text, const std::string& path,
                                      const std::map<std::string, LONG>& symbols, std::map<LONG, String>* out,
                                      std::string* error);

}  // namespace host

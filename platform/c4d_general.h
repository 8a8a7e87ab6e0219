// Host services a plug-in calls: the console, the system browser, running
// commands, and the plug-in's own resources.
#pragma once

#include <map>
#include <string>

#include "c4d_string.h"
#include "c4d_types.h"
#include "platform_export.h"

// Prints one line on the host's console.
PLATFORM_API void GePrint(const String& line);
// Asks the host to open `address` in the system's web browser.
PLATFORM_API Bool GeOpenHTML(const String& address);
// Runs the registered command `id` (its Execute); nothing happens when no
// command has that id.
PLATFORM_API void CallCommand(LONG id, LONG sub_id);

// The strings and symbols of one plug-in's res folder.
struct PluginResources {
  std::string res_folder;
  std::map<std::string, LONG> symbols;
  std::map<LONG, String> strings;
};

// Handle of a plug-in's resource files (string table and descriptions).
// Init() is compiled into the module, which knows its own folder, so only
// the other members come from the platform library.
class GeResource {
 public:
  // Loads the resources from the plug-in's own folder on the first call;
  // answers whether they are loaded.
  Bool Init();
  PLATFORM_API Bool Init(const std::string& plugin_folder);
  PLATFORM_API void Free();
  Bool IsLoaded() const { return loaded_ != nullptr; }
  // The string `id` of the string table, or the empty string.
  PLATFORM_API String LoadString(LONG id) const;
  const PluginResources* Get() const { return loaded_; }

 private:
  const PluginResources* loaded_ = nullptr;
  bool tried_ = false;
};

// The entry of the plug-in's string table, or the empty string when the
// resources are not loaded.
String GeLoadString(LONG id);

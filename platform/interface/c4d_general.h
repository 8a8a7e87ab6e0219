// Host services a plug-in calls: the console, the system browser, running
// commands, and the plug-in's own resources.
#pragma once

#include "c4d_hosttable.h"
#include "c4d_string.h"
#include "c4d_types.h"

// Prints one line on the host's console.
void GePrint(const String& line);
// Asks the host to open `address` in the system's web browser.
Bool GeOpenHTML(const String& address);
// Runs the registered command `id` (its Execute); nothing happens when no
// command has that id.
void CallCommand(LONG id, LONG sub_id);

// Handle of the plug-in's resource files (string table and descriptions),
// which the host reads from the res folder beside the module.
class GeResource {
 public:
  // Loads the resources on the first call; answers whether they are loaded.
  // When they cannot be read the host says why on its console.
  Bool Init();
  // Forgets the resources; the next Init loads them again.
  void Free();
  Bool IsLoaded() const { return loaded_ != nullptr; }
  // The string `id` of the string table, or the empty string.
  String LoadString(LONG id) const;

 private:
  const C4D_Resources* loaded_ = nullptr;
  bool tried_ = false;
};

// The plug-in's resources. Every plug-in defines this object in its own
// source; the module entry frees it at the end and GeLoadString reads it.
extern GeResource resource;

// The entry of the plug-in's string table, or the empty string when the
// resources are not loaded.
String GeLoadString(LONG id);

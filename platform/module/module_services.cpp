// Interface calls that need to know which module makes them: its folder
// (for resources) and its string table.
#include "c4d_general.h"
#include "c4d_plugin.h"
#include "host_registry.h"
#include "module_state.h"

extern GeResource resource;

// Relies on c4d_main having stored the module path at C4DPL_ACTION_INIT; with an empty path Folder
// gives "." instead.
Bool GeResource::Init() { return Init(module_state::Folder()); }

String GeLoadString(LONG id) { return resource.LoadString(id); }

Bool RegisterVideoPostPlugin(LONG id, const String& name, LONG info, DataAllocator* alloc,
                             const String& description, LONG disklevel, LONG priority, void* reserved) {
  // Value initialisation leaves the fields not set below null or empty; command in particular
  // stays null, so ClearPlugins has nothing to delete for a video post.
  host::PluginRecord r{};
  r.kind = host::PluginKind::kVideoPost;
  r.id = id;
  r.name = name.str();
  r.info = info;
  r.alloc = alloc;
  r.description = description.str();
  r.disklevel = disklevel;
  r.priority = priority;
  r.reserved = reserved;
  r.plugin_folder = module_state::Folder();
  // False when alloc is null, the id is already taken or a refusal is pending.
  return host::RegisterVideoPost(r);
}

Bool RegisterCommandPlugin(LONG id, const String& name, LONG info, BaseBitmap* icon, const String& help,
                           CommandData* command) {
  host::PluginRecord r{};
  r.kind = host::PluginKind::kCommand;
  r.id = id;
  r.name = name.str();
  r.info = info;
  r.icon = icon;
  r.help = help.str();
  r.command = command;
  r.plugin_folder = module_state::Folder();
  // Once this succeeds the host owns command, and ClearPlugins deletes it.
  return host::RegisterCommand(r);
}

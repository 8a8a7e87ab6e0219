// Plug-in registration: the module's folder goes with every registration, so
// that the host finds the plug-in's res folder.
#include <string>

#include "c4d_plugin.h"
#include "kept_table.h"

using c4d_module::Host;
using c4d_module::Length;

Bool RegisterVideoPostPlugin(LONG id, const String& name, LONG info, DataAllocator* alloc, const String& description,
                             LONG disklevel, LONG priority, void* reserved) {
  const std::string folder = c4d_module::Folder();
  C4D_VideoPostRegistration r{};
  r.id = id;
  r.info = info;
  r.name = name.c_str();
  r.name_length = Length(name);
  r.description = description.c_str();
  r.description_length = Length(description);
  // The host calls the allocator back as the C function it is.
  r.alloc = reinterpret_cast<C4D_NodeAllocator>(alloc);
  r.disklevel = disklevel;
  r.priority = priority;
  r.reserved = reserved;
  r.plugin_folder = folder.c_str();
  r.plugin_folder_length = Int64(folder.size());
  return Host().registry.register_video_post(&r) != 0;
}

Bool RegisterCommandPlugin(LONG id, const String& name, LONG info, BaseBitmap* icon, const String& help,
                           CommandData* command) {
  const std::string folder = c4d_module::Folder();
  C4D_CommandRegistration r{};
  r.id = id;
  r.info = info;
  r.name = name.c_str();
  r.name_length = Length(name);
  r.help = help.c_str();
  r.help_length = Length(help);
  r.icon = icon;
  r.command = reinterpret_cast<C4D_CommandData*>(command);
  r.plugin_folder = folder.c_str();
  r.plugin_folder_length = Int64(folder.size());
  return Host().registry.register_command(&r) != 0;
}

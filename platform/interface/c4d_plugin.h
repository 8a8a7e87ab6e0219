// Plug-in registration and the hooks every plug-in module provides.
#pragma once

#include "c4d_nodedata.h"
#include "c4d_string.h"
#include "c4d_types.h"

class BaseBitmap;

// Registers a video post plug-in with its node allocator and the name of its
// description resource. Answers false when the host refuses it.
Bool RegisterVideoPostPlugin(LONG id, const String& name, LONG info, DataAllocator* alloc, const String& description,
                             LONG disklevel, LONG priority, void* reserved);
// Registers a command; a null command object is refused (false). The host
// keeps the object and destroys it when it ends the plug-in.
Bool RegisterCommandPlugin(LONG id, const String& name, LONG info, BaseBitmap* icon, const String& help,
                           CommandData* command);

// Hooks the module's entry calls; every plug-in defines them.
Bool PluginStart();
Bool PluginMessage(LONG id, void* data);
void PluginEnd();

// Plug-in messages.
constexpr LONG C4DPL_INIT_SYS = 1;
constexpr LONG C4DPL_MESSAGE_0 = 0;

// The plug-in's start, message and end hooks.
#include "c4d.h"
#include "shader/blobs/solid_spline_data.h"
#include "shader/html_viewer/html_command.h"

// The plug-in's string table and descriptions.
GeResource resource;

namespace {

#if defined(_WIN32)
constexpr const char* kBanner = "Palvind Lumivane version 2.5";
#else
constexpr const char* kBanner = "Palvind Lumivane version 2.50";
#endif

}  // namespace

Bool PluginStart() {
  GePrint(String(kBanner));
  // Registration results are the host's business; the plug-in starts either way.
  RegisterSolidSplinesVideoPost();
  Register_html_command();
  return true;
}

Bool PluginMessage(LONG id, void*) {
  switch (id) {
    case C4DPL_INIT_SYS: return resource.Init();
    case C4DPL_MESSAGE_0: return true;
    default: return false;
  }
}

void PluginEnd() {}

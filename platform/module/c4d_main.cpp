// The module entry, compiled into every plug-in module. The host calls it
// with an action code; it keeps the host's table and the module's path, and
// forwards start, messages and end to the plug-in's hooks. From then on the
// interface's classes reach the host only through the kept table.
#include <string>

#include "c4d_general.h"
#include "c4d_hosttable.h"
#include "c4d_plugin.h"
#include "kept_table.h"

#if defined(_WIN32)
#define MODULE_EXPORT __declspec(dllexport)
#else
#define MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace c4d_module {

const C4D_HostTable* kept_table = nullptr;
std::string module_path;

std::string Folder() {
  const size_t slash = module_path.find_last_of("/\\");
  return slash == std::string::npos ? std::string(".") : module_path.substr(0, slash);
}

namespace {

int init_calls = 0;

// A table this module can use: of release 12 or later, and holding at least
// every entry the module was built against.
bool Usable(const C4D_HostTable* table) {
  return table && table->version >= C4D_INTERFACE_VERSION && table->size >= int32_t(sizeof(C4D_HostTable));
}

}  // namespace
}  // namespace c4d_module

extern "C" MODULE_EXPORT int32_t c4d_main(int32_t action, void* p1, void* p2, void* /*p3*/) {
  using namespace c4d_module;
  switch (action) {
    case C4DPL_ACTION_INIT: {
      if (init_calls == 0) {
        const auto* table = static_cast<const C4D_HostTable*>(p1);
        const char* path = static_cast<const char*>(p2);
        if (!Usable(table) || !path || !*path) return C4DPL_ERROR_VERSION;
        kept_table = table;
        module_path = path;
      }
      ++init_calls;
      return 1;
    }
    case C4DPL_ACTION_START:
      // Without a table the plug-in could reach nothing of the host.
      if (!kept_table) return C4DPL_ERROR;
      return PluginStart() ? 1 : 0;
    case C4DPL_ACTION_END:
      if (init_calls > 0 && --init_calls == 0) {
        PluginEnd();
        resource.Free();
        module_path.clear();
      }
      return 1;
    case C4DPL_ACTION_QUERY: return C4DPL_QUERY_ANSWER;
    case C4DPL_ACTION_MESSAGE:
      if (!kept_table) return C4DPL_ERROR;
      return PluginMessage(LONG(reinterpret_cast<intptr_t>(p1)), p2) ? 1 : C4DPL_ERROR;
    default: return C4DPL_ERROR;
  }
}

/*
 * Drives the plug-in's module entry by hand, sending it the host's action codes in the order a
 * load and unload would. One path stops after init and end; the other goes on to start and ends
 * when the object is destroyed.
 */
#include "support/linked_plugin.h"

#include <cstdint>

#include "c4d_hosttable.h"
#include "host_registry.h"
#include "host_table.h"

namespace testing_support {

void ConnectLinkedPlugin() {
  // A function-local static runs the lambda on the first call alone, and threads arriving
  // meanwhile wait for it.
  static const bool connected = [] {
    c4d_main(C4DPL_ACTION_INIT, const_cast<C4D_HostTable*>(&host::Table()), const_cast<char*>(LUMIVANE_MODULE_PATH),
             nullptr);
    c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr);
    return true;
  }();
  (void)connected;
}

StartedPlugin::StartedPlugin(bool send_resource_message, const std::string& module_path) {
  c4d_main(C4DPL_ACTION_INIT, const_cast<C4D_HostTable*>(&host::Table()), const_cast<char*>(module_path.c_str()),
           nullptr);
  // The message's id travels in the data pointer.
  void* const init_sys = reinterpret_cast<void*>(intptr_t(C4DPL_INIT_SYS));  // NOLINT(performance-no-int-to-ptr)
  if (send_resource_message) c4d_main(C4DPL_ACTION_MESSAGE, init_sys, nullptr, nullptr);
  c4d_main(C4DPL_ACTION_START, nullptr, nullptr, nullptr);
}

StartedPlugin::~StartedPlugin() {
  // Host registrations are dropped before the module receives its end action.
  host::ClearPlugins();
  c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr);
}

EffectNode::EffectNode() {
  data = SolidSplineData::Alloc();
  if (data) {
    data->Init(node());
  }
}

EffectNode::~EffectNode() { delete data; }

}  // namespace testing_support

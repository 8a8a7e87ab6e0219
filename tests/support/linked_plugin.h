// Programs that link the plug-in's code (the tests, the benchmarks, the
// fuzzers) play the host: before they call the plug-in they initialise
// its module side once, as the host initialises a module it loads, so that
// the interface reaches this program's host through the host's table.
#pragma once

#include <cstdint>
#include <string>

#include "c4d.h"
#include "host_videopost.h"
#include "shader/blobs/solid_spline_data.h"

// The module entry of the plug-in linked into this program.
extern "C" int32_t c4d_main(int32_t action, void* p1, void* p2, void* p3);

namespace testing_support {

// Initialises the linked plug-in's module side with the host's table and
// the built module's path, and ends it again: the module keeps the table.
// Further calls do nothing.
void ConnectLinkedPlugin();

// The linked plug-in, started through its module entry exactly as the host
// starts a loaded module: with the host's table and the path of a module
// (by default the built one, so that its res folder is found). Ends it again
// on destruction.
class StartedPlugin {
 public:
  explicit StartedPlugin(bool send_resource_message = true, const std::string& module_path = LUMIVANE_MODULE_PATH);
  ~StartedPlugin();
};

// An effect node as the host makes one: the video post element carrying the
// container, and the node data made by the registered allocator.
struct EffectNode {
  EffectNode();
  ~EffectNode();
  // The node as the plug-in sees it, and its parameters.
  BaseVideoPost* node() { return host::Interface(&element); }
  BaseContainer* params() { return node()->GetDataInstance(); }

  host::BaseVideoPost element{ID_SOLIDSPLINES_VIDEOPOST};
  NodeData* data = nullptr;
};

}  // namespace testing_support

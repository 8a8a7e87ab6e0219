#include "support/test_support.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "c4d_hosttable.h"
#include "host_registry.h"
#include "source/shader/blobs/solid_spline_data.h"

extern "C" int32_t c4d_main(int32_t action, void* p1, void* p2, void* p3);

namespace testing_support {

ProcessResult RunCommand(const std::string& command_line) {
  static int counter = 0;
  std::string err_file = "/tmp/lumivane_test_err_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  ProcessResult result;
  FILE* pipe = popen((command_line + " 2>" + err_file).c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) result.out.append(buf.data(), n);
  int status = pclose(pipe);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err_file);
  std::ostringstream s;
  s << in.rdbuf();
  result.err = s.str();
  std::remove(err_file.c_str());
  return result;
}

namespace {
const C4D_HostTable kTable{C4D_INTERFACE_VERSION, 0};
}

StartedPlugin::StartedPlugin(bool send_resource_message) {
  c4d_main(C4DPL_ACTION_INIT, const_cast<C4D_HostTable*>(&kTable), const_cast<char*>(LUMIVANE_MODULE_PATH), nullptr);
  if (send_resource_message) c4d_main(C4DPL_ACTION_MESSAGE, reinterpret_cast<void*>(intptr_t(1)), nullptr, nullptr);
  c4d_main(C4DPL_ACTION_START, nullptr, nullptr, nullptr);
}

StartedPlugin::~StartedPlugin() {
  host::ClearPlugins();
  c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr);
}

EffectNode::EffectNode() {
  data = SolidSplineData::Alloc();
  if (data) {
    element.SetNodeData(data);
    data->Init(&element);
  }
}

EffectNode::~EffectNode() { delete data; }

}  // namespace testing_support

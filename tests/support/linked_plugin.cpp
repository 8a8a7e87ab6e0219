#include "support/linked_plugin.h"

#include <cstdint>

#include "c4d_hosttable.h"
#include "host_table.h"

extern "C" int32_t c4d_main(int32_t action, void* p1, void* p2, void* p3);

namespace testing_support {

void ConnectLinkedPlugin() {
  static const bool connected = [] {
    c4d_main(C4DPL_ACTION_INIT, const_cast<C4D_HostTable*>(&host::Table()), const_cast<char*>(LUMIVANE_MODULE_PATH),
             nullptr);
    c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr);
    return true;
  }();
  (void)connected;
}

}  // namespace testing_support

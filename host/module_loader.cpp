#include "module_loader.h"

#include <cstdint>

#include "host_registry.h"
#include "host_table.h"
#include "shared_library.h"

namespace lumihost {

std::string DefaultModulePath() { return ExecutableFolder() + "/../plugins/lumivane/" + ModuleFileName(); }

std::unique_ptr<LoadedModule> LoadedModule::Load(const std::string& path, std::string* error) {
  std::unique_ptr<LoadedModule> m(new LoadedModule());
  m->path_ = path;
  m->handle_ = OpenLibrary(path);
  if (!m->handle_) {
    *error = path + ": cannot load the module: " + LastLoadError();
    return nullptr;
  }
  m->entry_ = reinterpret_cast<C4DMainFn>(FindSymbol(m->handle_, "c4d_main"));
  if (!m->entry_) {
    *error = path + ": the module exports no c4d_main";
    return nullptr;
  }
  int32_t r = m->Call(C4DPL_ACTION_INIT, const_cast<C4D_HostTable*>(&host::Table()), const_cast<char*>(path.c_str()));
  if (r != 1) {
    m->entry_ = nullptr;  // never initialised: nothing to end
    *error = path + ": the module refused to initialise (answer " + std::to_string(r) + ")";
    return nullptr;
  }
  m->Call(C4DPL_ACTION_MESSAGE, reinterpret_cast<void*>(intptr_t(1)));
  if (m->Call(C4DPL_ACTION_START) != 1) {
    *error = path + ": the module did not start";
    return nullptr;
  }
  return m;
}

LoadedModule::~LoadedModule() {
  if (entry_) {
    host::ClearPlugins();
    Call(C4DPL_ACTION_END);
  }
  if (handle_) CloseLibrary(handle_);
}

int32_t LoadedModule::Call(int32_t action, void* p1, void* p2, void* p3) const {
  return entry_ ? entry_(action, p1, p2, p3) : C4DPL_ERROR;
}

}  // namespace lumihost

#include "module_loader.h"

#include <cstdint>
#include <filesystem>

#include "c4d_plugin.h"
#include "file_checks.h"
#include "host_registry.h"
#include "host_table.h"
#include "shared_library.h"

namespace lumihost {

std::string DefaultModulePath() { return ExecutableFolder() + "/../plugins/lumivane/" + ModuleFileName(); }

std::unique_ptr<LoadedModule> LoadedModule::Load(const std::string& given_path, std::string* error) {
  std::unique_ptr<LoadedModule> m(new LoadedModule());
  // The system loader would search its library path for a bare file name;
  // the host loads the file the user named, and nothing else.
  const std::string path = AbsolutePath(given_path);
  m->path_ = path;
  const std::string kind = NotARegularFile(path);
  if (!kind.empty()) {
    *error = path + ": cannot load the module: it " + kind + (kind == "does not exist" ? "" : ", not a module file");
    return nullptr;
  }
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
  // A module whose resources do not load is refused, as one that fails to
  // initialise: its strings and descriptions would be missing or wrong.
  // The message's id travels in the data pointer.
  void* const init_sys = reinterpret_cast<void*>(intptr_t(C4DPL_INIT_SYS));  // NOLINT(performance-no-int-to-ptr)
  if (m->Call(C4DPL_ACTION_MESSAGE, init_sys) != 1) {
    std::string why;
    const std::string res = std::filesystem::path(path).parent_path().string() + "/res";
    if (host::LoadPluginResources(res, &why)) why = "the module refused its resource message";
    *error = path + ": the module's resources did not load: " + why;
    return nullptr;
  }
  if (m->Call(C4DPL_ACTION_START) != 1) {
    *error = path + ": the module did not start";
    return nullptr;
  }
  return m;
}

LoadedModule::~LoadedModule() {
  if (entry_) {
    // Registered objects go first, while the module's code is still loaded and has not been told
    // to end.
    host::ClearPlugins();
    Call(C4DPL_ACTION_END);
  }
  if (handle_) CloseLibrary(handle_);
}

int32_t LoadedModule::Call(int32_t action, void* p1, void* p2, void* p3) const {
  return entry_ ? entry_(action, p1, p2, p3) : C4DPL_ERROR;
}

}  // namespace lumihost

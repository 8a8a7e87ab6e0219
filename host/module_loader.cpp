#include "module_loader.h"

#include <cstdint>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#  include <unistd.h>
#endif

#include "host_registry.h"

namespace lumihost {

namespace {

#if defined(_WIN32)
void* OpenLibrary(const std::string& path) { return reinterpret_cast<void*>(LoadLibraryA(path.c_str())); }
void* FindSymbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void CloseLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
std::string LastLoadError() { return "error " + std::to_string(GetLastError()); }
constexpr const char* kModuleName = "lumivane.cdl64";
#else
void* OpenLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* FindSymbol(void* handle, const char* name) { return dlsym(handle, name); }
void CloseLibrary(void* handle) { dlclose(handle); }
std::string LastLoadError() {
  const char* e = dlerror();
  return e ? e : "unknown error";
}
#  if defined(__APPLE__)
constexpr const char* kModuleName = "lumivane.dylib";
#  else
constexpr const char* kModuleName = "lumivane.so";
#  endif
#endif

std::string ExecutableFolder() {
#if defined(_WIN32)
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  std::string path(buf, n);
#else
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  std::string path = n > 0 ? std::string(buf.data(), size_t(n)) : std::string(".");
#endif
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

const C4D_HostTable& HostTable() {
  static const C4D_HostTable table{C4D_INTERFACE_VERSION, 0};
  return table;
}

std::string DefaultModulePath() { return ExecutableFolder() + "/../plugins/lumivane/" + kModuleName; }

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
  int32_t r = m->Call(C4DPL_ACTION_INIT, const_cast<C4D_HostTable*>(&HostTable()), const_cast<char*>(path.c_str()));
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

// Loads a plug-in module the way the host does: through its exported entry
// c4d_main only.
#pragma once

#include <memory>
#include <string>

#include "c4d_hosttable.h"

namespace lumihost {

class LoadedModule {
 public:
  // Opens the module file (`path` taken against the current folder; it must
  // be a regular file), hands it the host table and its path, sends the
  // resource message and starts it. Null with `error` set on failure, also
  // when the module's resources do not load (the error says which file and
  // line, and why).
  static std::unique_ptr<LoadedModule> Load(const std::string& path, std::string* error);
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  // Frees the registered command objects, ends the module and unloads it.
  ~LoadedModule();

  int32_t Call(int32_t action, void* p1 = nullptr, void* p2 = nullptr, void* p3 = nullptr) const;
  const std::string& Path() const { return path_; }

 private:
  LoadedModule() = default;
  void* handle_ = nullptr;
  C4DMainFn entry_ = nullptr;
  std::string path_;
};

// The module built beside this executable.
std::string DefaultModulePath();

}  // namespace lumihost

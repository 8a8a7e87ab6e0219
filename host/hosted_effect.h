// The effect as the host holds it once the user added it to a render
// setting: a loaded module and a video post node made through the
// allocator the module registered, with its defaults written by Init, and
// the parameter description the node gave.
#pragma once

#include <memory>
#include <string>

#include "commands.h"
#include "lumihost_platform.h"
#include "module_loader.h"

namespace lumihost {

class HostedEffect {
 public:
  // Loads the module named by the --plugin option (or the default one),
  // makes a fresh node of the video post it registered and asks the node for
  // its description. Null with
  // `error` set on failure, also when the description did not load: a node
  // whose parameters cannot be described cannot be set up.
  static std::unique_ptr<HostedEffect> Create(const Options& options, std::string* error);
  HostedEffect(const HostedEffect&) = delete;
  HostedEffect& operator=(const HostedEffect&) = delete;
  // Destroys the node before the module that holds its code goes.
  ~HostedEffect();

  BaseVideoPost& Element() { return *element_; }
  NodeData& Data() { return *data_; }
  const Description& GetDescription() const { return description_; }

 private:
  HostedEffect() = default;
  std::unique_ptr<LoadedModule> module_;
  std::unique_ptr<BaseVideoPost> element_;
  NodeData* data_ = nullptr;
  Description description_;
};

}  // namespace lumihost

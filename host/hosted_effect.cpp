/*
 * Builds the effect in stages: load the module, find its video post in the registry, allocate the
 * node, run Init, then ask for the description. Each stage needs the one before it; when one
 * fails, Create returns null and the half-built object's destructor releases what exists so far.
 */
#include "hosted_effect.h"

#include "host_registry.h"

namespace lumihost {

std::unique_ptr<HostedEffect> HostedEffect::Create(const Options& options, std::string* error) {
  std::unique_ptr<HostedEffect> effect(new HostedEffect());
  effect->module_ = LoadedModule::Load(options.Get("plugin", DefaultModulePath()), error);
  if (!effect->module_) return nullptr;
  // The effect is the video post that this module registered.
  const std::string& path = effect->module_->Path();
  // The registry is searched by folder, so "/a/b/x.so" matches records with plugin_folder "/a/b",
  // and the first one with an allocator wins.
  const std::string folder = path.substr(0, path.find_last_of("/\\"));
  LONG id = 0;
  DataAllocator* alloc = nullptr;
  for (const host::PluginRecord& r : host::Plugins()) {
    if (r.kind == host::PluginKind::kVideoPost && r.alloc && r.plugin_folder == folder) {
      id = r.id;
      alloc = r.alloc;
      break;
    }
  }
  if (!alloc) {
    *error = path + ": the module registered no video post";
    return nullptr;
  }
  effect->element_ = std::make_unique<BaseVideoPost>(id);
  effect->data_ = alloc();
  if (!effect->data_) {
    *error = "the effect's node could not be allocated";
    return nullptr;
  }
  if (!effect->data_->Init(Interface(effect->element_.get()))) {
    *error = "the effect's node refused to initialise its parameters";
    return nullptr;
  }
  DESCFLAGS_DESC flags = DESCFLAGS_DESC_0;
  effect->data_->GetDDescription(Interface(effect->element_.get()), Interface(&effect->description_), flags);
  if (!(flags & DESCFLAGS_DESC_LOADED)) {
    const std::string& why = effect->description_.GetLoadError();
    *error = "the effect's description was not loaded: " + (why.empty() ? "the node did not load it" : why);
    return nullptr;
  }
  return effect;
}

// The body runs before members are destroyed, so module_ is still loaded here; data_ may be null
// after an early failure, which delete ignores.
HostedEffect::~HostedEffect() { delete data_; }

}  // namespace lumihost

#include "hosted_effect.h"

#include "host_registry.h"

namespace lumihost {

std::unique_ptr<HostedEffect> HostedEffect::Create(const Options& options, std::string* error) {
  std::unique_ptr<HostedEffect> effect(new HostedEffect());
  effect->module_ = LoadedModule::Load(options.Get("plugin", DefaultModulePath()), error);
  if (!effect->module_) return nullptr;
  const host::PluginRecord* record = host::FindPlugin(kEffectPluginId);
  if (!record || record->kind != host::PluginKind::kVideoPost || !record->alloc) {
    *error = effect->module_->Path() + ": the module registered no video post " + std::to_string(kEffectPluginId);
    return nullptr;
  }
  effect->data_ = record->alloc();
  if (!effect->data_) {
    *error = "the effect's node could not be allocated";
    return nullptr;
  }
  effect->element_.SetNodeData(effect->data_);
  if (!effect->data_->Init(Interface(&effect->element_))) {
    *error = "the effect's node refused to initialise its parameters";
    return nullptr;
  }
  DESCFLAGS_DESC flags = DESCFLAGS_DESC_0;
  effect->data_->GetDDescription(Interface(&effect->element_), Interface(&effect->description_), flags);
  if (!(flags & DESCFLAGS_DESC_LOADED)) {
    const std::string& why = effect->description_.GetLoadError();
    *error = "the effect's description was not loaded: " + (why.empty() ? "the node did not load it" : why);
    return nullptr;
  }
  return effect;
}

HostedEffect::~HostedEffect() {
  element_.SetNodeData(nullptr);
  delete data_;
}

}  // namespace lumihost

// A scene file made ready to render: the effect hosted in a fresh node of
// the scene's document, with the scene's parameter values applied, and the
// render calls as the host makes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "hosted_effect.h"
#include "lumihost_platform.h"
#include "memory_budget.h"
#include "scene_file.h"

namespace lumihost {

// The host's render call for `scene` (call type 4): opening with the render
// thread, the volume record that leads to the ray parameters, the document
// and its time; or closing.
VideoPostStruct RenderCall(Scene& scene, bool open, VolumeData* record = nullptr, BaseThread* thread = nullptr);

class SceneSession {
 public:
  // Reads the scene, loads the module (--plugin or the default) and sets
  // up the effect. Null with `error` set on failure. Values the scene gives
  // outside what the effect's description offers are kept; Warnings() says
  // which.
  static std::unique_ptr<SceneSession> Open(const std::string& scene_path, const Options& options, std::string* error);
  SceneSession(const SceneSession&) = delete;
  SceneSession& operator=(const SceneSession&) = delete;
  ~SceneSession();

  Scene& GetScene() { return scene_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  BaseVideoPost& Node() { return effect_->Element(); }
  VideoPostData& Data() { return static_cast<VideoPostData&>(effect_->Data()); }
  const Description& GetDescription() const { return effect_->GetDescription(); }

  // Opens a render as the host does (call type 4, open), with the render
  // thread, a volume record carrying ray parameters, the document and its
  // time, the host's allocator held to `memory_budget` bytes more than it
  // has handed out (0: no budget) until CloseRender; answers what the
  // effect answered. Close releases it again.
  LONG OpenRender(BaseThread* thread, std::int64_t memory_budget = 0);
  void CloseRender();
  // Whether the allocator refused memory for the budget of the open render.
  bool BudgetRefused() const { return budget_ && budget_->Refused(); }

 private:
  SceneSession() = default;
  Scene scene_;
  std::unique_ptr<HostedEffect> effect_;
  std::vector<std::string> warnings_;
  RayParameter ray_parameter_{};
  VolumeData open_record_;
  bool open_ = false;
  std::unique_ptr<MemoryBudget> budget_;
};

// A command's SceneSession::Open of the scene it was given (its one
// positional argument): prints the error and answers null when the scene
// does not open, and prints the warnings when it does.
std::unique_ptr<SceneSession> OpenSessionFor(const std::string& command, const Options& options);

}  // namespace lumihost

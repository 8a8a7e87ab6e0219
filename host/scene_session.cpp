#include "scene_session.h"

#include "effect_parameters.h"

namespace lumihost {

std::unique_ptr<SceneSession> SceneSession::Open(const std::string& scene_path, const Options& options,
                                                 std::string* error) {
  std::unique_ptr<SceneSession> s(new SceneSession());
  if (!ReadSceneFile(scene_path, &s->scene_, error)) return nullptr;
  s->effect_ = HostedEffect::Create(options, error);
  if (!s->effect_) return nullptr;
  BaseVideoPost& node = s->effect_->Element();
  node.SetDocument(s->scene_.document.get());
  if (!ApplyEffectParameters(s->scene_, ParametersOf(s->effect_->GetDescription()), node.GetDataInstance(),
                             &s->warnings_, error))
    return nullptr;
  // The host's ray parameters: colour switch off and the first colour
  // choice, the state a fresh render setting has.
  s->ray_parameter_.color_switch = 0;
  s->ray_parameter_.color_choice = 1;
  s->open_record_.ray_parameter = &s->ray_parameter_;
  return s;
}

SceneSession::~SceneSession() { CloseRender(); }

VideoPostStruct RenderCall(Scene& scene, bool open, VolumeData* record, BaseThread* thread) {
  VideoPostStruct vps;
  vps.vp = VIDEOPOSTCALL_RENDER;
  vps.open = open ? 1 : 0;
  vps.doc = Interface(scene.document.get());
  if (open) {
    vps.thread = Interface(thread);
    vps.vd = record;
    vps.time = scene.document->GetTime();
  }
  return vps;
}

LONG SceneSession::OpenRender(BaseThread* thread, std::int64_t memory_budget) {
  VideoPostStruct vps = RenderCall(scene_, true, &open_record_, thread);
  open_ = true;
  budget_.reset();
  if (memory_budget > 0) budget_ = std::make_unique<MemoryBudget>(memory_budget);
  return Data().Execute(Interface(&Node()), &vps);
}

void SceneSession::CloseRender() {
  if (!open_ || !effect_) return;
  VideoPostStruct vps = RenderCall(scene_, false);
  Data().Execute(Interface(&Node()), &vps);
  open_ = false;
  budget_.reset();
}

std::unique_ptr<SceneSession> OpenSessionFor(const std::string& command, const Options& options) {
  std::string error;
  auto session = SceneSession::Open(options.positional.at(0), options, &error);
  if (!session) {
    PrintError(command, error);
    return nullptr;
  }
  for (const std::string& warning : session->Warnings()) PrintError(command, warning);
  return session;
}

}  // namespace lumihost

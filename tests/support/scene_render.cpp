/*
 * Takes one effect node through a render in the host's order. Load reads the scene, makes the node
 * and fills the element's container; Open and Close both go through Execute, told apart by the
 * flag given to RenderCall; Shade calls CalcVolumetric with made-up rays. These steps share the
 * scene, the element and the node, so Load has to succeed before the others are called.
 * RenderUntrustedScene runs the whole sequence under a memory limit and a break test, and checks
 * the blob store before it shades.
 */
#include "support/scene_render.h"
#include "host_customdata.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "effect_parameters.h"
#include "host_description.h"
#include "host_memory.h"
#include "host_registry.h"
#include "scene_session.h"
#include "support/linked_plugin.h"

namespace testing_support {

namespace {

constexpr LONG kEffectId = ID_SOLIDSPLINES_VIDEOPOST;

}  // namespace

const host::Description& EffectDescription(const std::string& plugin_folder) {
  static host::Description description;
  // Once: the description does not change while the program runs.
  static const bool loaded = [&plugin_folder] {
    // Started for the while, unless it runs already.
    std::optional<StartedPlugin> started;
    if (!host::FindPlugin(kEffectId)) started.emplace(false, plugin_folder + "/lumivane");
    return description.LoadDescription(kEffectId);
  }();
  (void)loaded;
  return description;
}

namespace {

const lumihost::DescribedParameters& EffectParameters(const std::string& plugin_folder) {
  static const lumihost::DescribedParameters described = lumihost::ParametersOf(EffectDescription(plugin_folder));
  return described;
}

bool IsNumber(const LVector& v) { return !std::isnan(v.x) && !std::isnan(v.y) && !std::isnan(v.z); }

}  // namespace

// The node goes first, while the element and the scene its closing call uses are still alive as
// members. Close runs here even when Open never did.
SceneRender::~SceneRender() {
  if (node_) {
    Close();
    delete node_;
  }
}

bool SceneRender::Load(const std::string& text, const std::string& file, const std::string& plugin_folder,
                       std::string* error, bool without_gradients) {
  ConnectLinkedPlugin();
  if (!lumihost::ReadSceneText(text, file, &scene_, error)) return false;
  element_ = std::make_unique<host::BaseVideoPost>(kEffectId);
  element_->SetDocument(scene_.document.get());
  node_ = static_cast<SolidSplineData*>(SolidSplineData::Alloc());
  if (!node_) {
    *error = "out of memory for the effect node";
    return false;
  }
  const lumihost::DescribedParameters& described = EffectParameters(plugin_folder);
  host::FailGradientAlloc(without_gradients);
  node_->Init(host::Interface(element_.get()));
  // Switched back at once, so that only the allocations made within Init are refused.
  host::FailGradientAlloc(false);
  if (without_gradients) {
    const host::BaseContainer* bc = element_->GetDataInstance();
    std::vector<lumihost::EffectAssignment> kept;
    for (const lumihost::EffectAssignment& a : scene_.effect) {
      bool missing = false;
      // A setting is dropped only if its parameter is described but has no data after Init. A name
      // the description lacks is kept, so ApplyEffectParameters still gets to judge it.
      for (const lumihost::DescribedParameter& d : described)
        missing = missing || (d.symbol == a.name && !bc->GetDataPointer(d.id));
      if (!missing) kept.push_back(a);
    }
    scene_.effect = kept;
  }
  if (!lumihost::ApplyEffectParameters(scene_, described, element_->GetDataInstance(), nullptr, error)) return false;
  ray_parameter_.color_switch = 0;
  ray_parameter_.color_choice = 1;
  open_record_.ray_parameter = &ray_parameter_;
  return true;
}

LONG SceneRender::Open(host::BaseThread* thread) {
  VideoPostStruct vps = lumihost::RenderCall(scene_, true, &open_record_, thread);
  return node_->Execute(host::Interface(element_.get()), &vps);
}

void SceneRender::Close() {
  VideoPostStruct vps = lumihost::RenderCall(scene_, false);
  node_->Execute(host::Interface(element_.get()), &vps);
}

bool SceneRender::Shade(int count) {
  const LVector eye = scene_.render.camera.position;
  const LVector ahead = scene_.render.camera.target - eye;
  bool numbers = true;
  for (int i = 0; i < count; ++i) {
    Ray ray;
    ray.p = eye;
    const Int64 blobs = node_->blobs.GetCount();
    // Two rays of three aim at a blob and the third looks along the camera's axis. With 2 blobs,
    // rays 0, 1, 2, 3 and 4 go to blob 0, blob 1, the axis, blob 1 and blob 0.
    if (i % 3 != 2 && blobs > 0) {
      const Int32 position = node_->blobs[i % blobs].position;
      if (position >= 0 && position < node_->positions.GetCount()) ray.v = node_->positions[position] - eye;
    } else {
      ray.v = ahead;
    }
    const Real length = std::sqrt(ray.v.x * ray.v.x + ray.v.y * ray.v.y + ray.v.z * ray.v.z);
    // A zero, infinite or NaN length fails this test, and the ray then points along z instead of
    // being divided by it.
    ray.v = length > 0.0 && std::isfinite(length) ? ray.v / length : LVector(0, 0, 1);
    VolumeData vd;
    vd.ray = &ray;
    // Ray 3 of each four carries the 0x2 flag. Such an index is odd, so these rays also get the
    // distance 1e30 and no hit, while even ones hit at 100.
    vd.raytype = i % 4 == 3 ? 0x2 : 0;
    vd.ray_parameter = &ray_parameter_;
    vd.dist = i % 2 ? 1e30 : 100.0;
    vd.hit = i % 2 ? 0 : 1;
    vd.hit_point = ray.p + ray.v * vd.dist;
    vd.col = LVector(0, 0, 0);
    vd.trans = LVector(1, 1, 1);
    node_->CalcVolumetric(host::Interface(element_.get()), &vd);
    // Colours may be infinite in a scene of infinite sizes, but a number is
    // always expected where every input was one.
    numbers = numbers && IsNumber(vd.col) && IsNumber(vd.trans);
  }
  return numbers;
}

std::string SceneRender::StoreProblem() const {
  const Int64 blobs = node_->blobs.GetCount();
  const Int64 positions = node_->positions.GetCount();
  for (Int64 l = 0; l < node_->layers.GetCount(); ++l) {
    const GeDynamicArray<Int32>& indices = node_->layers[l].indices;
    for (Int64 i = 0; i < indices.GetCount(); ++i)
      if (indices[i] < 0 || indices[i] >= blobs)
        return "layer " + std::to_string(l) + " names blob " + std::to_string(indices[i]) + " of " +
               std::to_string(blobs);
  }
  for (Int64 b = 0; b < blobs; ++b) {
    const Int32 p = node_->blobs[b].position;
    if (p < 0 || p >= positions)
      return "blob " + std::to_string(b) + " names position " + std::to_string(p) + " of " + std::to_string(positions);
  }
  return "";
}

std::string RenderUntrustedScene(const std::string& text, const std::string& plugin_folder) {
  constexpr int64_t kMemoryBudget = int64_t(16) << 20;
  constexpr Int64 kBreakTests = 4000;
  SceneRender render;
  std::string error;
  // A scene that is refused counts as handled, so it reports no problem.
  if (!render.Load(text, "untrusted.json", plugin_folder, &error)) return "";
  host::BaseThread thread;
  thread.BreakAtTest(kBreakTests);
  // The limit is counted from what is live now, so the loaded scene does not use up the budget. It
  // is lifted right after the open call and does not apply to shading or closing.
  host::SetMemoryLimit(host::LiveBytes() + kMemoryBudget);
  const LONG answer = render.Open(&thread);
  host::SetMemoryLimit(0);
  std::string problem;
  if (answer != RAY_OK && answer != RAY_NOMEM && answer != RAY_USERBREAK) {
    problem = "the open call answered " + std::to_string(answer);
  } else {
    // The store has to be consistent after running out of memory or a user break too, not only
    // after success.
    problem = render.StoreProblem();
  }
  if (problem.empty()) render.Shade(3);
  // The destructor closes once more, so the node sees its closing call twice.
  render.Close();
  return problem;
}

}  // namespace testing_support

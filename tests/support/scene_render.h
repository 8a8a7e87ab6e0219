// A scene file rendered by the plug-in linked into this program: read with
// the host's scene reader, the effect node made through the plug-in's own
// allocator and Init, the scene's parameters applied, and the render opened,
// shaded and closed the way the host does it. Shared by the tests that make
// render preparation fail, the replay of the fuzzers' findings and the
// fuzzers.
#pragma once

#include <memory>
#include <string>

#include "c4d.h"
#include "host_description.h"
#include "scene_file.h"
#include "shader/blobs/solid_spline_data.h"

namespace testing_support {

class SceneRender {
 public:
  SceneRender() = default;
  ~SceneRender();
  SceneRender(const SceneRender&) = delete;
  SceneRender& operator=(const SceneRender&) = delete;

  // Reads the scene `text` (named `file` in messages), makes the node and
  // applies the scene's effect section; the effect's parameter names come
  // from the res folder in `plugin_folder`. False with `error` set when the
  // scene or its parameters are refused.
  //
  // With `without_gradients` the host refuses to make gradients while the
  // node is set up, so the node has no gradient parameters, and the scene's
  // values for them are left out.
  bool Load(const std::string& text, const std::string& file, const std::string& plugin_folder, std::string* error,
            bool without_gradients = false);

  // Opens a render (the host's open call: FreeRender, then InitRender) with
  // `thread` as the render thread, and answers the effect's result.
  LONG Open(host::BaseThread* thread = nullptr);
  // Shades `count` rays through the node: from the scene's camera towards
  // the first blobs (so that some rays meet blobs), and along the camera's
  // axis, hitting nothing and hitting a plane. Answers false when a ray came
  // back with a colour or transparency that is not a number.
  bool Shade(int count);
  // The host's closing call.
  void Close();

  // Empty when every layer index names a blob and every blob's position
  // names a position; otherwise the first fault found.
  std::string StoreProblem() const;

  SolidSplineData& node() { return *node_; }
  lumihost::Scene& scene() { return scene_; }

 private:
  lumihost::Scene scene_;
  std::unique_ptr<host::BaseVideoPost> element_;
  SolidSplineData* node_ = nullptr;
  RayParameter ray_parameter_{};
  VolumeData open_record_;
};

// The effect's description from the res folder in `plugin_folder`. The
// host loads descriptions of registered plug-ins only, so the plug-in
// linked in is started for the load when it is not running already.
const host::Description& EffectDescription(const std::string& plugin_folder);

// Reads `text` as a scene file and, if the reader takes it, renders it as a
// host with limits would: the render may hold at most 16 MB of the host's
// memory and is stopped through the break test after a few hundred
// thousand units of work. Answers an empty string when the effect kept its
// promises (an answer of 0, 1 or 6, a blob store that refers only to what
// exists), else what went wrong. Crashes, hangs and leaks are the
// sanitizers' and the caller's to see.
std::string RenderUntrustedScene(const std::string& text, const std::string& plugin_folder);

}  // namespace testing_support

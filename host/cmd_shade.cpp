// lumihost shade: opens a render of a scene and shades one ray.
#include <cstdio>

#include "commands.h"
#include "inspect/blob_store_view.h"
#include "memory_budget.h"
#include "render_settings.h"
#include "scene_session.h"

namespace lumihost {

namespace {

// Exits with 2 for a wrong command line and with 1 when the scene or the render does not open. All
// option values are read before the scene, so a mistyped number costs no load.
int RunShade(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args,
                    {{"plugin", 1},
                     {"origin", 3},
                     {"direction", 3},
                     {"distance", 1},
                     {"hit", 3},
                     {"ray-type", 1},
                     {"memory-limit", 1}},
                    &o, &error) ||
      o.positional.size() != 1 || !o.Has("origin") || !o.Has("direction")) {
    return UsageError("shade", error.empty() ? "expects SCENE --origin X Y Z --direction X Y Z" : error);
  }
  Ray ray;
  VolumeData vd;
  // The readers below leave their target alone when an option is absent, so these initial values
  // are the defaults.
  Real distance = RAY_FAR_DISTANCE;
  long long ray_type = 0;
  std::int64_t budget = 0;
  if (!ReadVectorOption(o, "origin", &ray.p, &error) || !ReadVectorOption(o, "direction", &ray.v, &error) ||
      !ReadVectorOption(o, "hit", &vd.hit_point, &error) || !ReadNumberOption(o, "distance", &distance, &error) ||
      !ReadIntegerOption(o, "ray-type", kRayTypeRule, &ray_type, &error) || !ReadMemoryLimit(o, &budget, &error)) {
    return UsageError("shade", error);
  }
  auto session = OpenSessionFor("shade", o);
  if (!session) return 1;
  BaseThread thread;
  LONG result = session->OpenRender(&thread, budget);
  // Asked before the general result, so that a refused budget gets the out-of-memory message
  // instead of a bare answer number.
  if (session->BudgetRefused()) {
    PrintError("shade", OutOfMemoryMessage(budget));
    return 1;
  }
  if (result != RAY_OK) {
    PrintError("shade", "the render did not open (answer " + std::to_string(result) + ")");
    return 1;
  }
  // vd keeps the address of the local ray, which must outlive the CalcVolumetric call.
  vd.ray = &ray;
  vd.dist = distance;
  vd.raytype = Int32(ray_type);
  // The flag follows the presence of the option, not the point's value: "--hit 0 0 0" is a hit at
  // the origin.
  vd.hit = o.Has("hit") ? 1 : 0;
  // The ray starts fully transparent, so an effect that leaves trans untouched prints 1, 1, 1.
  vd.trans = LVector(1, 1, 1);
  // Shading has to happen between OpenRender and CloseRender. The results land in the local vd,
  // which is why they can still be printed after the render is closed.
  session->Data().CalcVolumetric(Interface(&session->Node()), &vd);
  session->CloseRender();
  std::printf("{\"color\": [%s, %s, %s], \"transparency\": [%s, %s, %s]}\n", ExactNumber(vd.col.x).c_str(),
              ExactNumber(vd.col.y).c_str(), ExactNumber(vd.col.z).c_str(), ExactNumber(vd.trans.x).c_str(),
              ExactNumber(vd.trans.y).c_str(), ExactNumber(vd.trans.z).c_str());
  return 0;
}

const bool registered = RegisterCommand(
    {"shade",
     "SCENE --origin X Y Z --direction X Y Z [--distance A] [--hit X Y Z] [--ray-type T] [--memory-limit SIZE] "
     "[--plugin PATH]",
     "opens a render of SCENE and shades one ray, printing its colour and transparency",
     RunShade,
     {SceneArgument(),
      {"--origin X Y Z", "where the ray starts"},
      {"--direction X Y Z", "which way it goes, used as given"},
      {"--distance A", "the distance the ray carries (default: the far distance, 1e30)"},
      {"--hit X Y Z", "the ray ends at this point, as on a surface"},
      {"--ray-type T", "the ray-type word, a whole number from 0 (default 0; see c4d_videopost.h)"},
      MemoryLimitOption(),
      PluginOption()}});

}  // namespace

}  // namespace lumihost

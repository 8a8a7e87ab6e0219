// lumihost shade: opens a render of a scene and shades one ray.
#include <cstdio>
#include <sstream>

#include "commands.h"
#include "inspect/blob_store_view.h"
#include "scene_session.h"

namespace lumihost {

namespace {

bool ReadVectorOption(const Options& o, const std::string& name, LVector* v, std::string* error) {
  std::istringstream in(o.Get(name));
  std::string rest;
  if (!(in >> v->x >> v->y >> v->z) || (in >> rest)) {
    *error = "--" + name + " expects three numbers, got '" + o.Get(name) + "'";
    return false;
  }
  return true;
}

bool ReadNumberOption(const std::string& text, const std::string& name, double* v, std::string* error) {
  std::istringstream in(text);
  std::string rest;
  if (!(in >> *v) || (in >> rest)) {
    *error = "--" + name + " expects a number, got '" + text + "'";
    return false;
  }
  return true;
}

int RunShade(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}, {"origin", 3}, {"direction", 3}, {"distance", 1}, {"hit", 3}, {"ray-type", 1}},
                    &o, &error) ||
      o.positional.size() != 1 || !o.Has("origin") || !o.Has("direction")) {
    std::fprintf(stderr, "lumihost shade: %s\n",
                 error.empty() ? "expects SCENE --origin X Y Z --direction X Y Z" : error.c_str());
    return 2;
  }
  Ray ray;
  VolumeData vd;
  double distance = 1e30, ray_type = 0;
  if (!ReadVectorOption(o, "origin", &ray.p, &error) || !ReadVectorOption(o, "direction", &ray.v, &error) ||
      (o.Has("hit") && !ReadVectorOption(o, "hit", &vd.hit_point, &error)) ||
      (o.Has("distance") && !ReadNumberOption(o.Get("distance"), "distance", &distance, &error)) ||
      (o.Has("ray-type") && !ReadNumberOption(o.Get("ray-type"), "ray-type", &ray_type, &error))) {
    std::fprintf(stderr, "lumihost shade: %s\n", error.c_str());
    return 2;
  }
  auto session = SceneSession::Open(o.positional[0], o, &error);
  if (!session) {
    std::fprintf(stderr, "lumihost shade: %s\n", error.c_str());
    return 1;
  }
  BaseThread thread;
  LONG result = session->OpenRender(&thread);
  if (result != RAY_OK) {
    std::fprintf(stderr, "lumihost shade: the render did not open (answer %d)\n", result);
    return 1;
  }
  vd.ray = &ray;
  vd.dist = distance;
  vd.raytype = Int32(ray_type);
  vd.hit = o.Has("hit") ? 1 : 0;
  vd.trans = LVector(1, 1, 1);
  session->Data().CalcVolumetric(Interface(&session->Node()), &vd);
  session->CloseRender();
  std::printf("{\"color\": [%s, %s, %s], \"transparency\": [%s, %s, %s]}\n", ExactNumber(vd.col.x).c_str(),
              ExactNumber(vd.col.y).c_str(), ExactNumber(vd.col.z).c_str(), ExactNumber(vd.trans.x).c_str(),
              ExactNumber(vd.trans.y).c_str(), ExactNumber(vd.trans.z).c_str());
  return 0;
}

const bool registered = RegisterCommand(
    {"shade", "SCENE --origin X Y Z --direction X Y Z [--distance A] [--hit X Y Z] [--ray-type T] [--plugin PATH]",
     "opens a render of SCENE and shades one ray", RunShade});

}  // namespace

}  // namespace lumihost

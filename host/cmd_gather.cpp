// lumihost gather: what the effect's object list names in a scene, as the
// host resolves it, and the object trees that the effect's cache walk will
// look at below each entry.
//
// The host never runs the plug-in's own gathering: that is plug-in code, and
// the host only reaches the plug-in through what it registered. So this
// prints the host's side of each record (element, tag, flags, world matrix,
// display colour, compositing switches) and, for each object below an
// entry, the facts the walk decides on (type, parent, point object, control
// bit, instance link).
#include <cstdio>

#include "commands.h"
#include "effect_parameters.h"
#include "host_registry.h"
#include "module_loader.h"
#include "scene_file.h"

namespace lumihost {

namespace {

constexpr LONG kEffectId = 1026755;
constexpr LONG kObjectsId = 1041;
constexpr LONG kCompositingSwitches[] = {1002, 1017, 1127, 1128, 1129, 1142};

std::string Number(Real v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v == 0.0 ? 0.0 : v);
  return buf;
}

std::string Vec(const LVector& v) { return "(" + Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + ")"; }

std::string Mat(const LMatrix& m) { return "[" + Vec(m.off) + " " + Vec(m.v1) + " " + Vec(m.v2) + " " + Vec(m.v3) + "]"; }

std::string Compositing(BaseObject* op) {
  BaseTag* tag = op->GetTag(TAG_COMPOSITING, 0);
  if (!tag) return "none";
  std::string off;
  for (LONG id : kCompositingSwitches)
    if (!tag->GetDataInstance()->GetBool(id, false)) off += (off.empty() ? "" : ",") + std::to_string(id);
  return off.empty() ? "all-on" : "off:" + off;
}

// Line objects, nulls, spheres and particle groups are taken as they are;
// the effect walks the caches and children of every other entry.
bool IsWalked(const BaseObject* op) {
  for (LONG type : {OBJECT_LINE, OBJECT_NULL, OBJECT_SPHERE, OBJECT_PARTICLE_GROUP})
    if (op->GetType() == type) return false;
  return true;
}

void PrintTree(BaseObject* op, const BaseDocument* doc, int depth);

void PrintObject(BaseObject* op, const BaseDocument* doc, int depth) {
  std::string line(size_t(depth) * 2, ' ');
  line += ElementPath(op) + " type=" + std::to_string(op->GetType()) + " mg=" + Mat(op->GetMg());
  line += std::string(" parent=") + (op->GetUp() ? "yes" : "no");
  line += std::string(" point=") + (op->IsInstanceOf(OBJECT_POINT) ? "yes" : "no");
  if (op->GetBit(BIT_CONTROLOBJECT)) line += " control";
  if (op->GetType() == OBJECT_INSTANCE) {
    const BaseContainer* bc = op->GetDataInstance();
    line += " link=" + ElementPath(bc->GetObjectLink(INSTANCE_LINK, doc));
    line += std::string(" render_instance=") + (bc->GetBool(INSTANCE_RENDER_INSTANCE, false) ? "on" : "off");
  }
  std::printf("%s\n", line.c_str());
  PrintTree(op, doc, depth + 1);
}

// Below an object: its deform cache, else its cache, then its children.
void PrintTree(BaseObject* op, const BaseDocument* doc, int depth) {
  if (BaseObject* d = op->GetDeformCache()) {
    PrintObject(d, doc, depth);
  } else if (BaseObject* c = op->GetCache()) {
    PrintObject(c, doc, depth);
  }
  for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) PrintObject(child, doc, depth);
}

void PrintEntry(LONG index, LONG flags, BaseList2D* element, const BaseDocument* doc) {
  std::string line = "entry " + std::to_string(index) + " flags=" + std::to_string(flags) + " ";
  if (!element) {
    std::printf("%s(not in the document)\n", line.c_str());
    return;
  }
  BaseTag* tag = element->AsTag();
  BaseObject* op = tag ? tag->GetObject() : element->AsObject();
  line += ElementPath(element) + " tag=" + (tag ? tag->GetName().str() + "(" + std::to_string(tag->GetType()) + ")" : "-");
  if (!op) {
    std::printf("%s type=%d (no scene object)\n", line.c_str(), element->GetType());
    return;
  }
  ObjectColorProperties co;
  op->GetColorProperties(&co);
  line += " type=" + std::to_string(op->GetType()) + " mg=" + Mat(op->GetMg());
  line += " color_mode=" + std::to_string(co.mode) + " color=" + Vec(co.color);
  line += " compositing=" + Compositing(op);
  if (!op->GetDeformMode()) line += " disabled";
  std::printf("%s\n", line.c_str());
  if (IsWalked(op)) PrintTree(op, doc, 1);
}

int RunGather(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}}, &options, &error) || options.positional.size() != 1) {
    std::fprintf(stderr, "lumihost gather: %s\n", error.empty() ? "expects one scene file" : error.c_str());
    return 2;
  }
  Scene scene;
  if (!ReadSceneFile(options.positional[0], &scene, &error)) {
    std::fprintf(stderr, "lumihost gather: %s\n", error.c_str());
    return 1;
  }
  auto module = LoadedModule::Load(options.Get("plugin", DefaultModulePath()), &error);
  if (!module) {
    std::fprintf(stderr, "lumihost gather: %s\n", error.c_str());
    return 1;
  }
  const host::PluginRecord* effect = host::FindPlugin(kEffectId);
  NodeData* data = effect && effect->alloc ? effect->alloc() : nullptr;
  if (!data) {
    std::fprintf(stderr, "lumihost gather: the module registers no effect %d\n", kEffectId);
    return 1;
  }
  int result = 0;
  {
    BaseVideoPost node(kEffectId);
    node.SetDocument(scene.document.get());
    node.SetNodeData(data);
    data->Init(&node);
    if (!ApplyEffectParameters(scene, ReadEffectSymbols(effect->plugin_folder), node.GetDataInstance(), &error)) {
      std::fprintf(stderr, "lumihost gather: %s\n", error.c_str());
      result = 1;
    } else if (const auto* list = static_cast<const InExcludeData*>(
                   node.GetDataInstance()->GetCustomDataType(kObjectsId, CUSTOMDATATYPE_INEXCLUDE_LIST))) {
      for (LONG i = 0; i < list->GetObjectCount(); ++i)
        PrintEntry(i, list->GetFlags(i), list->ObjectFromIndex(scene.document.get(), i), scene.document.get());
    } else {
      std::printf("the effect has no object list\n");
    }
  }
  delete data;  // before the module that holds its code goes
  return result;
}

const bool registered = RegisterCommand(
    {"gather", "SCENE [--plugin PATH]",
     "prints what the effect's object list names in SCENE and the object trees the effect walks below each entry",
     RunGather});

}  // namespace

}  // namespace lumihost

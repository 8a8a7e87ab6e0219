// lumihost gather: loads the effect, applies the scene's effect parameters
// and prints what its object list names (see gather_report.h).
#include <cstdio>

#include "commands.h"
#include "gather_report.h"
#include "scene_session.h"

namespace lumihost {

namespace {

// The effect's object list: the element of its description that holds an
// include/exclude list; 0 when it has none.
LONG ObjectListId(const Description& description) {
  for (LONG i = 0; i < description.GetElementCount(); ++i) {
    const DescLevel level = description.GetElement(i).id[0];
    if (level.dtype == CUSTOMDATATYPE_INEXCLUDE_LIST) return level.id;
  }
  return 0;
}

int RunGather(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}}, &options, &error) || options.positional.size() != 1) {
    return UsageError("gather", error.empty() ? "expects one scene file" : error);
  }
  auto session = OpenSessionFor("gather", options);
  if (!session) return 1;
  const auto* list = static_cast<const InExcludeData*>(session->Node().GetDataInstance()->GetCustomDataType(
      ObjectListId(session->GetDescription()), CUSTOMDATATYPE_INEXCLUDE_LIST));
  if (list) {
    std::printf("%s", GatherReport(*list, session->GetScene().document.get()).c_str());
  } else {
    std::printf("the effect has no object list\n");
  }
  return 0;
}

const bool registered = RegisterCommand(
    {"gather",
     "SCENE [--plugin PATH]",
     "prints the entries of the effect's object list in SCENE, with their flags, and the object tree below each "
     "as the scene holds it",
     RunGather,
     {SceneArgument(), PluginOption()}});

}  // namespace

}  // namespace lumihost

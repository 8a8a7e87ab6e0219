// lumihost describe: the effect's parameters as its description lays them
// out, with the values of a fresh node (or the values given with --set) and
// whether each element is hidden or greyed out for them.
#include <cstdio>
#include <map>
#include <string>

#include "commands.h"
#include "hosted_effect.h"
#include "parameter_setting.h"
#include "terminal_text.h"

namespace lumihost {

namespace {

// The first choice with the value wins. A value outside the list is still shown, so 7 among
// choices 0 to 2 gives "7 (no such choice)".
std::string ChoiceText(const DescElement& element, LONG value) {
  for (const DescChoice& c : element.choices)
    if (c.value == value) return std::to_string(value) + " (" + c.label.str() + ")";
  return std::to_string(value) + " (no such choice)";
}

// The type declared in the description, not the stored value, decides how the value is read.
// Groups, buttons and static texts give an empty string, since they have no value to show.
// "(none)" means the container has no entry for the id, while "(empty)" means that custom data is
// absent or that the type has no case here.
std::string ValueText(const DescElement& element, const BaseContainer& data) {
  const LONG dtype = element.id[0].dtype;
  const LONG id = element.id[0].id;
  if (dtype == DTYPE_GROUP || dtype == DTYPE_BUTTON || dtype == DTYPE_STATICTEXT) return "";
  const GeData* value = data.GetDataPointer(id);
  if (!value) return "(none)";
  switch (dtype) {
    case DTYPE_REAL: return NumberText(value->GetReal());
    case DTYPE_LONG:
      return element.choices.empty() ? std::to_string(value->GetLong()) : ChoiceText(element, value->GetLong());
    case DTYPE_BOOL: return value->GetLong() ? "true" : "false";
    case DTYPE_VECTOR: {
      const LVector& v = value->GetVector();
      return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + ")";
    }
    case CUSTOMDATATYPE_GRADIENT:
      if (auto* g = static_cast<const Gradient*>(value->GetCustomDataType(dtype)))
        return std::to_string(g->GetKnotCount()) + " knots";
      break;
    case CUSTOMDATATYPE_SPLINE:
      if (auto* s = static_cast<const SplineData*>(value->GetCustomDataType(dtype)))
        return std::to_string(s->GetKnotCount()) + " knots";
      break;
    case CUSTOMDATATYPE_INEXCLUDE_LIST:
      if (auto* l = static_cast<const InExcludeData*>(value->GetCustomDataType(dtype)))
        return std::to_string(l->GetObjectCount()) + " entries";
      break;
    default: break;
  }
  return "(empty)";
}

std::string LimitsText(const DescElement& element) {
  const BaseContainer& s = element.settings;
  std::string out;
  auto add = [&out](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
  // Presence is tested rather than the value, so a minimum or maximum of 0 is still listed.
  if (s.GetDataPointer(DESC_UNIT)) add(s.GetString(DESC_UNIT).str());
  if (s.GetDataPointer(DESC_MIN)) add("min " + NumberText(s.GetReal(DESC_MIN)));
  if (s.GetDataPointer(DESC_MAX)) add("max " + NumberText(s.GetReal(DESC_MAX)));
  if (s.GetDataPointer(DESC_STEP)) add("step " + NumberText(s.GetReal(DESC_STEP)));
  // Choices follow the limits in the same brackets: 0 labelled Off and 1 labelled On give "[0 Off,
  // 1 On]".
  for (const DescChoice& c : element.choices) add(std::to_string(c.value) + " " + c.label.str());
  return out.empty() ? "" : "[" + out + "]";
}

// Appends `text` and pads the line to `column` characters (at least one blank).
void Column(std::string* line, size_t column, const std::string& text) {
  *line += text;
  *line += ' ';
  // The column is a position in the whole line, not the width of this text. Overlong text is not
  // cut: at indent 4 the id 1001 fills 9 characters, past column 8, and the symbol starts one
  // place late, but padding to 38 lines up what follows.
  if (line->size() < column) line->append(column - line->size(), ' ');
}

// How many groups enclose each element, by id. The description reader
// limits the nesting, and a parent that is no element ends the chain.
std::map<LONG, int> Depths(const Description& description) {
  // All parents are gathered before any depth is counted, because a group may come after its
  // members in the description.
  std::map<LONG, LONG> parent;
  for (LONG i = 0; i < description.GetElementCount(); ++i) {
    const DescElement& e = description.GetElement(i);
    parent[e.id[0].id] = e.settings.GetLong(DESC_PARENTGROUP);
  }
  std::map<LONG, int> depths;
  for (const auto& [id, up] : parent) {
    int depth = 0;
    // Each step up adds one level until the parent is 0. An element in group 10, itself at the top
    // level, gets depth 1; an unknown parent id also counts as one level. The element count bounds
    // the walk, so parents that form a loop cannot keep it running.
    for (LONG p = up; p != 0 && depth < description.GetElementCount(); ++depth) {
      auto it = parent.find(p);
      p = it == parent.end() ? 0 : it->second;
    }
    depths[id] = depth;
  }
  return depths;
}

int RunDescribe(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  // Parsing may succeed and still leave positional arguments; the error text is then empty and the
  // message below is used instead.
  if (!ParseOptions(args, {{"plugin", 1}, {"set", 1}}, &options, &error) || !options.positional.empty()) {
    return UsageError("describe", error.empty() ? "takes no positional arguments" : error);
  }
  auto effect = HostedEffect::Create(options, &error);
  if (!effect) {
    PrintError("describe", error);
    return 1;
  }
  const Description& description = effect->GetDescription();
  // Settings are written through this pointer and the printed values are read back through it, so
  // the listing shows what was set.
  BaseContainer* data = effect->Element().GetDataInstance();
  const std::vector<std::string> settings = options.GetAll("set");
  // Every setting is applied before the first line is printed: a bad one ends in a usage error
  // without a partial listing, and an element's state may depend on a parameter further down.
  for (const std::string& s : settings) {
    if (!ApplySetting(description, s, data, &error)) {
      return UsageError("describe", error);
    }
  }

  std::string given;
  for (const std::string& s : settings) given += (given.empty() ? ", with " : " ") + s;
  std::printf("%s\n", Printable(description.GetTitle().str() + ": defaults" + given).c_str());
  const std::map<LONG, int> depths = Depths(description);
  for (LONG i = 0; i < description.GetElementCount(); ++i) {
    const DescElement& e = description.GetElement(i);
    const GeData* value = data->GetDataPointer(e.id[0].id);
    // Stands in for the value of elements without an entry in the container, such as groups,
    // because the enabling call takes a reference.
    const GeData none;
    const bool enabled =
        effect->Data().GetDEnabling(Interface(&effect->Element()), e.id, Interface(value ? *value : none),
                                    DESCFLAGS_ENABLE_0, Interface(&e.settings));
    // The two states are independent: hiding is read from the element's settings, greying out is
    // the effect's own answer. An element with both reads "hidden, greyed out".
    std::string state = e.settings.GetBool(DESC_HIDE) ? "hidden" : "";
    if (!enabled) state += state.empty() ? "greyed out" : ", greyed out";
    // Two blanks per enclosing group. The lookup with at() finds every id, since Depths made an
    // entry for each element of this same description.
    std::string line(size_t(2 * depths.at(e.id[0].id)), ' ');
    Column(&line, 8, std::to_string(e.id[0].id));
    Column(&line, 38, e.symbol);
    Column(&line, 50, host::DescTypeName(e.id[0].dtype));
    Column(&line, 66, ValueText(e, *data));
    Column(&line, 100, "\"" + e.settings.GetString(DESC_NAME).str() + "\"");
    Column(&line, 120, state);
    // The limits come last because their length varies and nothing has to line up after them. When
    // there are none, the padding of the earlier columns is trimmed below.
    line += LimitsText(e);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::printf("%s\n", Printable(line).c_str());
  }
  return 0;
}

// The initialiser does the registering, so the command is added during static initialisation
// without a call from elsewhere.
const bool registered = RegisterCommand(
    {"describe",
     "[--plugin PATH] [--set ID=VALUE ...]",
     "prints the effect's parameters as its description lays them out: id, name, type, value (the defaults "
     "unless set), label, and whether each is hidden or greyed out",
     RunDescribe,
     {PluginOption(),
      {"--set ID=VALUE",
       "sets a parameter before the description is shown, by its VPSPLINES_* name or its number, read as the "
       "parameter's type; may be given more than once"}}});

}  // namespace

}  // namespace lumihost

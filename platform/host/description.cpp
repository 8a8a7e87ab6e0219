// Descriptions and the reader of description resources.
//
// The resource files use a reduced form of the host's layout:
//
//   NAME.res   CONTAINER NAME { NAME NAME; GROUP ID { ... } REAL ID { MIN 0; } ... }
//   NAME.str   STRINGTABLE NAME { NAME "title"; ID "label"; ID "label" { CHOICE "label"; } }
//
// Elements are REAL, LONG, BOOL, VECTOR, BUTTON, STATICTEXT, GRADIENT, SPLINE
// and IN_EXCLUDE; their settings MIN, MAX, STEP (numbers), UNIT (a word),
// HIDE and, for LONG, CYCLE { ID; ... }. Ids are the names of the symbols
// header NAME.h; comments are // and /* */.
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

#include "host_customdata.h"
#include "host_description.h"
#include "host_files.h"
#include "host_registry.h"
#include "host_resource_reader.h"

namespace host {

namespace {

// LoadDescription tests this flag before it looks up the plug-in, so while it is set loads fail
// without touching the registry or the disk. ReadDescriptionText does not consult it.
std::atomic<bool> fail_load{false};

struct ElementKind {
  const char* keyword;
  LONG dtype;
};

// GROUP is absent because Item treats it apart: only a group may hold further elements. A keyword
// added here is accepted by Item at once, but Setting decides by type whether MIN, MAX, STEP and
// CYCLE apply to it, and DescTypeName needs a case of its own to give it a word instead of a
// number.
const ElementKind kElementKinds[] = {
    {"REAL", DTYPE_REAL},
    {"LONG", DTYPE_LONG},
    {"BOOL", DTYPE_BOOL},
    {"VECTOR", DTYPE_VECTOR},
    {"BUTTON", DTYPE_BUTTON},
    {"STATICTEXT", DTYPE_STATICTEXT},
    {"GRADIENT", CUSTOMDATATYPE_GRADIENT},
    {"SPLINE", CUSTOMDATATYPE_SPLINE},
    {"IN_EXCLUDE", CUSTOMDATATYPE_INEXCLUDE_LIST},
};

// Groups nest by recursion; a limit keeps a broken layout from using up the
// stack.
constexpr int kMaxGroupDepth = 100;

// Reads the layout file into elements, resolving ids through `symbols`.
class LayoutReader {
 public:
  // The reader keeps references to `in` and `symbols` and the caller's pointer to the element
  // list, so all three must outlive it. The symbols file's name is copied, since ReadLayout passes
  // a temporary for it.
  LayoutReader(Reader& in, const std::map<std::string, LONG>& symbols, const std::string& symbols_file,
               std::vector<DescElement>* elements)
      : in_(in), symbols_(symbols), symbols_file_(symbols_file), elements_(elements) {}

  // Accepts one CONTAINER block and nothing after it. Elements are appended as they are met, a
  // group before its members, so a failure can leave the list partly filled.
  bool Read(std::string* container_name, std::string* error) {
    std::string word;
    if (!in_.Word("CONTAINER", &word, error)) return false;
    if (word != "CONTAINER") return in_.Fail("expected CONTAINER, found '" + word + "'", error);
    if (!in_.Word("the container's name", container_name, error)) return false;
    if (!in_.Expect('{', "after CONTAINER " + *container_name, error)) return false;
    while (!in_.AtPunct('}')) {
      if (in_.Peek().kind == Token::kEnd) return in_.Fail("expected '}' to close CONTAINER " + *container_name, error);
      // A NAME line is checked for its form and its word is dropped. This holds at container level
      // only: inside a group NAME is no setting keyword, so Item would refuse it as an unknown
      // element kind.
      if (in_.Peek().kind == Token::kWord && in_.Peek().text == "NAME") {
        in_.Take();
        std::string name;
        if (!in_.Word("the container's name after NAME", &name, error) || !in_.Expect(';', "after NAME " + name, error))
          return false;
        continue;
      }
      // Parent 0 marks an element that stands directly in the container.
      if (!Item(0, error)) return false;
    }
    in_.Take();
    if (in_.Peek().kind != Token::kEnd)
      return in_.Fail("unexpected " + Reader::Describe(in_.Peek()) + " after the container", error);
    return true;
  }

 private:
  bool Resolve(const std::string& name, LONG* id, std::string* error) {
    auto it = symbols_.find(name);
    if (it == symbols_.end()) return in_.Fail(name + " is not defined in " + symbols_file_, error);
    *id = it->second;
    return true;
  }

  // GROUP ID { ... } or KIND ID { settings }.
  bool Item(LONG parent, std::string* error) {
    std::string keyword;
    if (!in_.Word("an element (GROUP, REAL, LONG, ...)", &keyword, error)) return false;
    // DTYPE_NONE means that no keyword matched, so no row of kElementKinds may use it as its type.
    LONG dtype = DTYPE_NONE;
    if (keyword == "GROUP") {
      dtype = DTYPE_GROUP;
    } else {
      for (const ElementKind& k : kElementKinds)
        if (keyword == k.keyword) dtype = k.dtype;
    }
    if (dtype == DTYPE_NONE) return in_.Fail("unknown element kind '" + keyword + "'", error);
    DescElement element;
    if (!in_.Word("the id of the " + keyword, &element.symbol, error)) return false;
    LONG id = 0;
    if (!Resolve(element.symbol, &id, error)) return false;
    // The index noted here is the one push_back gives the element below, as nothing is appended in
    // between. Ids are compared as numbers: with A = 1000 and B = 1000 in the header, a layout
    // that holds both A and B is refused, even if they differ in kind or lie in different groups.
    auto used = used_.emplace(id, elements_->size());
    if (!used.second)
      return in_.Fail(element.symbol + " has the id " + std::to_string(id) + ", which " +
                          (*elements_)[used.first->second].symbol + " already uses",
                      error);
    // The type travels inside the id; Setting reads it back from there to decide which settings
    // are allowed.
    element.id = DescID(DescLevel(id, dtype, 0));
    element.settings.SetLong(DESC_PARENTGROUP, parent);
    if (!in_.Expect('{', "after " + keyword + " " + element.symbol, error)) return false;
    // From here on the element is reached by its index, because the members of a group go into the
    // same vector and may make it reallocate.
    size_t index = elements_->size();
    elements_->push_back(element);
    while (!in_.AtPunct('}')) {
      if (in_.Peek().kind == Token::kEnd) return in_.Fail("expected '}' to close " + element.symbol, error);
      // In a group, a word that is not a setting keyword starts a nested element. For the other
      // kinds everything goes to Setting, which refuses words it does not know.
      if (dtype == DTYPE_GROUP && !IsSettingKeyword(in_.Peek().text)) {
        // An outermost group is read with depth_ 0 and its members with 1. The 100th group of a
        // nest is read with depth_ 99: it may still have settings, but a member element would
        // bring 99 + 1 up to the limit and is refused.
        if (depth_ + 1 >= kMaxGroupDepth)
          return in_.Fail("groups nested deeper than " + std::to_string(kMaxGroupDepth) + " levels", error);
        ++depth_;
        const bool read = Item(id, error);
        // The count is restored before the result is examined, so it stays balanced when the
        // nested element fails.
        --depth_;
        if (!read) return false;
      } else if (!Setting(index, error)) {
        return false;
      }
    }
    in_.Take();
    return true;
  }

  // The list must match the keys that Setting handles. A key missing here would be taken for an
  // element kind when it appears inside a group.
  static bool IsSettingKeyword(const std::string& word) {
    for (const char* key : {"MIN", "MAX", "STEP", "UNIT", "HIDE", "CYCLE"})
      if (word == key) return true;
    return false;
  }

  // strtod stops at the first character it cannot use, so both ends are checked: "abc" leaves
  // `end` at the start of the word and "1.5x" leaves it at the 'x', and both are refused. *value
  // is written even then, so it counts only when the answer is true.
  bool Number(const std::string& key, const std::string& owner, Real* value, std::string* error) {
    std::string word;
    if (!in_.Word("a number after " + key, &word, error)) return false;
    char* end = nullptr;
    *value = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0')
      return in_.Fail(owner + ": " + key + " needs a number, found '" + word + "'", error);
    return true;
  }

  bool Setting(size_t index, std::string* error) {
    // The element may move while nested groups append; address it by index.
    const std::string owner = (*elements_)[index].symbol;
    const LONG dtype = (*elements_)[index].id[0].dtype;
    std::string key;
    if (!in_.Word("a setting of " + owner, &key, error)) return false;
    BaseContainer& settings = (*elements_)[index].settings;  // valid until the next element is added
    // A VECTOR takes a single number for a bound or step, like the scalar kinds. Groups, buttons
    // and the custom data types may have UNIT and HIDE but no bounds.
    const bool numeric = dtype == DTYPE_REAL || dtype == DTYPE_LONG || dtype == DTYPE_VECTOR;
    if (key == "MIN" || key == "MAX" || key == "STEP") {
      if (!numeric) return in_.Fail(owner + ": " + key + " applies to numbers only", error);
      Real v = 0.0;
      if (!Number(key, owner, &v, error)) return false;
      // Bounds of LONG elements are stored as Reals too, so MIN 5 on a LONG is handed over as 5.0.
      settings.SetReal(key == "MIN" ? DESC_MIN : key == "MAX" ? DESC_MAX : DESC_STEP, v);
    } else if (key == "UNIT") {
      std::string unit;
      if (!in_.Word("a unit after UNIT", &unit, error)) return false;
      settings.SetString(DESC_UNIT, String(unit));
    } else if (key == "HIDE") {
      settings.SetBool(DESC_HIDE, true);
    } else if (key == "CYCLE") {
      if (dtype != DTYPE_LONG) return in_.Fail(owner + ": CYCLE applies to LONG elements only", error);
      // A cycle ends with its own '}', so it returns here and does not reach the check for ';'
      // that closes the other settings.
      return Cycle(index, error);
    } else {
      return in_.Fail(owner + ": unknown setting '" + key + "'", error);
    }
    return in_.Expect(';', "after " + key + " of " + owner, error);
  }

  // Choices are resolved through the same symbols as element ids but are not entered in used_, so
  // a choice with the value 1 does not clash with an element whose id is 1. Labels stay empty
  // until ReadLabels fills them in.
  bool Cycle(size_t index, std::string* error) {
    if (!in_.Expect('{', "after CYCLE", error)) return false;
    while (!in_.AtPunct('}')) {
      std::string name;
      LONG value = 0;
      if (!in_.Word("a choice", &name, error) || !Resolve(name, &value, error) ||
          !in_.Expect(';', "after the choice " + name, error))
        return false;
      (*elements_)[index].choices.push_back({value, name, String()});
    }
    in_.Take();
    return true;
  }

 private:
  Reader& in_;
  const std::map<std::string, LONG>& symbols_;
  std::string symbols_file_;
  std::vector<DescElement>* elements_;
  std::map<LONG, size_t> used_;  // each id's element
  int depth_ = 0;                // groups open around the element being read
};

// Reads the labels file: the title under the container's name, a label per
// element and one per choice of a cycle.
bool ReadLabels(Reader& in, const std::string& container_name, const std::string& layout_file,
                std::vector<DescElement>* elements, String* title, std::string* error) {
  std::string word;
  if (!in.Word("STRINGTABLE", &word, error)) return false;
  if (word != "STRINGTABLE") return in.Fail("expected STRINGTABLE, found '" + word + "'", error);
  if (!in.Word("the table's name", &word, error)) return false;
  // The name to match comes out of the layout file, so the layout has to be read before the
  // labels.
  if (word != container_name)
    return in.Fail("the table is named " + word + ", but the description is " + container_name, error);
  if (!in.Expect('{', "after STRINGTABLE " + word, error)) return false;
  // LayoutReader refuses a repeated id and with it a repeated symbol, so in a list it has filled
  // no entry here replaces another.
  std::map<std::string, size_t> by_symbol;
  for (size_t i = 0; i < elements->size(); ++i) by_symbol[(*elements)[i].symbol] = i;
  while (!in.AtPunct('}')) {
    std::string name;
    if (!in.Word("an element's id", &name, error)) return false;
    if (in.Peek().kind != Token::kString)
      return in.Fail("expected the label of " + name + ", found " + Reader::Describe(in.Peek()), error);
    String label(in.Take().text);
    auto found = by_symbol.find(name);
    // An index equal to the size of the list means that no element has this name.
    const size_t index = found == by_symbol.end() ? elements->size() : found->second;
    // The container's name is tested first, so its text becomes the title even if an element bears
    // the same symbol.
    if (name == container_name) {
      *title = label;
    } else if (index == elements->size()) {
      return in.Fail(name + " names no element of " + layout_file, error);
    } else {
      (*elements)[index].settings.SetString(DESC_NAME, label);
    }
    if (!in.AtPunct('{')) {
      if (!in.Expect(';', "after the label of " + name, error)) return false;
      continue;
    }
    in.Take();
    while (!in.AtPunct('}')) {
      std::string choice;
      if (!in.Word("a choice of " + name, &choice, error)) return false;
      if (in.Peek().kind != Token::kString) return in.Fail("expected the label of " + choice, error);
      String choice_label(in.Take().text);
      if (!in.Expect(';', "after the label of " + choice, error)) return false;
      // An element without a CYCLE has no choices to match, so any choice listed for it is
      // refused, while an empty block passes. The same goes for a block after the title, unless an
      // element shares the container's name.
      bool found = false;
      if (index < elements->size())
        for (DescChoice& c : (*elements)[index].choices)
          if (c.symbol == choice) {
            c.label = choice_label;
            found = true;
          }
      if (!found) return in.Fail(choice + " is not a choice of " + name + " in " + layout_file, error);
    }
    in.Take();
  }
  in.Take();
  if (in.Peek().kind != Token::kEnd)
    return in.Fail("unexpected " + Reader::Describe(in.Peek()) + " after the table", error);
  // Elements and choices the table does not mention are no error: they keep what the layout gave
  // them, which for a choice is an empty label.
  return true;
}

// The symbols and the layout of description `name` into elements; answers
// the container's name. The file names are for errors only.
bool ReadLayout(const std::string& name, const std::string& symbols_file, const std::string& symbols_text,
                const std::string& layout_file, const std::string& layout_text, std::vector<DescElement>* elements,
                std::string* container_name, std::string* error) {
  std::map<std::string, LONG> symbols;
  // Symbols come first because the layout reader resolves element ids and cycle choices as it
  // goes.
  if (!host::ReadSymbolsText(symbols_text, symbols_file, &symbols, error)) return false;
  std::vector<Token> tokens;
  if (!Tokenize(layout_file, layout_text, &tokens, error)) return false;
  Reader layout(layout_file, std::move(tokens));
  LayoutReader reader(layout, symbols, name + ".h", elements);
  return reader.Read(container_name, error);
}

bool ReadLabelsText(const std::string& name, const std::string& container_name, const std::string& labels_file,
                    const std::string& labels_text, std::vector<DescElement>* elements, String* title,
                    std::string* error) {
  std::vector<Token> tokens;
  if (!Tokenize(labels_file, labels_text, &tokens, error)) return false;
  Reader labels(labels_file, std::move(tokens));
  return ReadLabels(labels, container_name, name + ".res", elements, title, error);
}

// The order of the chain matters: the layout needs the symbols, and the labels need the elements
// and the container's name. It stops at the first failure, so the labels file is not opened when
// the layout is wrong, and `error` holds that one problem.
bool LoadFiles(const std::string& folder, const std::string& name, std::vector<DescElement>* elements, String* title,
               std::string* error) {
  const std::string layout_file = folder + "/res/description/" + name + ".res";
  const std::string symbols_file = folder + "/res/description/" + name + ".h";
  const std::string labels_file = folder + "/res/strings_us/description/" + name + ".str";
  std::string symbols_text, layout_text, labels_text, container_name;
  return ReadRegularFile(symbols_file, &symbols_text, error) && ReadRegularFile(layout_file, &layout_text, error) &&
         ReadLayout(name, symbols_file, symbols_text, layout_file, layout_text, elements, &container_name, error) &&
         ReadRegularFile(labels_file, &labels_text, error) &&
         ReadLabelsText(name, container_name, labels_file, labels_text, elements, title, error);
}

}  // namespace

Description::Description() = default;
Description::~Description() = default;

Bool Description::LoadDescription(LONG type) {
  // The old contents go before anything can fail, so after a failed load the description is empty
  // and error_ gives the reason.
  elements_.clear();
  title_ = String();
  error_.clear();
  if (fail_load.load()) {
    error_ = "the description of node type " + std::to_string(type) + " cannot be loaded (switched off)";
    return false;
  }
  std::string folder, name;
  {
    const host::PluginRecord* plugin = host::FindPlugin(type);
    if (!plugin) {
      error_ = "no plug-in is registered for node type " + std::to_string(type);
      return false;
    }
    folder = plugin->plugin_folder;
    name = plugin->description;
  }
  if (name.empty()) {
    error_ = "plug-in " + std::to_string(type) + " registered no description";
    return false;
  }
  // Reading goes into locals because LoadFiles may fail with part of the elements already
  // appended; the members take over only a complete result.
  std::vector<DescElement> loaded;
  String title;
  if (!LoadFiles(folder, name, &loaded, &title, &error_)) return false;
  elements_ = std::move(loaded);
  title_ = title;
  return true;
}

// The pointer leads into elements_, so writes through it change the loaded element, and the next
// LoadDescription makes it invalid. An id that matches no element gives null.
BaseContainer* Description::GetParameterI(const DescID& id, AtomArray*) {
  for (DescElement& e : elements_)
    if (e.id == id) return &e.settings;
  return nullptr;
}

void FailDescriptionLoad(bool fail) { fail_load.store(fail); }

// Takes the same path as LoadFiles, but on text in memory and without the registry. It appends
// straight to the caller's vector, so after a failure the elements read so far may remain in it.
bool ReadDescriptionText(const std::string& name, const std::string& symbols_text, const std::string& layout_text,
                         const std::string& labels_text, std::vector<DescElement>* elements, String* title,
                         std::string* error) {
  std::string container_name;
  return ReadLayout(name, name + ".h", symbols_text, name + ".res", layout_text, elements, &container_name, error) &&
         ReadLabelsText(name, container_name, name + ".str", labels_text, elements, title, error);
}

// Types without a word of their own come out with their number, so 7 would read "type 7" if no
// case had that value.
std::string DescTypeName(LONG dtype) {
  switch (dtype) {
    case DTYPE_GROUP: return "group";
    case DTYPE_LONG: return "long";
    case DTYPE_REAL: return "real";
    case DTYPE_BOOL: return "bool";
    case DTYPE_VECTOR: return "vector";
    case DTYPE_BUTTON: return "button";
    case DTYPE_STATICTEXT: return "text";
    case CUSTOMDATATYPE_GRADIENT: return "gradient";
    case CUSTOMDATATYPE_SPLINE: return "spline";
    case CUSTOMDATATYPE_INEXCLUDE_LIST: return "in/exclude";
    default: return "type " + std::to_string(dtype);
  }
}

}  // namespace host

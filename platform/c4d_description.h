// Parameter descriptions: what the host shows for a node's parameters, loaded
// from the description resource that the node's plug-in registered, and the
// ids that address the elements of a description.
#pragma once

#include <string>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_string.h"
#include "c4d_types.h"
#include "platform_export.h"

class AtomArray;

// Data types of description elements. Custom data elements carry the id of
// their custom data type (for example a gradient's 1000481) instead.
constexpr LONG DTYPE_NONE = 0;
constexpr LONG DTYPE_GROUP = 1;
constexpr LONG DTYPE_LONG = 2;
constexpr LONG DTYPE_REAL = 3;
constexpr LONG DTYPE_BOOL = 4;
constexpr LONG DTYPE_VECTOR = 5;
constexpr LONG DTYPE_BUTTON = 6;
constexpr LONG DTYPE_STATICTEXT = 7;

// Entries of an element's settings container.
constexpr LONG DESC_NAME = 1;         // String: the label the user reads
constexpr LONG DESC_PARENTGROUP = 2;  // Long: id of the enclosing group, 0 at the top
constexpr LONG DESC_MIN = 3;          // Real: least value offered
constexpr LONG DESC_MAX = 4;          // Real: greatest value offered
constexpr LONG DESC_STEP = 5;         // Real: step of the arrows
constexpr LONG DESC_UNIT = 6;         // String: unit the value is shown in (METER, PERCENT, ...)
constexpr LONG DESC_HIDE = 15;        // Bool: the element is not shown

// One level of a description id: the element's id, its data type and the
// plug-in that created it (0 when any will do).
struct DescLevel {
  LONG id = 0;
  LONG dtype = 0;
  LONG creator = 0;

  constexpr DescLevel() = default;
  constexpr DescLevel(LONG id_, LONG dtype_ = 0, LONG creator_ = 0)
      : id(id_), dtype(dtype_), creator(creator_) {}  // NOLINT
};

// The id of a description element: up to kMaxDepth levels, level 0 naming
// the parameter itself (deeper levels name parts of a value).
class PLATFORM_API DescID {
 public:
  static constexpr LONG kMaxDepth = 4;

  DescID() = default;
  DescID(const DescLevel& level);  // NOLINT: an element id is made from its level
  DescID(const DescLevel& level0, const DescLevel& level1);

  LONG GetDepth() const { return depth_; }
  // Level `pos`; an all-zero level for a position beyond the depth.
  const DescLevel& operator[](LONG pos) const;
  // Equal when the depths and the ids of every level agree; a data type or
  // creator of 0 on either side matches any.
  bool operator==(const DescID& o) const;
  bool operator!=(const DescID& o) const { return !(*this == o); }

 private:
  DescLevel levels_[kMaxDepth];
  LONG depth_ = 0;
};

// The data record of a description-command message (MSG_DESCRIPTION_COMMAND):
// the element the user pressed.
struct DescriptionCommand {
  DescID id;
};

// A label of one choice of a cycle element.
struct DescChoice {
  LONG value = 0;
  std::string symbol;
  String label;
};

// One element of a loaded description, in layout order.
struct DescElement {
  DescID id;                        // level 0: the element's id and data type
  std::string symbol;               // its name in the symbols header
  BaseContainer settings;           // DESC_* entries
  std::vector<DescChoice> choices;  // the choices of a cycle, in order
};

// A node's parameter description. LoadDescription reads the resource that the
// node type's plug-in registered: `res/description/NAME.res` (the layout),
// `NAME.h` beside it (the ids) and `res/strings_us/description/NAME.str` (the
// labels). A failed load leaves the description empty and says why in
// GetLoadError.
class PLATFORM_API Description {
 public:
  Description();
  ~Description();
  Description(const Description&) = delete;
  Description& operator=(const Description&) = delete;

  // Replaces the elements by the description registered for node `type`.
  Bool LoadDescription(LONG type);
  // The settings container of element `id`, or null when the description has
  // no such element. `ar` (the nodes sharing the description) may be null.
  BaseContainer* GetParameterI(const DescID& id, AtomArray* ar);

  // What the host shows: the elements in layout order.
  LONG GetElementCount() const { return LONG(elements_.size()); }
  const DescElement& GetElement(LONG i) const { return elements_[size_t(i)]; }
  // The description's own label (the title of its page).
  const String& GetTitle() const { return title_; }
  // Why the last load failed (empty after a successful one).
  const std::string& GetLoadError() const { return error_; }

 private:
  std::vector<DescElement> elements_;
  String title_;
  std::string error_;
};

namespace host {
// Makes every LoadDescription fail (tests).
PLATFORM_API void FailDescriptionLoad(bool fail);
// What LoadDescription makes of the three files of description `name`,
// given as texts (errors name them NAME.h, NAME.res and NAME.str).
PLATFORM_API bool ReadDescriptionText(const std::string& name, const std::string& symbols_text,
                                      const std::string& layout_text, const std::string& labels_text,
                                      std::vector<DescElement>* elements, String* title, std::string* error);
// The name shown for a description data type ("real", "gradient", ...).
PLATFORM_API std::string DescTypeName(LONG dtype);
}  // namespace host

// The host's parameter descriptions: what the host shows for a node's
// parameters, loaded from the description resource that the node's plug-in
// registered.
#pragma once

#include <string>
#include <vector>

#include "c4d_description.h"
#include "host_basecontainer.h"

namespace host {

class AtomArray;

using ::DescID;
using ::DescLevel;
using ::DescriptionCommand;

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
class Description {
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

  static Description* Of(C4D_Description* h) { return reinterpret_cast<Description*>(h); }

 private:
  std::vector<DescElement> elements_;
  String title_;
  std::string error_;
};

// The description as the interface's, for a node's description hook.
inline ::Description* Interface(Description* d) { return reinterpret_cast<::Description*>(d); }

// Makes every LoadDescription fail (tests).
void FailDescriptionLoad(bool fail);
// What LoadDescription makes of the three files of description `name`,
// given as texts (errors name them NAME.h, NAME.res and NAME.str).
bool ReadDescriptionText(const std::string& name, const std::string& symbols_text, const std::string& layout_text,
                         const std::string& labels_text, std::vector<DescElement>* elements, String* title,
                         std::string* error);
// The name shown for a description data type ("real", "gradient", ...).
std::string DescTypeName(LONG dtype);

}  // namespace host

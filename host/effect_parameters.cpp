/*
 * Turns the assignments of a scene's effect section into values in the effect node's container.
 * For each one, ParameterId finds the id, Apply chooses a reader by the kind of value already
 * stored there, and RangeWarning compares the stored result with the description. Gradients,
 * profiles and object lists are built through tables that pair a JSON key with a handler, which
 * fills the object under construction. Problems travel as SceneError with the JSON path and become
 * the error text in ApplyEffectParameters. ParametersOf supplies the names, ranges and choices
 * this relies on.
 */
#include "effect_parameters.h"

#include <map>

#include "parameter_id.h"
#include "terminal_text.h"

namespace lumihost {

namespace {

// Frees a host-allocated custom value on every way out.
template <typename T>
struct Freed {
  // Owned by this struct. A copy would free the same value a second time, so keep it as a local
  // that is never copied.
  T* value;
  ~Freed() { T::Free(value); }
};

// ---- gradient

void ReadKnotPosition(const Json& v, const JsonPath& p, GradientKnot& k) { k.pos = ReadNumber(v, p); }
void ReadKnotColor(const Json& v, const JsonPath& p, GradientKnot& k) { k.col = ReadVector(v, p); }
void ReadKnotBrightness(const Json& v, const JsonPath& p, GradientKnot& k) { k.brightness = ReadNumber(v, p); }
void ReadKnotBias(const Json& v, const JsonPath& p, GradientKnot& k) { k.bias = ReadNumber(v, p); }
// A key that is left out calls no handler, so that field keeps the value a new GradientKnot has.
constexpr KeyHandler<GradientKnot> kKnotKeys[] = {{"position", ReadKnotPosition},
                                                  {"color", ReadKnotColor},
                                                  {"brightness", ReadKnotBrightness},
                                                  {"bias", ReadKnotBias}};

// Knots are numbered in file order. A negative answer from InsertKnot is taken as a failed
// allocation. The parameter is a reference to a pointer because handlers receive their context by
// reference, and here the context is the pointer.
void ReadGradientKnots(const Json& v, const JsonPath& p, Gradient*& g) {
  ExpectArray(v, p);
  for (size_t i = 0; i < v.size(); ++i) {
    GradientKnot knot;
    knot.index = LONG(i);
    ReadKeys(v[i], p[i], kKnotKeys, knot);
    if (g->InsertKnot(knot) < 0) throw SceneError(p[i], "out of memory");
  }
}
constexpr KeyHandler<Gradient*> kGradientKeys[] = {{"knots", ReadGradientKnots}};

GeData ReadGradient(const Json& v, const JsonPath& p) {
  Freed<Gradient> g{Gradient::Alloc()};
  if (!g.value) throw SceneError(p, "out of memory");
  ReadKeys(v, p, kGradientKeys, g.value);
  // The returned GeData is constructed before the guard's destructor frees the gradient.
  return GeData(CUSTOMDATATYPE_GRADIENT, *g.value);
}

// ---- thickness profile

void ReadProfileKnots(const Json& v, const JsonPath& p, SplineData*& s) {
  ExpectArray(v, p);
  // The spline gets its number of knots before any position is written, as the loop then addresses
  // them by index. [[0, 1], [1, 0]] makes two knots at (0, 1, 0) and (1, 0, 0).
  if (!s->MakeLinearSpline(LONG(v.size()))) throw SceneError(p, "out of memory");
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_array() || v[i].size() != 2) throw SceneError(p[i], "expected a knot [x, y], got " + Describe(v[i]));
    s->GetKnot(LONG(i))->pos = LVector(ReadNumber(v[i][0], p[i][0]), ReadNumber(v[i][1], p[i][1]), 0.0);
  }
}
void ReadProfileRound(const Json& v, const JsonPath& p, SplineData*& s) { s->SetRound(ReadNumber(v, p)); }
constexpr KeyHandler<SplineData*> kProfileKeys[] = {{"knots", ReadProfileKnots}, {"round", ReadProfileRound}};

GeData ReadProfile(const Json& v, const JsonPath& p) {
  Freed<SplineData> s{SplineData::Alloc()};
  if (!s.value) throw SceneError(p, "out of memory");
  ReadKeys(v, p, kProfileKeys, s.value);
  return GeData(CUSTOMDATATYPE_SPLINE, *s.value);
}

// ---- object list

struct EntryContext {
  ReferenceIndex& index;
  BaseList2D* element = nullptr;
  LONG flags = 1;
};
void ReadEntryRef(const Json& v, const JsonPath& p, EntryContext& c) {
  c.element = c.index.Resolve(ReadString(v, p), p);
}
void ReadEntryFlags(const Json& v, const JsonPath& p, EntryContext& c) { c.flags = ReadInteger(v, p); }
constexpr KeyHandler<EntryContext> kEntryKeys[] = {{"ref", ReadEntryRef}, {"flags", ReadEntryFlags}};

GeData ReadObjectList(const Json& v, const JsonPath& p, const BaseDocument* doc) {
  ExpectArray(v, p);
  Freed<InExcludeData> list{InExcludeData::Alloc()};
  if (!list.value) throw SceneError(p, "out of memory");
  // Built once per list and reused for each of its entries. An empty array is valid and gives a
  // list without entries.
  ReferenceIndex index(doc);
  for (size_t i = 0; i < v.size(); ++i) {
    EntryContext c{index};
    ReadKeys(v[i], p[i], kEntryKeys, c);
    if (!c.element) throw SceneError(p[i], "missing key 'ref'");
    if (!list.value->InsertObject(c.element, c.flags)) throw SceneError(p[i], "out of memory");
  }
  return GeData(CUSTOMDATATYPE_INEXCLUDE_LIST, *list.value);
}

// ---- ranges

std::string RangeText(const DescribedParameter& d) {
  std::string range;
  if (d.min) range += "min " + NumberText(*d.min);
  if (d.max) range += (range.empty() ? "" : ", ") + std::string("max ") + NumberText(*d.max);
  return range;
}

// Both bounds are inclusive, and a missing bound accepts everything on its side.
bool InRange(const DescribedParameter& d, Real v) { return (!d.min || v >= *d.min) && (!d.max || v <= *d.max); }

// The warning for a value the description does not offer, or an empty
// string.
std::string RangeWarning(const DescribedParameter& d, const BaseContainer& bc, LONG id, LONG kind) {
  // Choices take precedence over a range. With the choices 0 Off and 1 On, a stored 2 is reported
  // as none of its choices (0 Off, 1 On), and min and max are not looked at.
  if (kind == DA_LONG && !d.choices.empty()) {
    const LONG v = bc.GetLong(id);
    std::string choices;
    for (const auto& c : d.choices) {
      if (c.first == v) return "";
      choices += (choices.empty() ? "" : ", ") + std::to_string(c.first) + " " + c.second;
    }
    return d.symbol + " " + std::to_string(v) + " is none of its choices (" + choices + ")";
  }
  if (!d.min && !d.max) return "";
  switch (kind) {
    case DA_REAL: {
      const Real v = bc.GetReal(id);
      return InRange(d, v) ? "" : d.symbol + " " + NumberText(v) + " is outside its range (" + RangeText(d) + ")";
    }
    case DA_LONG: {
      const LONG v = bc.GetLong(id);
      return InRange(d, v) ? "" : d.symbol + " " + std::to_string(v) + " is outside its range (" + RangeText(d) + ")";
    }
    case DA_VECTOR: {
      const LVector v = bc.GetVector(id);
      if (InRange(d, v.x) && InRange(d, v.y) && InRange(d, v.z)) return "";
      return d.symbol + " (" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) +
             ") is outside its range (" + RangeText(d) + " for each component)";
    }
    default: return "";
  }
}

// ---- assignments

const DescribedParameter* Described(const DescribedParameters& described, LONG id) {
  for (const DescribedParameter& d : described)
    if (d.id == id) return &d;
  return nullptr;
}

// ParseParameterId has three outcomes: an id, a problem with the text, or neither, in which case
// the name is looked up among the description's symbols. A numeric id is not checked here; Apply
// refuses it if the container has no such entry.
LONG ParameterId(const EffectAssignment& a, const DescribedParameters& described) {
  LONG id = 0;
  std::string problem;
  if (ParseParameterId(a.name, &id, &problem)) return id;
  if (!problem.empty()) throw SceneError(a.path, problem);
  for (const DescribedParameter& d : described)
    if (d.symbol == a.name) return d.id;
  throw SceneError(a.path, "unknown parameter name " + Quoted(a.name));
}

// The entry already in the container sets the expected type, so Init must have run before. `entry`
// points into the container, and each branch that writes returns at once, so it is not read after
// a change.
void Apply(const EffectAssignment& a, LONG id, const BaseDocument* doc, BaseContainer* bc) {
  const GeData* entry = bc->GetDataPointer(id);
  if (!entry) throw SceneError(a.path, "unknown parameter (the effect has no parameter " + std::to_string(id) + ")");
  const Json& v = a.value;
  switch (entry->GetKind()) {
    case DA_REAL: bc->SetReal(id, ReadNumber(v, a.path)); return;
    case DA_LONG:
      if (v.is_boolean()) {
        bc->SetBool(id, v.get<bool>());
      } else if (v.is_number_integer()) {
        bc->SetLong(id, ReadInteger(v, a.path));
      } else {
        throw SceneError(a.path, "expected an integer or a boolean, got " + Describe(v));
      }
      return;
    case DA_VECTOR: bc->SetVector(id, ReadVector(v, a.path)); return;
    case DA_STRING: bc->SetString(id, String(ReadString(v, a.path))); return;
    // The kind says only that this is custom data; the second switch picks the reader by its exact
    // type.
    case DA_CUSTOMDATATYPE: break;
    default: throw SceneError(a.path, "parameter " + std::to_string(id) + " cannot be set from a scene file");
  }
  switch (entry->GetCustomType()) {
    case CUSTOMDATATYPE_GRADIENT: bc->SetData(id, ReadGradient(v, a.path)); return;
    case CUSTOMDATATYPE_SPLINE: bc->SetData(id, ReadProfile(v, a.path)); return;
    case CUSTOMDATATYPE_INEXCLUDE_LIST: bc->SetData(id, ReadObjectList(v, a.path, doc)); return;
    default:
      throw SceneError(a.path, "parameter " + std::to_string(id) + " holds data of type " +
                                   std::to_string(entry->GetCustomType()) + ", which a scene file cannot set");
  }
}

}  // namespace

DescribedParameters ParametersOf(const Description& description) {
  DescribedParameters out;
  for (LONG i = 0; i < description.GetElementCount(); ++i) {
    const DescElement& e = description.GetElement(i);
    DescribedParameter d;
    d.id = e.id[0].id;
    d.symbol = e.symbol;
    // Presence is asked separately because a bound of 0 is a real bound and must not be confused
    // with having none.
    if (e.settings.GetDataPointer(DESC_MIN)) d.min = e.settings.GetReal(DESC_MIN);
    if (e.settings.GetDataPointer(DESC_MAX)) d.max = e.settings.GetReal(DESC_MAX);
    for (const DescChoice& c : e.choices) d.choices.emplace_back(c.value, c.label.str());
    out.push_back(std::move(d));
  }
  return out;
}

// Assignments are applied in file order, and the first problem ends the loop. `warnings` may be
// null, which drops the warnings, but `error` must point to a string.
bool ApplyEffectParameters(const Scene& scene, const DescribedParameters& described, BaseContainer* bc,
                           std::vector<std::string>* warnings, std::string* error) {
  try {
    // Keyed by id rather than by the name written in the file, so a parameter given once by number
    // and once by symbol is still caught. The pointers lead into scene.effect, which does not
    // change during the loop.
    std::map<LONG, const EffectAssignment*> given;
    for (const EffectAssignment& a : scene.effect) {
      const LONG id = ParameterId(a, described);
      // emplace leaves an existing entry alone, so on a repeat it yields the earlier assignment,
      // whose path goes into the message. This comes before Apply, so the second value is never
      // written.
      auto first = given.emplace(id, &a);
      if (!first.second)
        throw SceneError(a.path, "parameter " + std::to_string(id) + " is given a second time (first as " +
                                     ShownPath(first.first->second->path.str()) + ")");
      Apply(a, id, scene.document.get(), bc);
      const DescribedParameter* d = Described(described, id);
      const GeData* entry = bc->GetDataPointer(id);
      // The check runs on the value after it was stored, so it sees what the container really
      // holds. A parameter that the description does not list gets no warning.
      const std::string warning = d && entry ? RangeWarning(*d, *bc, id, entry->GetKind()) : "";
      if (!warning.empty() && warnings)
        warnings->push_back(scene.file + ": " + ShownPath(a.path.str()) + ": warning: " + warning +
                            "; the value is used as given");
    }
  } catch (const SceneError& e) {
    *error = scene.file + ": " + ShownPath(e.path()) + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace lumihost

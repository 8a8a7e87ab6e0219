/*
 * Turns the assignments of a scene's effect section into typed entries of a parameter container.
 * ApplyEffectParameters takes them in order; for each one, Apply finds the id, looks at the entry
 * the container already holds there and reads the JSON value as that kind. Gradients, profiles and
 * object lists are first built in temporary host objects. Problems travel as SceneError with a
 * JSON path and become an error string in ApplyEffectParameters.
 */
#include "effect_parameters.h"

#include "host_registry.h"

namespace lumihost {

namespace {

// Frees a host-allocated custom value on every way out.
template <typename T>
struct Freed {
  T* value;
  ~Freed() { T::Free(value); }
};

// ---- gradient

void ReadKnotPosition(const Json& v, const JsonPath& p, GradientKnot& k) { k.pos = ReadNumber(v, p); }
void ReadKnotColor(const Json& v, const JsonPath& p, GradientKnot& k) { k.col = ReadVector(v, p); }
void ReadKnotBrightness(const Json& v, const JsonPath& p, GradientKnot& k) { k.brightness = ReadNumber(v, p); }
void ReadKnotBias(const Json& v, const JsonPath& p, GradientKnot& k) { k.bias = ReadNumber(v, p); }
// Ties each JSON key of a knot to the function that stores its value; ReadKeys gets this table
// together with the knot to fill.
constexpr KeyHandler<GradientKnot> kKnotKeys[] = {
    {"position", ReadKnotPosition}, {"color", ReadKnotColor}, {"brightness", ReadKnotBrightness}, {"bias", ReadKnotBias}};

// The handler's context is the pointer itself, hence Gradient*&, so that KeyHandler can serve
// plain structs and host-allocated objects alike.
void ReadGradientKnots(const Json& v, const JsonPath& p, Gradient*& g) {
  ExpectArray(v, p);
  for (size_t i = 0; i < v.size(); ++i) {
    GradientKnot knot;
    // The index is the place in the JSON array, so it follows file order and not the knots'
    // positions.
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
  // The GeData is built from the object while g still owns it; g frees the object afterwards, as
  // it also does when a key handler throws.
  return GeData(CUSTOMDATATYPE_GRADIENT, *g.value);
}

// ---- thickness profile

void ReadProfileKnots(const Json& v, const JsonPath& p, SplineData*& s) {
  ExpectArray(v, p);
  // The spline gets its full knot count first, because the loop fills existing knots through
  // GetKnot instead of adding them.
  if (!s->MakeLinearSpline(LONG(v.size()))) throw SceneError(p, "out of memory");
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_array() || v[i].size() != 2) throw SceneError(p[i], "expected a knot [x, y], got " + Describe(v[i]));
    // Profiles are flat, so z is 0: [0.5, 1] becomes (0.5, 1, 0).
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
  const BaseDocument* doc;
  BaseList2D* element = nullptr;
  LONG flags = 1;
};
void ReadEntryRef(const Json& v, const JsonPath& p, EntryContext& c) {
  c.element = ResolveReference(c.doc, ReadString(v, p), p);
}
void ReadEntryFlags(const Json& v, const JsonPath& p, EntryContext& c) { c.flags = ReadInteger(v, p); }
constexpr KeyHandler<EntryContext> kEntryKeys[] = {{"ref", ReadEntryRef}, {"flags", ReadEntryFlags}};

GeData ReadObjectList(const Json& v, const JsonPath& p, const BaseDocument* doc) {
  ExpectArray(v, p);
  Freed<InExcludeData> list{InExcludeData::Alloc()};
  if (!list.value) throw SceneError(p, "out of memory");
  for (size_t i = 0; i < v.size(); ++i) {
    // A fresh context for each entry keeps the reference and flags of the previous one from
    // carrying over.
    EntryContext c{doc};
    ReadKeys(v[i], p[i], kEntryKeys, c);
    if (!c.element) throw SceneError(p[i], "missing key 'ref'");
    if (!list.value->InsertObject(c.element, c.flags)) throw SceneError(p[i], "out of memory");
  }
  return GeData(CUSTOMDATATYPE_INEXCLUDE_LIST, *list.value);
}

// ---- assignments

LONG ParameterId(const EffectAssignment& a, const EffectSymbols& symbols) {
  size_t used = 0;
  try {
    const long id = std::stol(a.name, &used, 10);
    // stol stops at the first character that is not a digit, so "12ab" gives 12 with used == 2.
    // Comparing with the full length sends such text on to the name lookup. Text without a leading
    // number makes stol throw, which the empty handler also turns into a name lookup.
    if (used == a.name.size()) return LONG(id);
  } catch (...) {
  }
  auto it = symbols.ids.find(a.name);
  if (it != symbols.ids.end()) return it->second;
  // A failure to read the symbols is reported only once a name could not be found, so scenes with
  // numeric ids work without them.
  if (!symbols.error.empty())
    throw SceneError(a.path, "parameter names cannot be resolved (" + symbols.error + "); use the numeric id");
  throw SceneError(a.path, "unknown parameter name '" + a.name + "'");
}

void Apply(const EffectAssignment& a, const EffectSymbols& symbols, const BaseDocument* doc, BaseContainer* bc) {
  const LONG id = ParameterId(a, symbols);
  // The existing entry supplies the type, so this function replaces values but does not add new
  // ids.
  const GeData* entry = bc->GetDataPointer(id);
  if (!entry) throw SceneError(a.path, "unknown parameter (the effect has no parameter " + std::to_string(id) + ")");
  const Json& v = a.value;
  switch (entry->GetKind()) {
    case DA_REAL: bc->SetReal(id, ReadNumber(v, a.path)); return;
    case DA_LONG:
      // Booleans and integers share this kind and are told apart by the JSON value. A number
      // written as 1.0 is a float to the JSON library and is refused.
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
    // Custom data leaves this switch to be sorted by its custom type in the next one.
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

EffectSymbols ReadEffectSymbols(const std::string& plugin_folder) {
  EffectSymbols symbols;
  // Clearing the ids drops a partly read table, while the error text stays for ParameterId to
  // quote.
  if (!host::ReadSymbols(plugin_folder + "/res/description/vpsplines.h", &symbols.ids, &symbols.error))
    symbols.ids.clear();
  return symbols;
}

bool ApplyEffectParameters(const Scene& scene, const EffectSymbols& symbols, BaseContainer* bc, std::string* error) {
  try {
    // Assignments run in scene order, so a later one to the same id replaces the earlier one. The
    // first failure ends the loop.
    for (const EffectAssignment& a : scene.effect) Apply(a, symbols, scene.document.get(), bc);
  } catch (const SceneError& e) {
    *error = scene.file + ": " + e.path() + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace lumihost

/*
 * Builds a document of objects, tags and particles, together with its render settings, from JSON
 * text, and translates between elements and textual references such as Rig/Arm#Sel. ReadSceneText
 * allocates the document and walks the sections through tables of key handlers; ReadObject reads
 * one object through such a table and calls itself again for children and caches. The readers
 * share one ReadState, which gathers links and used particle ids; links are resolved only after
 * the whole tree stands, so a link may name an object written further down. Readers report
 * problems by throwing SceneError, which ReadSceneText and FindElement turn into an error text and
 * a failure result. The order of the handler tables matters, because later keys rely on what
 * earlier ones stored.
 */
#include "scene_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "file_checks.h"
#include "parameter_id.h"
#include "terminal_text.h"

namespace lumihost {

namespace {

constexpr Real kPi = 3.141592653589793;
// Plain seconds are turned into a fraction over this denominator, so 1.5 seconds is passed on as
// 1500000 / 1000000.
constexpr Real kTimeDenominator = 1000000.0;

// Pairs a name used in scene files with its type number. The tables serve both directions:
// ReadType looks up by name, ObjectTypeName and TagTypeName by number.
struct Alias {
  const char* name;
  LONG type;
};
constexpr Alias kObjectTypes[] = {
    {"null", OBJECT_NULL},         {"polygon", OBJECT_POLYGON},
    {"spline", OBJECT_SPLINE},     {"line", OBJECT_LINE},
    {"point", OBJECT_POINT},       {"sphere", OBJECT_SPHERE},
    {"instance", OBJECT_INSTANCE}, {"particle_group", OBJECT_PARTICLE_GROUP},
};
constexpr Alias kTagTypes[] = {
    {"point_selection", TAG_POINT_SELECTION},
    {"polygon_selection", TAG_POLYGON_SELECTION},
    {"compositing", TAG_COMPOSITING},
};

// Accepts either a name from `aliases` or any integer. A number is passed on without a look at the
// table, so a caller that supports only certain types has to check the result itself, as
// ReadSplineType does. The names gathered while searching are used only for the message when
// nothing matches.
template <size_t N>
LONG ReadType(const Json& value, const JsonPath& path, const Alias (&aliases)[N]) {
  if (value.is_number_integer()) return ReadInteger(value, path);
  if (!value.is_string()) throw SceneError(path, "expected a type name or number, got " + Describe(value));
  std::string names;
  for (const Alias& a : aliases) {
    if (value.get<std::string>() == a.name) return a.type;
    names += std::string(names.empty() ? "" : ", ") + a.name;
  }
  throw SceneError(path, "unknown type " + Quoted(value.get<std::string>()) + " (expected " + names + " or a number)");
}

// A link written as {"link": "Path"}, resolved once the whole tree exists.
struct PendingLink {
  // Borrowed from the tree being built. If reading throws, the links are dropped unresolved, so a
  // pointer to an element freed on the way out is not followed.
  BaseList2D* element;
  LONG id;
  std::string ref;
  // Where the link was written, so that an error found after reading can still point to it.
  JsonPath path;
};

// One instance lives for a whole read and is handed down by reference, so nested objects and tags
// add to the same links and particle ids.
struct ReadState {
  BaseDocument* doc;
  std::vector<PendingLink> links;
  int depth = 0;  // of the object being read, in children and caches
  // Where each particle id was given: the master system keeps one state
  // per id, so a second use would silently change the first particle.
  std::map<Int32, std::string> particle_ids;
};

// Objects nest by recursion; a limit keeps a hostile file from using up the
// stack. The JSON reader's own limit (kMaxJsonDepth) leaves room for it.
constexpr int kMaxDepth = 1000;
// A child costs two JSON levels, its own object and the array around it, so 1000 nested objects
// need 2 * 1000 + 8 = 2008 levels here. With a lower reader limit such a file would fail in the
// JSON reader instead of getting ReadObject's message about nesting.
static_assert(2 * kMaxDepth + 8 < kMaxJsonDepth, "a file nesting objects to the limit must reach the object reader");

// Lets a unique_ptr hold an object under construction, so that a SceneError thrown halfway frees
// it through BaseObject::Free rather than delete.
struct ObjectFreer {
  void operator()(BaseObject* op) const { BaseObject::Free(op); }
};
using ObjectPtr = std::unique_ptr<BaseObject, ObjectFreer>;

// ---- parameters of objects and tags

LONG ReadParameterId(const std::string& key, const JsonPath& path) {
  LONG id = 0;
  std::string problem;
  // An empty `problem` after a failed parse means that the key is not a number at all; otherwise
  // the parser's own text says more and is used instead.
  if (!ParseParameterId(key, &id, &problem))
    throw SceneError(path, problem.empty() ? "parameter ids are numbers, got " + Quoted(key) : problem);
  return id;
}

// Integers become Long entries, numbers with a fraction Real entries.
void ReadParameter(const Json& value, const JsonPath& path, BaseList2D* element, LONG id, ReadState& state) {
  BaseContainer* bc = element->GetDataInstance();
  // The order of these tests matters: is_number is true of integers as well, so without the
  // integer test first a value of 3 would become a Real entry instead of a Long one.
  if (value.is_boolean()) {
    bc->SetBool(id, value.get<bool>());
  } else if (value.is_number_integer()) {
    bc->SetLong(id, ReadInteger(value, path));
  } else if (value.is_number()) {
    bc->SetReal(id, value.get<Real>());
  } else if (value.is_array()) {
    bc->SetVector(id, ReadVector(value, path));
  } else if (value.is_object() && value.size() == 1 && value.contains("link")) {
    // The object must hold "link" and nothing else; an extra key makes it fall through to the
    // error. The container entry is not set here, because the target may not have been read yet.
    state.links.push_back({element, id, ReadString(value["link"], path / "link"), path / "link"});
  } else {
    throw SceneError(path, "expected a number, boolean, vector or {\"link\": \"Path\"}, got " + Describe(value));
  }
}

void ReadParameters(const Json& value, const JsonPath& path, BaseList2D* element, ReadState& state) {
  ExpectObject(value, path);
  for (auto it = value.begin(); it != value.end(); ++it)
    ReadParameter(*it, path / it.key(), element, ReadParameterId(it.key(), path / it.key()), state);
}

// ---- objects

struct ObjectContext {
  // A new context is made for each object in ReadObject, so placement values do not leak from a
  // parent to its children.
  ObjectContext(BaseObject* op_, ReadState& state_) : op(op_), state(state_) {}
  // Borrowed; the ObjectPtr in ReadObject owns it while the keys are read.
  BaseObject* op;
  ReadState& state;
  // Tells ReadObject to compose a matrix at the end, and lets ReadMatrix refuse a file that gives
  // the placement in both forms.
  bool placed = false;  // position, rotation or scale given
  // Scale starts at one, so a file that gives just a position keeps the axes at unit length
  // instead of collapsing them.
  LVector position, rotation, scale{1.0, 1.0, 1.0};
};

// Declared ahead because ReadChildren and the cache readers call it, while it reaches them through
// kObjectKeys. The result is not null, as failures throw, and belongs to no tree yet: the caller
// has to link it in.
BaseObject* ReadObject(const Json& value, const JsonPath& path, ReadState& state);

// Compares the exact type, so objects of a derived type do not pass. ReadPoints uses IsInstanceOf
// instead, because it has to accept several kinds of point object.
void RequireType(const ObjectContext& c, const JsonPath& path, std::initializer_list<LONG> types, const char* what) {
  for (LONG t : types)
    if (c.op->GetType() == t) return;
  throw SceneError(path, std::string("applies to ") + what + " only, not to type " + std::to_string(c.op->GetType()));
}

// Reads the count from the point tag as it is now, so it is meaningful to the index checks only
// once "points" has been read.
LONG PointCount(const BaseObject* op) { return op->GetTagDataCount(TAG_POINT); }

// `unit` is "point" or "polygon".
void CheckIndex(LONG index, LONG count, const std::string& unit, const JsonPath& path) {
  // With a count of 8 the indices 0 to 7 pass, while -1 and 8 are refused. With a count of 0 every
  // index is refused.
  if (index < 0 || index >= count)
    throw SceneError(path, unit + " index " + std::to_string(index) + " out of range (the object has " +
                               std::to_string(count) + " " + unit + (count == 1 ? ")" : "s)"));
}

void ReadName(const Json& v, const JsonPath& p, ObjectContext& c) { c.op->SetName(String(ReadString(v, p))); }
void ReadTypeKey(const Json&, const JsonPath&, ObjectContext&) {}  // read before the object exists
void ReadEnabled(const Json& v, const JsonPath& p, ObjectContext& c) { c.op->SetDeformMode(ReadBool(v, p)); }

void ReadControl(const Json& v, const JsonPath& p, ObjectContext& c) {
  if (ReadBool(v, p)) {
    c.op->SetBit(BIT_CONTROLOBJECT);
  } else {
    c.op->DelBit(BIT_CONTROLOBJECT);
  }
}

void ReadColorMode(const Json& v, const JsonPath& p, ObjectColorProperties& co) { co.mode = ReadInteger(v, p); }
void ReadColorValue(const Json& v, const JsonPath& p, ObjectColorProperties& co) { co.color = ReadVector(v, p); }
constexpr KeyHandler<ObjectColorProperties> kColorKeys[] = {{"mode", ReadColorMode}, {"value", ReadColorValue}};

// Starts from the object's present properties, so a file that gives only "mode" or only "value"
// leaves the other one as it was.
void ReadColor(const Json& v, const JsonPath& p, ObjectContext& c) {
  ObjectColorProperties co;
  c.op->GetColorProperties(&co);
  ReadKeys(v, p, kColorKeys, co);
  c.op->SetColorProperties(co);
}

// Position, rotation and scale are just stored here; the matrix needs all three together, so
// ReadObject builds it after the last key.
void ReadPosition(const Json& v, const JsonPath& p, ObjectContext& c) {
  c.position = ReadVector(v, p);
  c.placed = true;
}
void ReadRotation(const Json& v, const JsonPath& p, ObjectContext& c) {
  c.rotation = ReadVector(v, p);
  c.placed = true;
}
void ReadScale(const Json& v, const JsonPath& p, ObjectContext& c) {
  c.scale = ReadVector(v, p);
  c.placed = true;
}

void ReadMatrixOffset(const Json& v, const JsonPath& p, LMatrix& m) { m.off = ReadVector(v, p); }
void ReadMatrixV1(const Json& v, const JsonPath& p, LMatrix& m) { m.v1 = ReadVector(v, p); }
void ReadMatrixV2(const Json& v, const JsonPath& p, LMatrix& m) { m.v2 = ReadVector(v, p); }
void ReadMatrixV3(const Json& v, const JsonPath& p, LMatrix& m) { m.v3 = ReadVector(v, p); }
constexpr KeyHandler<LMatrix> kMatrixKeys[] = {
    {"offset", ReadMatrixOffset}, {"v1", ReadMatrixV1}, {"v2", ReadMatrixV2}, {"v3", ReadMatrixV3}};

// Works only because kObjectKeys lists "position", "rotation" and "scale" before "matrix":
// `placed` is already set if one of them was given. Vectors missing from the file keep the values
// of a default LMatrix.
void ReadMatrix(const Json& v, const JsonPath& p, ObjectContext& c) {
  if (c.placed) throw SceneError(p, "'matrix' cannot be combined with 'position', 'rotation' or 'scale'");
  LMatrix m;
  ReadKeys(v, p, kMatrixKeys, m);
  c.op->SetMl(m);
}

// Read before the named keys such as "radius" or "closed", so where both set the same parameter
// the named key has the last word.
void ReadParams(const Json& v, const JsonPath& p, ObjectContext& c) { ReadParameters(v, p, c.op, c.state); }

void ReadRadius(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_SPHERE}, "spheres");
  c.op->GetDataInstance()->SetReal(SPHERE_RADIUS, ReadNumber(v, p));
}
void ReadRenderPerfect(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_SPHERE}, "spheres");
  c.op->GetDataInstance()->SetBool(SPHERE_RENDER_PERFECT, ReadBool(v, p));
}
// Stored as a pending link like those in "params", but the value here is the bare reference string
// without the surrounding object.
void ReadLink(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_INSTANCE}, "instances");
  c.state.links.push_back({c.op, INSTANCE_LINK, ReadString(v, p), p});
}
void ReadRenderInstance(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_INSTANCE}, "instances");
  c.op->GetDataInstance()->SetBool(INSTANCE_RENDER_INSTANCE, ReadBool(v, p));
}

// A variable tag of `type` with one record per element of `v`.
template <typename Record>
Record* MakeRecords(ObjectContext& c, LONG type, const Json& v, const JsonPath& p) {
  // The array test has to come first, since the size of the value becomes the number of records in
  // the tag.
  ExpectArray(v, p);
  VariableTag* tag = c.op->ReplaceVariableTag(type, LONG(v.size()));
  if (!tag) throw SceneError(p, "out of memory");
  // The cast is unchecked, so Record must be the type the tag stores: callers pair LVector with
  // TAG_POINT, CPolygon with TAG_POLYGON and Segment with TAG_SEGMENT. The result points into the
  // tag's own memory, and writing to it fills the object directly.
  return static_cast<Record*>(tag->GetDataAddressW());
}

void ReadPoints(const Json& v, const JsonPath& p, ObjectContext& c) {
  if (!c.op->IsInstanceOf(OBJECT_POINT))
    throw SceneError(
        p, "applies to point, polygon, spline and line objects only, not to type " + std::to_string(c.op->GetType()));
  auto* points = MakeRecords<LVector>(c, TAG_POINT, v, p);
  for (size_t i = 0; i < v.size(); ++i) points[i] = ReadVector(v[i], p[i]);
}

void ReadPolygons(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_POLYGON}, "polygon objects");
  auto* polygons = MakeRecords<CPolygon>(c, TAG_POLYGON, v, p);
  // Taken once, as reading polygons does not change the number of points. Without "points" read
  // before this, valid corners would be measured against the wrong count.
  const LONG count = PointCount(c.op);
  for (size_t i = 0; i < v.size(); ++i) {
    const JsonPath at = p[i];
    if (!v[i].is_array() || (v[i].size() != 3 && v[i].size() != 4))
      throw SceneError(at, "expected a polygon [a, b, c, d] or a triangle [a, b, c], got " + Describe(v[i]));
    // The fourth entry stays unset for a triangle until the line after the loop fills it.
    LONG corner[4];
    for (size_t k = 0; k < v[i].size(); ++k) {
      corner[k] = ReadInteger(v[i][k], at[k]);
      CheckIndex(corner[k], count, "point", at[k]);
    }
    // A triangle is stored as a quad whose last corner is repeated, so [4, 5, 6] becomes 4, 5, 6,
    // 6.
    if (v[i].size() == 3) corner[3] = corner[2];
    polygons[i] = CPolygon(corner[0], corner[1], corner[2], corner[3]);
  }
}

// Each outline is stored as polygons of its own, after those of "polygons".
void ReadNgons(const Json& v, const JsonPath& p, ObjectContext& c) {
  // Has to run after ReadPolygons, which sets up the polygon tag with exactly as many records as
  // its own array has; the outlines are then appended to that.
  RequireType(c, p, {OBJECT_POLYGON}, "polygon objects");
  ExpectArray(v, p);
  const LONG count = PointCount(c.op);
  for (size_t i = 0; i < v.size(); ++i) {
    const JsonPath at = p[i];
    if (!v[i].is_array() || v[i].size() < 3)
      throw SceneError(at, "expected an n-gon outline of at least 3 point indices, got " + Describe(v[i]));
    // Collected and checked completely before AddNgon sees it, so an outline with a bad index adds
    // no polygons.
    std::vector<LONG> outline;
    for (size_t k = 0; k < v[i].size(); ++k) {
      outline.push_back(ReadInteger(v[i][k], at[k]));
      CheckIndex(outline.back(), count, "point", at[k]);
    }
    if (static_cast<PolygonObject*>(c.op)->AddNgon(outline.data(), LONG(outline.size())) < 0)
      throw SceneError(at, "out of memory");
  }
}

constexpr Alias kSplineTypes[] = {{"linear", SPLINETYPE_LINEAR}, {"cubic", SPLINETYPE_CUBIC}};

void ReadSplineType(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_SPLINE}, "splines");
  const LONG type = ReadType(v, p, kSplineTypes);
  // ReadType lets any number through, so the answer of SetSplineType is what refuses an unknown
  // one.
  if (!static_cast<SplineObject*>(c.op)->SetSplineType(type))
    throw SceneError(p, "unknown spline type " + std::to_string(type) + " (expected linear, cubic, 0 or 1)");
}

void ReadClosed(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_SPLINE}, "splines (a line object closes each of its segments)");
  c.op->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, ReadBool(v, p));
}

void ReadSegmentCount(const Json& v, const JsonPath& p, Segment& s) {
  s.cnt = ReadInteger(v, p);
  // Negative counts must be refused one by one, because the total in ReadSegments would not reveal
  // them: 5 and -2 add up to a plausible 3.
  if (s.cnt < 0) throw SceneError(p, "a segment cannot have " + std::to_string(s.cnt) + " points");
}
void ReadSegmentClosed(const Json& v, const JsonPath& p, Segment& s) { s.closed = ReadBool(v, p) ? 1 : 0; }
constexpr KeyHandler<Segment> kSegmentKeys[] = {{"count", ReadSegmentCount}, {"closed", ReadSegmentClosed}};

void ReadSegments(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_SPLINE, OBJECT_LINE}, "spline and line objects");
  auto* segments = MakeRecords<Segment>(c, TAG_SEGMENT, v, p);
  // Wider than the counts it adds, so large counts cannot wrap around and happen to match the
  // number of points.
  Int64 total = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    ReadKeys(v[i], p[i], kSegmentKeys, segments[i]);
    total += segments[i].cnt;
  }
  // The segments share out the object's points; more would read past them.
  if (total != PointCount(c.op))
    throw SceneError(p, "the segments hold " + std::to_string(total) + " points, the object has " +
                            std::to_string(PointCount(c.op)));
}

// ---- particles

// A time value [numerator, denominator], kept exactly as written: the
// particle system's times need not be whole fractions.
BaseTime ReadTimeValue(const Json& v, const JsonPath& p) {
  if (!v.is_array() || v.size() != 2)
    throw SceneError(p, "expected a time [numerator, denominator], got " + Describe(v));
  const Real num = ReadNumber(v[0], p[0]);
  const Real den = ReadNumber(v[1], p[1]);
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(den > 0.0)) throw SceneError(p[1], "the denominator must be positive, got " + v[1].dump());
  return host::ExactTime(num, den);
}

struct ParticleContext {
  ParticleState state;
  // This default does not reach the particle system, because ReadParticles refuses an entry
  // without an "id".
  Int32 id = 0;
};

void ReadParticleId(const Json& v, const JsonPath& p, ParticleContext& c) { c.id = ReadInteger(v, p); }
void ReadParticleAlive(const Json& v, const JsonPath& p, ParticleContext& c) { c.state.alive = ReadBool(v, p); }
void ReadParticlePosition(const Json& v, const JsonPath& p, ParticleContext& c) { c.state.position = ReadVector(v, p); }
void ReadParticleSize(const Json& v, const JsonPath& p, ParticleContext& c) { c.state.size = ReadNumber(v, p); }
void ReadParticleAge(const Json& v, const JsonPath& p, ParticleContext& c) { c.state.age = ReadTimeValue(v, p); }
void ReadParticleLifetime(const Json& v, const JsonPath& p, ParticleContext& c) {
  c.state.lifetime = ReadTimeValue(v, p);
}
constexpr KeyHandler<ParticleContext> kParticleKeys[] = {
    {"id", ReadParticleId},     {"alive", ReadParticleAlive}, {"position", ReadParticlePosition},
    {"size", ReadParticleSize}, {"age", ReadParticleAge},     {"lifetime", ReadParticleLifetime},
};

// The group's particles: nodes in the order written, their states in the
// document's master system.
void ReadParticles(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_PARTICLE_GROUP}, "particle groups");
  ExpectArray(v, p);
  // The master system belongs to the document, not to the group, which is why ids must differ
  // between groups too.
  ParticleMasterSystem* master = ParticleMasterSystem::Of(c.state.doc);
  if (!master) throw SceneError(p, "out of memory");
  for (size_t i = 0; i < v.size(); ++i) {
    ExpectObject(v[i], p[i]);
    if (!v[i].contains("id")) throw SceneError(p[i], "missing key 'id'");
    // Made anew for each particle, so a key left out takes its default and not the value of the
    // particle before.
    ParticleContext pc;
    ReadKeys(v[i], p[i], kParticleKeys, pc);
    // emplace leaves an existing entry alone, so on a duplicate `used.first` still holds the place
    // of the first use, which the message then names. The map lives in ReadState and therefore
    // covers all groups of the file.
    auto used = c.state.particle_ids.emplace(pc.id, p[i].str());
    if (!used.second)
      throw SceneError(p[i] / "id",
                       "particle id " + std::to_string(pc.id) + " is already used at " + used.first->second);
    // The state is set first, and the id joins the group only if that succeeded.
    if (!master->SetParticle(pc.id, pc.state) || !static_cast<ParticleGroup*>(c.op)->AddParticle(pc.id))
      throw SceneError(p[i], "out of memory");
  }
}

void ReadGroupColor(const Json& v, const JsonPath& p, ObjectContext& c) {
  RequireType(c, p, {OBJECT_PARTICLE_GROUP}, "particle groups");
  c.op->GetDataInstance()->SetVector(PARTICLE_GROUP_COLOR, ReadVector(v, p));
}

// ---- tags

struct TagContext {
  BaseTag* tag;
  ReadState& state;
};

void ReadTagName(const Json& v, const JsonPath& p, TagContext& c) { c.tag->SetName(String(ReadString(v, p))); }
void ReadTagTypeKey(const Json&, const JsonPath&, TagContext&) {}  // read before the tag exists
void ReadTagParams(const Json& v, const JsonPath& p, TagContext& c) { ReadParameters(v, p, c.tag, c.state); }

void ReadTagIndices(const Json& v, const JsonPath& p, TagContext& c) {
  const LONG type = c.tag->GetType();
  if (type != TAG_POINT_SELECTION && type != TAG_POLYGON_SELECTION)
    throw SceneError(p, "applies to selection tags only, not to type " + std::to_string(type));
  const bool points = type == TAG_POINT_SELECTION;
  // The count comes from the object the tag sits on, so the tag must be inserted before its keys
  // are read, as ReadTag does. Polygon indices also cover the polygons made from n-gon outlines,
  // since "ngons" comes before "tags".
  const LONG count = c.tag->GetObject()->GetTagDataCount(points ? TAG_POINT : TAG_POLYGON);
  BaseSelect* select = static_cast<SelectionTag*>(c.tag)->GetBaseSelect();
  ExpectArray(v, p);
  // The selection keeps its indices sorted and inserts each in place, so
  // they go in ascending and once each: in the file's order, indices given
  // last first would move all the others on every insertion.
  std::vector<LONG> indices;
  indices.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const LONG index = ReadInteger(v[i], p[i]);
    CheckIndex(index, count, points ? "point" : "polygon", p[i]);
    indices.push_back(index);
  }
  // For example, [7, 2, 7] is sorted to 2, 7, 7 and then cut to 2, 7. Repeated indices in the file
  // are therefore accepted and count once.
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  for (const LONG index : indices) select->Select(index);
}

constexpr KeyHandler<TagContext> kTagKeys[] = {
    {"type", ReadTagTypeKey}, {"name", ReadTagName}, {"indices", ReadTagIndices}, {"params", ReadTagParams}};

// Reads a tag onto the object after `last`, its last tag, and makes it the last.
void ReadTag(const Json& v, const JsonPath& p, ObjectContext& c, BaseTag*& last) {
  ExpectObject(v, p);
  // The type is needed before anything else, since the tag cannot be allocated without it; the
  // table entry for "type" then has nothing left to do.
  if (!v.contains("type")) throw SceneError(p, "missing key 'type'");
  const LONG type = ReadType(v["type"], p / "type", kTagTypes);
  // Tags with fixed-size records carry the object's geometry. Going through the object's own keys
  // instead keeps the index and count checks from being bypassed.
  if (VariableTag::RecordSize(type) > 0)
    throw SceneError(p / "type", "tag type " + std::to_string(type) +
                                     " holds object data: write it as the object's 'points', 'polygons' or 'segments'");
  BaseTag* tag = BaseTag::Alloc(type);
  if (!tag) throw SceneError(p, "out of memory");
  c.op->InsertTag(tag, last);  // the object owns it from here, also on an error below
  last = tag;
  TagContext tc{tag, c.state};
  ReadKeys(v, p, kTagKeys, tc);
}

void ReadTags(const Json& v, const JsonPath& p, ObjectContext& c) {
  ExpectArray(v, p);
  // Each tag goes after the one before: looking for the last tag anew for
  // each would walk all the object's tags, quadratic in their number.
  BaseTag* last = c.op->GetFirstTag();
  while (last && last->GetNext()) last = last->GetNext();
  for (size_t i = 0; i < v.size(); ++i) ReadTag(v[i], p[i], c, last);
}

// ---- hierarchy and caches

void ReadChildren(const Json& v, const JsonPath& p, ObjectContext& c) {
  ExpectArray(v, p);
  // Each child goes after the one before: inserting each as the last child
  // would walk all its siblings first, quadratic in their number.
  BaseObject* last = c.op->GetDown();
  while (last && last->GetNext()) last = last->GetNext();
  for (size_t i = 0; i < v.size(); ++i) {
    // Linked in right after it is read, before its next sibling is started, so an error in a later
    // child finds this one already part of the tree.
    BaseObject* child = ReadObject(v[i], p[i], c.state);
    if (last) {
      child->InsertAfter(last);
    } else {
      child->InsertUnder(c.op);
    }
    last = child;
  }
}
// A cached object is read like any other: it counts towards the nesting limit and may hold links.
// It cannot be the target of a reference, though, because ReferenceIndex walks children and tags
// and does not enter caches.
void ReadCache(const Json& v, const JsonPath& p, ObjectContext& c) { c.op->SetCache(ReadObject(v, p, c.state)); }
void ReadDeformCache(const Json& v, const JsonPath& p, ObjectContext& c) {
  c.op->SetDeformCache(ReadObject(v, p, c.state));
}

// The order of this table is the order of reading: points before the
// polygons, n-gons, segments and selections that index them.
constexpr KeyHandler<ObjectContext> kObjectKeys[] = {
    {"name", ReadName},
    {"type", ReadTypeKey},
    {"enabled", ReadEnabled},
    {"control", ReadControl},
    {"color", ReadColor},
    {"position", ReadPosition},
    {"rotation", ReadRotation},
    {"scale", ReadScale},
    {"matrix", ReadMatrix},
    {"params", ReadParams},
    {"radius", ReadRadius},
    {"render_perfect", ReadRenderPerfect},
    {"link", ReadLink},
    {"render_instance", ReadRenderInstance},
    {"points", ReadPoints},
    {"polygons", ReadPolygons},
    {"ngons", ReadNgons},
    {"segments", ReadSegments},
    {"spline_type", ReadSplineType},
    {"closed", ReadClosed},
    {"particles", ReadParticles},
    {"group_color", ReadGroupColor},
    {"tags", ReadTags},
    {"children", ReadChildren},
    {"cache", ReadCache},
    {"deform_cache", ReadDeformCache},
};

// Angles are heading, pitch and bank in degrees, turning about y, x and z. A rotation of (90, 0,
// 0) gives v1 = (0, 0, -1) and v3 = (1, 0, 0), up to rounding.
LMatrix Placement(const LVector& pos, const LVector& hpb, const LVector& scale) {
  const Real h = hpb.x * kPi / 180.0, p = hpb.y * kPi / 180.0, b = hpb.z * kPi / 180.0;
  const LMatrix ry(LVector(), {std::cos(h), 0, -std::sin(h)}, {0, 1, 0}, {std::sin(h), 0, std::cos(h)});
  const LMatrix rx(LVector(), {1, 0, 0}, {0, std::cos(p), std::sin(p)}, {0, -std::sin(p), std::cos(p)});
  const LMatrix rz(LVector(), {std::cos(b), std::sin(b), 0}, {-std::sin(b), std::cos(b), 0}, {0, 0, 1});
  LMatrix m = ry * rx * rz;
  // Scaling comes after the rotation and stretches the finished axis vectors, so it acts along the
  // object's own axes: in the 90 degree case, a scale of 2 in x makes v1 (0, 0, -2).
  m.v1 *= scale.x;
  m.v2 *= scale.y;
  m.v3 *= scale.z;
  m.off = pos;
  return m;
}

BaseObject* ReadObject(const Json& value, const JsonPath& path, ReadState& state) {
  ExpectObject(value, path);
  // Checked before the level is counted: a top-level object sees depth 0, the thousandth nested
  // level sees 999 and passes, and the next one is refused.
  if (state.depth >= kMaxDepth)
    throw SceneError(path, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  struct Level {
    int& depth;
    // The prefix increment yields the counter itself, so the reference binds to ReadState's own
    // depth. The destructor lowers it on every way out, including a SceneError; siblings would
    // otherwise add up as if they were nested.
    explicit Level(int& d) : depth(++d) {}
    ~Level() { --depth; }
  } level(state.depth);
  if (!value.contains("type")) throw SceneError(path, "missing key 'type'");
  // Held by the smart pointer until the very end, as any key handler below may throw.
  ObjectPtr op(BaseObject::Alloc(ReadType(value["type"], path / "type", kObjectTypes)));
  if (!op) throw SceneError(path, "out of memory");
  ObjectContext c(op.get(), state);
  ReadKeys(value, path, kObjectKeys, c);
  // Skipped when no placement key was given, because it would overwrite a matrix set by "matrix".
  if (c.placed) op->SetMl(Placement(c.position, c.rotation, c.scale));
  // The host builds a spline's line object, unless the file gives a cache.
  if (op->GetType() == OBJECT_SPLINE && !value.contains("cache")) op->Message(MSG_UPDATE);
  // Ownership passes to the caller only once nothing in this method can fail any more.
  return op.release();
}

// ---- sections

struct SceneContext {
  // Refers to the caller's scene, so handlers fill it directly; clearing it after an error is left
  // to ReadSceneText.
  Scene& scene;
  ReadState& state;
};

void ReadFps(const Json& v, const JsonPath& p, SceneContext& c) {
  const LONG fps = ReadInteger(v, p);
  if (fps < 1) throw SceneError(p, "the frame rate must be at least 1, got " + std::to_string(fps));
  c.state.doc->SetFps(fps);
}

void ReadTime(const Json& v, const JsonPath& p, SceneContext& c) {
  // A two-number array is a fraction, a single number is seconds. Unlike a particle's time, which
  // goes through ExactTime, the document's time goes through RoundedTime in both forms.
  if (v.is_array() && v.size() == 2) {
    const Real num = ReadNumber(v[0], p[0]);
    const Real den = ReadNumber(v[1], p[1]);
    if (!(den >= 1.0)) throw SceneError(p[1], "the denominator must be at least 1");
    c.state.doc->SetTime(host::RoundedTime(num, den));
    return;
  }
  if (!v.is_number()) throw SceneError(p, "expected seconds or [numerator, denominator], got " + Describe(v));
  const Real seconds = v.get<Real>();
  // The negated test also refuses NaN. Negative times pass, and the largest accepted value gives a
  // numerator of 1e15.
  if (!(std::fabs(seconds) <= 1e9)) throw SceneError(p, "a time of " + v.dump() + " seconds is out of range");
  c.state.doc->SetTime(host::RoundedTime(seconds * kTimeDenominator, kTimeDenominator));
}

constexpr KeyHandler<SceneContext> kDocumentKeys[] = {{"fps", ReadFps}, {"time", ReadTime}};

void ReadDocumentSection(const Json& v, const JsonPath& p, SceneContext& c) { ReadKeys(v, p, kDocumentKeys, c); }

void ReadEffectSection(const Json& v, const JsonPath& p, SceneContext& c) {
  ExpectObject(v, p);
  // The values are copied without interpreting them; the key and the JSON path go along, so
  // whoever applies them can name the exact place in an error.
  for (auto it = v.begin(); it != v.end(); ++it) c.scene.effect.push_back({it.key(), p / it.key(), *it});
}

void ReadObjectsSection(const Json& v, const JsonPath& p, SceneContext& c) {
  ExpectArray(v, p);
  BaseObject* last = nullptr;
  for (size_t i = 0; i < v.size(); ++i) {
    // Inserted directly after `last`, which keeps the order of the file without searching for the
    // end of the list; `last` is null for the first object.
    BaseObject* op = ReadObject(v[i], p[i], c.state);
    c.state.doc->InsertObject(op, nullptr, last);
    last = op;
  }
}

// The render settings' own reader checks these; here they are only kept.
void KeepRenderSection(const Json&, const JsonPath&, SceneContext&) {}

constexpr KeyHandler<SceneContext> kSections[] = {
    {"document", ReadDocumentSection}, {"effect", ReadEffectSection}, {"objects", ReadObjectsSection},
    {"camera", KeepRenderSection},     {"render", KeepRenderSection}, {"floor", KeepRenderSection},
};

}  // namespace

// Builds the name table of one sibling list on first use and keeps it, so many references into the
// same list walk it once. A null parent means the top level. Objects inserted or renamed
// afterwards are not noticed, so an index should be used only on a finished tree.
const ReferenceIndex::Names& ReferenceIndex::ChildrenOf(const BaseObject* parent) {
  auto found = children_.find(parent);
  if (found != children_.end()) return found->second;
  // Creates the entry even if the loop finds nothing, so an object without children is remembered
  // too and not walked again.
  Names& names = children_[parent];
  for (BaseObject* op = parent ? parent->GetDown() : doc_->GetFirstObject(); op; op = op->GetNext()) {
    Named& n = names[op->GetName().str()];
    // Keeps the first element of a name and merely counts the others; duplicate names are no error
    // until a reference uses one.
    if (!n.first) n.first = op;
    ++n.count;
  }
  return names;
}

// Works like ChildrenOf, with the tags of one object in place of its children.
const ReferenceIndex::Names& ReferenceIndex::TagsOf(const BaseObject* op) {
  auto found = tags_.find(op);
  if (found != tags_.end()) return found->second;
  Names& names = tags_[op];
  for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext()) {
    Named& n = names[tag->GetName().str()];
    if (!n.first) n.first = tag;
    ++n.count;
  }
  return names;
}

// One step of a reference: the element named `name` among `names`, which
// must be the only one of that name.
BaseList2D* ReferenceIndex::Unique(const Names& names, const std::string& name, const std::string& where,
                                   const char* kind, const std::string& ref, const JsonPath& path) {
  auto it = names.find(name);
  if (it == names.end())
    throw SceneError(path,
                     "reference " + Quoted(ref) + ": there is no " + kind + " named " + Quoted(name) + " " + where);
  if (it->second.count > 1)
    throw SceneError(path, "reference " + Quoted(ref) + ": " + std::to_string(it->second.count) + " " + kind +
                               "s are named " + Quoted(name) + " " + where + ", a reference needs a unique name");
  return it->second.first;
}

// Walks the path one name at a time. In Rig/Arm#Sel the '#' is at 7, so the object path is
// Rig/Arm; the first pass finds Rig at the top level, the second finds Arm under it, and Sel is
// then looked up among Arm's tags. Without a '#' the object itself is the result.
BaseList2D* ReferenceIndex::Resolve(const std::string& ref, const JsonPath& path) {
  // The first '#' ends the object path, so objects whose names contain '#' or '/' cannot be
  // referenced, while a tag name may contain either.
  const size_t hash = ref.find('#');
  const std::string object_path = ref.substr(0, hash);
  BaseObject* op = nullptr;
  std::string where = "at the top level";
  std::string walked;
  size_t start = 0;
  for (;;) {
    const size_t slash = object_path.find('/', start);
    const std::string name = object_path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Catches an empty path, a leading or trailing slash and a doubled one, as in A//B.
    if (name.empty()) throw SceneError(path, "reference " + Quoted(ref) + ": an empty name");
    // The cast holds because ChildrenOf stores nothing but objects.
    op = static_cast<BaseObject*>(Unique(ChildrenOf(op), name, where, "object", ref, path));
    walked += (walked.empty() ? "" : "/") + name;
    where = "under " + Quoted(walked);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (hash == std::string::npos) return op;
  return Unique(TagsOf(op), ref.substr(hash + 1), "on " + Quoted(walked), "tag", ref, path);
}

// Builds a fresh index for a single lookup, so it sees the tree as it is now. To resolve many
// references, keep one ReferenceIndex as ReadSceneText does, or the same lists are walked again
// each time.
BaseList2D* ResolveReference(const BaseDocument* doc, const std::string& ref, const JsonPath& path) {
  return ReferenceIndex(doc).Resolve(ref, path);
}

// For callers that want a null result rather than an exception. `error` is written only on
// failure.
BaseList2D* FindElement(const BaseDocument* doc, const std::string& ref, std::string* error) {
  try {
    return ResolveReference(doc, ref, JsonPath());
  } catch (const SceneError& e) {
    *error = e.what();
    return nullptr;
  }
}

// The reverse of ReadType for objects. A type outside the table comes back as decimal digits; in a
// scene file that has to be written as a number, since ReadType refuses it as a string.
std::string ObjectTypeName(LONG type) {
  for (const Alias& a : kObjectTypes)
    if (a.type == type) return a.name;
  return std::to_string(type);
}

std::string TagTypeName(LONG type) {
  for (const Alias& a : kTagTypes)
    if (a.type == type) return a.name;
  return std::to_string(type);
}

// Builds a path for display, from the element upwards. A tag is shown as its object's path, '#'
// and its name. An object S in the cache of a top-level object Sp gives Sp/[cache]/S; such a path
// cannot be looked up again, because Resolve does not enter caches.
std::string ElementPath(const BaseList2D* element) {
  if (!element) return "(none)";
  if (const BaseList2D* main = element->GetMain()) return ElementPath(main) + "#" + element->GetName().str();
  const BaseObject* op = const_cast<BaseList2D*>(element)->AsObject();
  if (!op) {
    const std::string& name = element->GetName().str();
    return name.empty() ? "(type " + std::to_string(element->GetType()) + ")" : name;
  }
  std::string path = op->GetName().str();
  for (;;) {
    // The parent is tried first; the cache owner is asked for only at the root of a cached tree,
    // where there is no parent.
    if (const BaseObject* up = op->GetUp()) {
      op = up;
    } else if (const BaseObject* owner = op->GetCacheOwner()) {
      path = std::string(owner->GetDeformCache() == op ? "[deform cache]/" : "[cache]/") + path;
      op = owner;
    } else {
      return path;
    }
    path = op->GetName().str() + "/" + path;
  }
}

bool ReadSceneText(const std::string& text, const std::string& file, Scene* scene, std::string* error) {
  scene->file = file;
  scene->effect.clear();
  // Replaces the document the scene held before, so elements taken from an earlier read must not
  // be used after this call.
  scene->document.reset(BaseDocument::Alloc());
  // Declared outside the try block but holding only a borrowed document pointer; the scene stays
  // the owner throughout.
  ReadState state{scene->document.get(), {}, 0, {}};
  try {
    // The host's documents come with their particle system, groups or not.
    if (!state.doc || !ParticleMasterSystem::Of(state.doc)) throw SceneError(JsonPath(), "out of memory");
    const Json root = ParseSceneJson(text);
    SceneContext context{*scene, state};
    ReadKeys(root, JsonPath(), kSections, context);
    std::string render_error;
    // Back to the defaults first, so a setting the file leaves out does not keep its value from an
    // earlier read.
    scene->render = RenderSettings();
    if (!ReadRenderSettings(root, file, &scene->render, &render_error)) {
      *error = render_error;
      // This path returns without an exception, so it has to do the same clearing as the handler
      // below.
      scene->document.reset();
      scene->effect.clear();
      return false;
    }
    // Created only now, when all objects and tags are in place and named, because the index keeps
    // what it finds on first use.
    ReferenceIndex index(state.doc);
    for (const PendingLink& link : state.links) {
      BaseList2D* target = index.Resolve(link.ref, link.path);
      // References may name tags, as in Rig/Arm#Sel, but a link has to lead to an object.
      if (!target->AsObject())
        throw SceneError(link.path, "reference " + Quoted(link.ref) + " names a tag, not an object");
      link.element->GetDataInstance()->SetLink(link.id, target);
    }
  } catch (const SceneError& e) {
    *error = file + ": " + (e.path().empty() ? "" : ShownPath(e.path()) + ": ") + e.what();
    // After a failure the scene has no document and no effect entries, but `file` still names what
    // was read.
    scene->document.reset();
    scene->effect.clear();
    return false;
  }
  return true;
}

// If the file cannot be read, the scene is left as it was, because ReadSceneText is not reached;
// an error in the content, by contrast, leaves it without a document.
bool ReadSceneFile(const std::string& path, Scene* scene, std::string* error) {
  std::string text;
  if (!ReadRegularFile(path, &text, error)) return false;
  return ReadSceneText(text, path, scene, error);
}

}  // namespace lumihost

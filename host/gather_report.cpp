/*
 * Describes an object list, and the trees below its entries, as indented text. PrintEntry writes
 * the line of an entry and, for types that IsWalked accepts, starts PrintTree. PrintTree and
 * PrintObject then call each other, one level deeper each time, which gives a depth-first listing
 * of caches and children. The printing functions append to one string that GatherReport owns.
 */
#include "gather_report.h"

#include <cstdio>

#include "scene_file.h"

namespace lumihost {

namespace {

// Compositing tests these ids in this order, so the order shows in the report.
constexpr LONG kCompositingSwitches[] = {1002, 1017, 1127, 1128, 1129, 1142};

std::string Number(Real v) {
  char buf[32];
  // Negative zero compares equal to 0.0 and is replaced by it, so it prints as "0" and not "-0".
  // Six significant digits keep lines short but round: 1234567 prints as 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%.6g", v == 0.0 ? 0.0 : v);
  return buf;
}

std::string Vec(const LVector& v) { return "(" + Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + ")"; }

std::string Mat(const LMatrix& m) { return "[" + Vec(m.off) + " " + Vec(m.v1) + " " + Vec(m.v2) + " " + Vec(m.v3) + "]"; }

// Answers "none" without a tag, "all-on" when each listed switch is set, or else the ids that are
// off, such as "off:1002,1017". A switch the tag does not hold counts as off, because the default
// passed to GetBool is false.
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

// What an instance shows, which the walk may put in its place.
std::string InstanceFacts(BaseObject* op, const BaseDocument* doc) {
  // Other types give an empty string, so callers can append the result without a test of their
  // own.
  if (op->GetType() != OBJECT_INSTANCE) return "";
  const BaseContainer* bc = op->GetDataInstance();
  return " link=" + ElementPath(bc->GetObjectLink(INSTANCE_LINK, doc)) +
         " render_instance=" + (bc->GetBool(INSTANCE_RENDER_INSTANCE, false) ? "on" : "off");
}

void PrintTree(BaseObject* op, const BaseDocument* doc, int depth, std::string& out);

void PrintObject(BaseObject* op, const BaseDocument* doc, int depth, std::string& out) {
  // Two spaces a level: depth 3 indents by six.
  std::string line(size_t(depth) * 2, ' ');
  line += ElementPath(op) + " type=" + std::to_string(op->GetType()) + " mg=" + Mat(op->GetMg());
  line += std::string(" parent=") + (op->GetUp() ? "yes" : "no");
  line += std::string(" point=") + (op->IsInstanceOf(OBJECT_POINT) ? "yes" : "no");
  if (op->GetBit(BIT_CONTROLOBJECT)) line += " control";
  line += InstanceFacts(op, doc);
  out += line + "\n";
  PrintTree(op, doc, depth + 1, out);
}

// Below an object: its deform cache, else its cache, then its children.
void PrintTree(BaseObject* op, const BaseDocument* doc, int depth, std::string& out) {
  // The cache is a fallback for a missing deform cache, but the children follow in either case.
  // Caches and children get the same depth, so indentation does not tell them apart.
  if (BaseObject* d = op->GetDeformCache()) {
    PrintObject(d, doc, depth, out);
  } else if (BaseObject* c = op->GetCache()) {
    PrintObject(c, doc, depth, out);
  }
  for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) PrintObject(child, doc, depth, out);
}

void PrintEntry(LONG index, LONG flags, BaseList2D* element, const BaseDocument* doc, std::string& out) {
  std::string line = "entry " + std::to_string(index) + " flags=" + std::to_string(flags) + " ";
  if (!element) {
    out += line + "(not in the document)\n";
    return;
  }
  BaseTag* tag = element->AsTag();
  // For a tag, the type, matrix and colour below come from the object that carries it, while the
  // path stays that of the tag.
  BaseObject* op = tag ? tag->GetObject() : element->AsObject();
  line += ElementPath(element) + " tag=" + (tag ? tag->GetName().str() + "(" + std::to_string(tag->GetType()) + ")" : "-");
  // An element that leads to no object ends here, since the calls below need one.
  if (!op) {
    out += line + " type=" + std::to_string(element->GetType()) + " (no scene object)\n";
    return;
  }
  ObjectColorProperties co;
  op->GetColorProperties(&co);
  line += " type=" + std::to_string(op->GetType()) + " mg=" + Mat(op->GetMg());
  line += " color_mode=" + std::to_string(co.mode) + " color=" + Vec(co.color);
  line += " compositing=" + Compositing(op) + InstanceFacts(op, doc);
  // This only marks the line; a disabled object's tree is still printed.
  if (!op->GetDeformMode()) line += " disabled";
  out += line + "\n";
  // Depth 1 sets the trees two spaces in from the entry line.
  if (IsWalked(op)) PrintTree(op, doc, 1, out);
}

}  // namespace

std::string GatherReport(const InExcludeData& list, const BaseDocument* doc) {
  std::string out;
  // Entries that do not resolve still get a line, so the printed numbers match the list's own
  // indices.
  for (LONG i = 0; i < list.GetObjectCount(); ++i)
    PrintEntry(i, list.GetFlags(i), list.ObjectFromIndex(doc, i), doc, out);
  return out;
}

}  // namespace lumihost

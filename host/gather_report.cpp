/*
 * Turns an effect's object list into text, one entry at a time. AddEntry writes the entry's own
 * line and hands its object to AddTree, which calls AddObject for the caches and children;
 * AddObject writes a line and calls AddTree one level deeper, so the two recurse together down the
 * tree. They all append to the one string that GatherReport owns, and each line goes through
 * AddLine, which makes it printable and ends it.
 */
#include "gather_report.h"

#include <cstdio>

#include "scene_file.h"
#include "terminal_text.h"

namespace lumihost {

namespace {

constexpr LONG kCompositingSwitches[] = {COMPOSITINGTAG_SEEN_BY_CAMERA,       COMPOSITINGTAG_SEEN_BY_GI,
                                         COMPOSITINGTAG_SEEN_BY_TRANSPARENCY, COMPOSITINGTAG_SEEN_BY_REFLECTION,
                                         COMPOSITINGTAG_SEEN_BY_REFRACTION,   COMPOSITINGTAG_SEEN_BY_AO};

std::string Number(Real v) {
  char buf[32];
  // Negative zero compares equal to 0.0, so the conditional prints it as 0 and not as -0.
  std::snprintf(buf, sizeof buf, "%.6g", v == 0.0 ? 0.0 : v);
  return buf;
}

std::string Vec(const LVector& v) { return "(" + Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + ")"; }

std::string Mat(const LMatrix& m) {
  return "[" + Vec(m.off) + " " + Vec(m.v1) + " " + Vec(m.v2) + " " + Vec(m.v3) + "]";
}

std::string Compositing(BaseObject* op) {
  BaseTag* tag = op->GetTag(TAG_COMPOSITING, 0);
  if (!tag) return "none";
  std::string off;
  // A switch that the tag's container lacks reads as false and is therefore listed as off.
  for (LONG id : kCompositingSwitches)
    if (!tag->GetDataInstance()->GetBool(id, false)) off += (off.empty() ? "" : ",") + std::to_string(id);
  return off.empty() ? "all-on" : "off:" + off;
}

// The settings of an instance: the object it shows and whether it renders
// as an instance.
std::string InstanceFacts(BaseObject* op, const BaseDocument* doc) {
  // Other objects give empty text, so ObjectFacts can append the result without a test.
  if (op->GetType() != OBJECT_INSTANCE) return "";
  const BaseContainer* bc = op->GetDataInstance();
  return " link=" + ElementPath(bc->GetObjectLink(INSTANCE_LINK, doc)) +
         " render_instance=" + (bc->GetBool(INSTANCE_RENDER_INSTANCE, false) ? "on" : "off");
}

// What the scene holds for any object: type, matrix, switches, link.
std::string ObjectFacts(BaseObject* op, const BaseDocument* doc) {
  std::string facts = " type=" + ObjectTypeName(op->GetType()) + " mg=" + Mat(op->GetMg());
  if (op->GetBit(BIT_CONTROLOBJECT)) facts += " control";
  if (!op->GetDeformMode()) facts += " disabled";
  return facts + InstanceFacts(op, doc);
}

void AddLine(const std::string& line, std::string& out) { out += Printable(line) + "\n"; }

void AddTree(BaseObject* op, const BaseDocument* doc, int depth, std::string& out);

void AddObject(BaseObject* op, const BaseDocument* doc, int depth, std::string& out) {
  AddLine(std::string(size_t(depth) * 2, ' ') + ElementPath(op) + ObjectFacts(op, doc), out);
  AddTree(op, doc, depth + 1, out);
}

// Below an object: its deform cache, its cache, then its children. The
// scene reader limits their nesting, which bounds the recursion.
void AddTree(BaseObject* op, const BaseDocument* doc, int depth, std::string& out) {
  // Caches get the same depth as children, so indentation alone does not tell one from the other.
  if (BaseObject* d = op->GetDeformCache()) AddObject(d, doc, depth, out);
  if (BaseObject* c = op->GetCache()) AddObject(c, doc, depth, out);
  for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) AddObject(child, doc, depth, out);
}

void AddEntry(LONG index, LONG flags, BaseList2D* element, const BaseDocument* doc, std::string& out) {
  std::string line = "entry " + std::to_string(index) + " flags=" + std::to_string(flags) + " ";
  // An entry that resolves to nothing still gets its line, which keeps the printed indices equal
  // to those of the list.
  if (!element) {
    AddLine(line + "(not in the document)", out);
    return;
  }
  BaseTag* tag = element->AsTag();
  // For a tag, the facts and the tree come from the object that carries it, while the path on the
  // line remains the tag's own.
  BaseObject* op = tag ? tag->GetObject() : element->AsObject();
  line += ElementPath(element) + " tag=" + (tag ? tag->GetName().str() + "(" + TagTypeName(tag->GetType()) + ")" : "-");
  // Reached by an element that is neither tag nor object, and by a tag that has no object.
  if (!op) {
    AddLine(line + " type=" + std::to_string(element->GetType()) + " (no scene object)", out);
    return;
  }
  ObjectColorProperties co;
  op->GetColorProperties(&co);
  line += ObjectFacts(op, doc) + " color_mode=" + std::to_string(co.mode) + " color=" + Vec(co.color) +
          " compositing=" + Compositing(op);
  AddLine(line, out);
  AddTree(op, doc, 1, out);
}

}  // namespace

std::string GatherReport(const InExcludeData& list, const BaseDocument* doc) {
  std::string out;
  for (LONG i = 0; i < list.GetObjectCount(); ++i)
    AddEntry(i, list.GetFlags(i), list.ObjectFromIndex(doc, i), doc, out);
  return out;
}

}  // namespace lumihost

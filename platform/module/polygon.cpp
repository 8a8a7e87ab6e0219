// Polygon helpers: the host builds and keeps the neighbour records and the
// converted selections.
#include "c4d_polygon.h"
#include "kept_table.h"

using c4d_module::Host;
using c4d_module::Node;

namespace {

C4D_SelectionChanger* Changer(const SelectionChanger* c) {
  return reinterpret_cast<C4D_SelectionChanger*>(const_cast<SelectionChanger*>(c));
}
// The table wants the selection's inner handle, not the reference record around it; no selection
// becomes a null handle.
const C4D_Select* SelectHandle(const BaseSelect* s) { return s ? c4d_module::SelectRef(s)->select : nullptr; }

}  // namespace

Neighbor::~Neighbor() {
  // The handle exists only if an Init got as far as allocating it.
  if (handle_) Host().polygon.neighbor_free(handle_);
}

Bool Neighbor::Init(LONG point_count, const CPolygon* polygons, LONG polygon_count, const BaseSelect* selection) {
  // The record is allocated on the first Init and reused by later ones. It is kept even when
  // neighbor_init fails, until the destructor frees it.
  if (!handle_) handle_ = Host().polygon.neighbor_alloc();
  if (!handle_) return false;
  return Host().polygon.neighbor_init(handle_, point_count, reinterpret_cast<const C4D_Polygon*>(polygons),
                                      polygon_count, SelectHandle(selection)) != 0;
}

PolyInfo* Neighbor::GetPolyInfo(LONG poly) {
  // Before the first Init there is no record, and the answer is null.
  return handle_ ? reinterpret_cast<PolyInfo*>(Host().polygon.neighbor_info(handle_, poly)) : nullptr;
}

SelectionChanger* SelectionChanger::Alloc() {
  return reinterpret_cast<SelectionChanger*>(Host().polygon.changer_alloc());
}

void SelectionChanger::Free(SelectionChanger*& changer) {
  // A SelectionChanger is the host's handle under another type, so it goes back through
  // changer_free, never through delete.
  if (changer) Host().polygon.changer_free(Changer(changer));
  changer = nullptr;
}

Bool SelectionChanger::InitFromTag(BaseTag* tag, BaseObject* op) {
  return Host().polygon.changer_init(Changer(this), Node(tag), Node(op)) != 0;
}

BaseSelect* SelectionChanger::GetEdgeS() { return c4d_module::AsSelect(Host().polygon.changer_edges(Changer(this))); }

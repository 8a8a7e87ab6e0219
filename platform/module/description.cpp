// Descriptions, which the host loads and holds.
#include "c4d_description.h"
#include "kept_table.h"

using c4d_module::Host;

namespace {

C4D_Description* Handle(Description* d) { return reinterpret_cast<C4D_Description*>(d); }

}  // namespace

Bool Description::LoadDescription(LONG type) { return Host().description.load(Handle(this), type) != 0; }

// The cast relies on DescID having the same layout as C4D_DescID, so the two must change together.
// The array argument is ignored.
BaseContainer* Description::GetParameterI(const DescID& id, AtomArray*) {
  return c4d_module::AsContainer(Host().description.parameter(Handle(this), reinterpret_cast<const C4D_DescID*>(&id)));
}

// How the host's objects cross the module boundary: a host element's handle
// in the table (C4D_Node) is its address, and so is the interface pointer
// (BaseObject*, BaseDocument*, ...) that a plug-in's hooks receive. These
// conversions are the only place where the host turns one into the other.
#pragma once

#include "c4d_hosttable.h"

class GeListNode;

namespace host {

class GeListNode;

inline C4D_Node* Handle(const GeListNode* n) { return reinterpret_cast<C4D_Node*>(const_cast<GeListNode*>(n)); }
inline GeListNode* Element(const C4D_Node* h) { return reinterpret_cast<GeListNode*>(const_cast<C4D_Node*>(h)); }

// The interface's view of a host element, for calls into a plug-in.
template <typename Interface>
Interface* ToInterface(const GeListNode* n) {
  return reinterpret_cast<Interface*>(Handle(n));
}
// The host element behind an interface pointer.
inline GeListNode* FromInterface(const ::GeListNode* n) {
  return reinterpret_cast<GeListNode*>(const_cast<::GeListNode*>(n));
}

}  // namespace host

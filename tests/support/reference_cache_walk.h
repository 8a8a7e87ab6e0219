// The cache walk written the plain way, as the tests' reference: recursion
// once per level, and a duplicate test that scans every record gathered so
// far. The plug-in's walk must give the same records in the same order.
#pragma once

#include <string>

#include "c4d.h"
#include "ge_dynamicarray.h"
#include "shader/blobs/object_blob.h"

namespace testing_support {

// Appends the records of walking `obj` for the listed entry `src` to `out`.
void ReferenceWalk(BaseObject* obj, BaseDocument* doc, const ObjectBlob& src, GeDynamicArray<ObjectBlob>& out);
// Appends the leaves of `obj`'s tree to `leaves`.
void ReferenceLeaves(BaseObject* obj, AtomArray* leaves);
// Pass 1 over records already read from the object list: line objects,
// nulls, spheres and particle groups copied, tags replaced by their objects,
// everything else walked with ReferenceWalk.
void ReferencePass1(GeDynamicArray<ObjectBlob>& listed, BaseDocument* doc, GeDynamicArray<ObjectBlob>& sources);

// Empty when both lists hold the same records, field for field; otherwise
// the first difference.
std::string RecordDifference(const GeDynamicArray<ObjectBlob>& expected, const GeDynamicArray<ObjectBlob>& actual);

}  // namespace testing_support

// Reading the effect's object list into ObjectBlob records, and walking the
// caches of what it names.
#pragma once

#include "c4d.h"
#include "ge_dynamicarray.h"
#include "shader/blobs/object_blob.h"

class GatheredObjects;
class Gradient;
class SplineData;

// The gathering object of the effect node. Its three pointers are the
// render's gradients and thickness profile, borrowed from the node's
// parameter container; its operations use none of them and keep nothing
// between calls.
class FuctionData {
 public:
  Gradient* color_gradient = nullptr;
  Gradient* intensity_gradient = nullptr;
  SplineData* thickness_spline = nullptr;

  // Appends one record to `list` for every entry of the object list stored
  // under `id` in `node`'s container that takes part, resolved in `doc`.
  // Answers the number of records `list` then holds (those it held before
  // included), or 0 when there is no list to read.
  int GetInexObjects(BaseList2D* node, BaseDocument* doc, int id, GeDynamicArray<ObjectBlob>& list);

  // Walks `obj`'s deform cache, cache and children and appends a copy of
  // `src` to `out` for every object it admits. Instance links are resolved
  // in `doc`. `flag` has no effect on the walk.
  void GetDeformedObject(BaseObject* obj, BaseDocument* doc, const ObjectBlob& src, GeDynamicArray<ObjectBlob>& out,
                         int flag);
  // The same walk with the duplicate test answered by `gathered`, which
  // follows `out`. Pass 1 keeps one for all its entries, so that the test
  // costs the same however many records `out` already holds.
  void GetDeformedObject(BaseObject* obj, BaseDocument* doc, const ObjectBlob& src, GeDynamicArray<ObjectBlob>& out,
                         int flag, GatheredObjects& gathered);

  // Appends the leaves of `obj`'s tree to `leaves`: the objects without
  // deform cache or cache that are no control objects, depth first.
  void DoRecursion(BaseObject* obj, AtomArray* leaves);
};

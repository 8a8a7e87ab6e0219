// Reading the effect's object list into ObjectBlob records.
#pragma once

#include "c4d.h"

class Gradient;
class SplineData;

// The gathering object of the effect node. Its operations read the object
// list and walk caches; its three pointers are the render's gradients and
// thickness profile, borrowed from the node's parameter container.
class FuctionData {
 public:
  Gradient* color_gradient = nullptr;
  Gradient* intensity_gradient = nullptr;
  SplineData* thickness_spline = nullptr;
};

// A read-only view of the light-strand effect's render data, for the host's
// inspection commands. It reads the node's memory as a debugger with the
// plug-in's headers would; it calls no plug-in code, and the host reaches
// the effect through nothing else.
#pragma once

#include <string>
#include <vector>

#include "c4d.h"

namespace lumihost {

struct BlobView {
  LVector position;
  Real size_sq;
  LVector color;
  Int32 position_index;
  Int32 exclude_mask;
  Int32 visible[3];
};

struct BlobStoreView {
  Int32 noise_type = 0;
  std::vector<std::vector<Int32>> layers;
  std::vector<BlobView> blobs;
  std::vector<LVector> positions;
};

// The blob store of an open render of the effect whose node data is `data`.
BlobStoreView ViewBlobStore(const NodeData& data);
// How many blobs and layers that store holds, read without copying it.
struct BlobStoreCounts {
  Int64 blobs = 0;
  Int64 layers = 0;
};
BlobStoreCounts CountBlobStore(const NodeData& data);
// The view as JSON, numbers with 17 significant digits so that they read
// back exactly.
std::string BlobStoreJson(const BlobStoreView& view, LONG result);
// Prints a Real so that it reads back exactly.
std::string ExactNumber(Real v);

}  // namespace lumihost

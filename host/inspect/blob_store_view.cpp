/*
 * Copies a node's render data into plain vectors and prints such a copy as JSON. ViewBlobStore and
 * CountBlobStore read the node's arrays directly, while BlobStoreJson works on the copy alone and
 * needs no node. Its Real values go through ExactNumber, either directly or by way of Vec.
 */
#include "inspect/blob_store_view.h"

#include <cmath>
#include <cstdio>

#include "shader/blobs/solid_spline_data.h"

namespace lumihost {

BlobStoreView ViewBlobStore(const NodeData& data) {
  // The cast checks nothing at run time: the caller must pass a node that really is a
  // SolidSplineData, or the reads below are undefined.
  const auto& node = static_cast<const SolidSplineData&>(data);
  BlobStoreView view;
  view.noise_type = node.noise_type;
  for (Int64 i = 0; i < node.layers.GetCount(); ++i) {
    std::vector<Int32> layer;
    const auto& indices = node.layers[i].indices;
    for (Int64 j = 0; j < indices.GetCount(); ++j) layer.push_back(indices[j]);
    view.layers.push_back(std::move(layer));
  }
  for (Int64 i = 0; i < node.positions.GetCount(); ++i) view.positions.push_back(node.positions[i]);
  for (Int64 i = 0; i < node.blobs.GetCount(); ++i) {
    const Blob& b = node.blobs[i];
    // A blob stores an index into positions; the view resolves it to coordinates and keeps the
    // index too. The values must follow the member order of BlobView, since this is aggregate
    // initialisation.
    view.blobs.push_back({node.positions[b.position],
                          b.size_sq,
                          b.color,
                          b.position,
                          b.exclude_mask,
                          {b.visible_a, b.visible_b, b.visible_c}});
  }
  return view;
}

BlobStoreCounts CountBlobStore(const NodeData& data) {
  const auto& node = static_cast<const SolidSplineData&>(data);
  return {node.blobs.GetCount(), node.layers.GetCount()};
}

std::string ExactNumber(Real v) {
  // JSON has no literal for NaN or infinity, so a reader must expect these quoted strings where a
  // number would stand.
  if (std::isnan(v)) return "\"nan\"";
  if (std::isinf(v)) return v < 0 ? "\"-inf\"" : "\"inf\"";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

namespace {

std::string Vec(const LVector& v) {
  return "[" + ExactNumber(v.x) + ", " + ExactNumber(v.y) + ", " + ExactNumber(v.z) + "]";
}

}  // namespace

std::string BlobStoreJson(const BlobStoreView& view, LONG result) {
  std::string out = "{\"result\": " + std::to_string(result) + ", \"noise_type\": " + std::to_string(view.noise_type);
  out += ",\n \"layers\": [";
  for (size_t i = 0; i < view.layers.size(); ++i) {
    // The separator goes before each item but the first, so an empty list comes out as [].
    out += i ? ", [" : "[";
    for (size_t j = 0; j < view.layers[i].size(); ++j) out += (j ? ", " : "") + std::to_string(view.layers[i][j]);
    out += "]";
  }
  out += "],\n \"blobs\": [";
  for (size_t i = 0; i < view.blobs.size(); ++i) {
    const BlobView& b = view.blobs[i];
    out += std::string(i ? ",\n  " : "\n  ") + "{\"position\": " + Vec(b.position) +
           ", \"size_sq\": " + ExactNumber(b.size_sq) + ", \"color\": " + Vec(b.color) +
           ", \"position_index\": " + std::to_string(b.position_index) +
           ", \"exclude_mask\": " + std::to_string(b.exclude_mask) + ", \"visible\": [" + std::to_string(b.visible[0]) +
           ", " + std::to_string(b.visible[1]) + ", " + std::to_string(b.visible[2]) + "]}";
  }
  out += "],\n \"positions\": [";
  for (size_t i = 0; i < view.positions.size(); ++i) out += (i ? ", " : "") + Vec(view.positions[i]);
  out += "]}\n";
  return out;
}

}  // namespace lumihost

// Render preparation: the blob store's four shared operations, and what the
// emission paths receive for each entry of the render list.
#pragma once

#include "c4d.h"
#include "shader/blobs/gathering.h"
#include "shader/blobs/object_blob.h"

class SolidSplineData;

// One render-list entry as an emission path sees it.
struct EmissionEntry {
  BaseObject* op = nullptr;               // the object to draw (a selection tag's object)
  const BaseSelect* selection = nullptr;  // the tag's selection, or null
  LMatrix mg;                             // the entry's matrix
  const ObjectBlob* source = nullptr;     // colour, use_color and compositing settings
};

// How an emission path ended.
enum class Emission { kDone, kUserBreak };

// The low 32 bits of `count` read as a 32-bit signed int, as a 32-bit int
// holds a count that has outgrown it.
Int32 LowInt32(Int64 count);

// The break check's count of units of work, which runs on across every entry
// and path of one render: a 32-bit signed count that wraps round past
// 2^31 - 1 to -2^31 as such a count does, however long the render.
class BreakCounter {
 public:
  explicit BreakCounter(Int32 count = 0) : count_(count) {}
  // Counts one unit; true when the break test runs at the new count.
  bool Count();
  Int32 Value() const { return count_; }

 private:
  Int32 count_;
};

// The blob store as the emission paths fill it: blobs go to the open layer
// (always the last one), and a path closes layers where its kind of source
// ends a strand. The break counter runs across all entries of one render.
class BlobEmitter {
 public:
  BlobEmitter(SolidSplineData& node, BaseThread* thread, Real k0);

  // The node's render-time values (gradients, spacing, range, ...).
  SolidSplineData& Node() const { return node_; }
  Real K0() const { return k0_; }
  BaseThread* Thread() const { return thread_; }

  // Starts an entry: its compositing settings go into every blob it adds,
  // and the open layer is the last layer as the entry begins.
  void BeginEntry(const ObjectBlob& entry);
  // Takes the open layer afresh (the last layer now): the polygon path does
  // so for every edge, because it closes a layer after each one.
  void TakeOpenLayer();

  // Adds a blob at world position `p` with size `k` and colour `c` to the
  // open layer. A part that cannot be appended abandons the blob.
  void AddBlob(const LVector& p, Real k, const LVector& c);
  // The two halves of AddBlob, for a path that reads the blob's size and
  // colour only once its position is stored: the position first (false, with
  // nothing added, when it cannot be appended), then the blob referring to
  // it, with its index in the open layer.
  bool AppendPosition(const LVector& p, Int32* position);
  void AppendBlob(Int32 position, Real k, const LVector& c);
  // True once the store can take no more blobs: it holds as many as its
  // 32-bit indices can name, or a whole block of blobs in a row found no
  // memory. The polygon path stops sampling an edge there, where every
  // further sample would be abandoned too: it tests for a break only
  // between polygons, and an edge that is long against its step would
  // otherwise run on for as many as 2^53 samples.
  bool StoreExhausted() const;
  // Appends a new, empty layer; a failed append leaves the last layer open.
  void CloseLayer();
  // Counts one unit of work; every 63rd unit asks the render thread for a
  // user break. True when the user asked to stop.
  bool BreakCheck();
  // The particle path's variant: asks for a break whenever the number of
  // positions is a multiple of 63, without the counter.
  bool ParticleBreakCheck();

 private:
  SolidSplineData& node_;
  BaseThread* thread_;
  Real k0_;
  BreakCounter break_counter_;
  Int64 open_layer_ = -1;
  Int64 unstored_in_a_row_ = 0;  // positions that found no room, since the last one stored
  Int32 exclude_mask_ = 0, visible_a_ = 1, visible_b_ = 1, visible_c_ = 1;
};

// The emission paths, one per kind of source.
Emission EmitPolygonBlobs(BlobEmitter& emitter, const EmissionEntry& entry);
Emission EmitPointBlobs(BlobEmitter& emitter, const EmissionEntry& entry);
Emission EmitNullBlob(BlobEmitter& emitter, const EmissionEntry& entry);
Emission EmitSphereBlob(BlobEmitter& emitter, const EmissionEntry& entry);
Emission EmitSplineBlobs(BlobEmitter& emitter, const EmissionEntry& entry);
Emission EmitParticleBlobs(BlobEmitter& emitter, const EmissionEntry& entry, BaseDocument* doc);

// Pass 1: reads the object list of `node` (resolved in `node_doc`) into
// `listed` and walks each entry through its caches (links resolved in
// `render_doc`) into `sources`. False when the list yields nothing.
Bool GatherSources(FuctionData& gathering, BaseList2D* node, BaseDocument* node_doc, BaseDocument* render_doc, int flag,
                   GeDynamicArray<ObjectBlob>& listed, GeDynamicArray<ObjectBlob>& sources);
// Pass 2: builds the render list from the source list, keeping what pass 3
// can draw and splitting line objects into one owned spline per segment.
void BuildRenderList(const GeDynamicArray<ObjectBlob>& sources, GeDynamicArray<ObjectBlob>& render_list);
// Splits one line object entry into per-segment splines appended to
// `render_list`.
void SplitLineObject(const ObjectBlob& line_entry, GeDynamicArray<ObjectBlob>& render_list);

// The colour an entry draws with when it does not use its own: the colour
// gradient at 0, or `fallback` without a gradient.
LVector EntryGradientColor(const BlobEmitter& emitter, const LVector& fallback);

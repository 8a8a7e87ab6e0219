// Render preparation: turns the object list into the blob store before each
// render, and frees it afterwards.
#include "shader/blobs/render_preparation.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "description/vpsplines.h"
#include "shader/blobs/gathered_objects.h"
#include "shader/blobs/parameters.h"
#include "shader/blobs/solid_spline_data.h"

namespace {

constexpr Int64 kStoreBlock = 4096;
constexpr Int64 kMaxStoreCount = std::numeric_limits<Int32>::max();
constexpr Int64 kLayerBlock = 1024;
constexpr Int64 kListBlock = 4;
constexpr Int32 kBreakInterval = 63;
constexpr LONG kNoiseSeed = 100;

// Maps the render's colour choice to the gradients' colour profile setting.
Int32 MapColorChoice(Int32 choice) {
  switch (choice) {
    case 1: return 0;
    case 2: return 1;
    default: return 2;
  }
}

// Stored in place of a colour component that is 0 or not a number, so that
// every blob carries some colour.
Real NonZeroComponent(Real c) { return (c == 0.0 || std::isnan(c)) ? 1e-8 : c; }

// Step 9 of preparation, and part of every break: the per-segment splines
// belong to render preparation.
void DestroyOwnedObjects(GeDynamicArray<ObjectBlob>& render_list) {
  for (Int64 i = 0; i < render_list.GetCount(); ++i) {
    ObjectBlob& e = render_list[i];
    if (e.owned && e.op) {
      BaseObject* op = e.op->AsObject();
      BaseObject::Free(op);
      e.op = nullptr;
    }
  }
}

// Resolves what pass 3 draws for one render-list entry and hands it to its
// emission path.
Emission EmitEntry(BlobEmitter& emitter, const ObjectBlob& e, BaseDocument* doc) {
  EmissionEntry entry;
  entry.source = &e;
  entry.mg = e.mg;
  entry.op = e.op->AsObject();
  if (!entry.op) return Emission::kDone;
  LONG type = entry.op->GetType();
  bool polygon_selection = false;
  if (e.tag) {
    LONG tag_type = e.tag->GetType();
    if (tag_type == TAG_POINT_SELECTION || tag_type == TAG_POLYGON_SELECTION) {
      BaseList2D* main = e.tag->GetMain();
      entry.op = main ? main->AsObject() : nullptr;
      entry.selection = static_cast<SelectionTag*>(e.tag)->GetBaseSelect();
      // A tag whose object the host cannot give draws nothing.
      if (!entry.op) return Emission::kDone;
      if (entry.selection && tag_type == TAG_POINT_SELECTION) type = OBJECT_POINT;
      if (entry.selection && tag_type == TAG_POLYGON_SELECTION) polygon_selection = true;
    }
  }
  emitter.BeginEntry(e);
  if (polygon_selection) return EmitPolygonBlobs(emitter, entry);
  switch (type) {
    case OBJECT_POLYGON: return EmitPolygonBlobs(emitter, entry);
    case OBJECT_POINT: return EmitPointBlobs(emitter, entry);
    case OBJECT_NULL: return EmitNullBlob(emitter, entry);
    case OBJECT_SPHERE: return EmitSphereBlob(emitter, entry);
    case OBJECT_SPLINE: return EmitSplineBlobs(emitter, entry);
    case OBJECT_PARTICLE_GROUP: return EmitParticleBlobs(emitter, entry, doc);
    default: return Emission::kDone;
  }
}

}  // namespace

// ---- the blob store's shared operations

BlobEmitter::BlobEmitter(SolidSplineData& node, BaseThread* thread, Real k0) : node_(node), thread_(thread), k0_(k0) {}

void BlobEmitter::BeginEntry(const ObjectBlob& entry) {
  exclude_mask_ = entry.exclude_mask;
  visible_a_ = entry.visible_a;
  visible_b_ = entry.visible_b;
  visible_c_ = entry.visible_c;
  TakeOpenLayer();
}

void BlobEmitter::TakeOpenLayer() { open_layer_ = node_.layers.GetCount() - 1; }

void BlobEmitter::AddBlob(const LVector& p, Real k, const LVector& c) {
  Int32 position = 0;
  if (AppendPosition(p, &position)) AppendBlob(position, k, c);
}

bool BlobEmitter::AppendPosition(const LVector& p, Int32* position) {
  const Int64 index = node_.positions.GetCount();
  // Blobs name their positions, and layers their blobs, by 32-bit indices.
  if (index >= kMaxStoreCount || !node_.positions.Append(p)) {
    ++unstored_in_a_row_;
    return false;
  }
  unstored_in_a_row_ = 0;
  *position = Int32(index);
  return true;
}

bool BlobEmitter::StoreExhausted() const { return unstored_in_a_row_ >= kStoreBlock; }

void BlobEmitter::AppendBlob(Int32 position, Real k, const LVector& c) {
  Blob blob;
  blob.size_sq = k * k;
  blob.color = LVector(NonZeroComponent(c.x), NonZeroComponent(c.y), NonZeroComponent(c.z));
  blob.position = position;
  blob.exclude_mask = exclude_mask_;
  blob.visible_a = visible_a_;
  blob.visible_b = visible_b_;
  blob.visible_c = visible_c_;
  const Int64 index = node_.blobs.GetCount();
  // A blob whose position or index cannot be stored stays invisible: the
  // store only ever refers to what was appended.
  if (!node_.blobs.Append(blob)) return;
  node_.layers[open_layer_].indices.Append(Int32(index));
}

void BlobEmitter::CloseLayer() { AppendEmptyLayer(node_.layers); }

Int32 LowInt32(Int64 count) {
  const uint32_t low = uint32_t(uint64_t(count));
  // Read back as two's complement, without a conversion that is the
  // compiler's choice.
  return low <= uint32_t(std::numeric_limits<Int32>::max()) ? Int32(low) : -Int32(~low) - 1;
}

namespace {

// True for the counts at which the break check asks the render thread for a
// user break: the multiples of 63 (0 included).
bool IsBreakCount(Int32 count) { return count % kBreakInterval == 0; }

}  // namespace

bool BreakCounter::Count() {
  count_ = LowInt32(Int64(count_) + 1);
  return IsBreakCount(count_);
}

bool BlobEmitter::BreakCheck() {
  if (!thread_) return false;
  return break_counter_.Count() && thread_->TestBreak();
}

bool BlobEmitter::ParticleBreakCheck() {
  if (!thread_) return false;
  return IsBreakCount(LowInt32(node_.positions.GetCount())) && thread_->TestBreak();
}

LVector EntryGradientColor(const BlobEmitter& emitter, const LVector& fallback) {
  const Gradient* g = emitter.Node().function_data.color_gradient;
  return g ? g->CalcGradientPixel(0.0) : fallback;
}

// ---- pass 1, gathering

Bool GatherSources(FuctionData& gathering, BaseList2D* node, BaseDocument* node_doc, BaseDocument* render_doc, int flag,
                   GeDynamicArray<ObjectBlob>& listed, GeDynamicArray<ObjectBlob>& sources) {
  if (gathering.GetInexObjects(node, node_doc, VPSPLINES_OBJECTS, listed) == 0) return false;
  GatheredObjects gathered(sources);
  for (Int64 i = 0; i < listed.GetCount(); ++i) {
    ObjectBlob& e = listed[i];
    if (!e.op) continue;
    const LONG type = e.op->GetType();
    // Line objects, nulls, spheres and particle groups are drawn as they are.
    if (type == OBJECT_LINE || type == OBJECT_NULL || type == OBJECT_SPHERE || type == OBJECT_PARTICLE_GROUP) {
      sources.Append(e);
      continue;
    }
    if (e.op->IsInstanceOf(TAG_BASE)) {
      e.tag = static_cast<BaseTag*>(e.op);
      e.op = e.tag->GetMain();
    }
    // A tag without an object has nothing to walk.
    BaseObject* op = e.op ? e.op->AsObject() : nullptr;
    if (op) gathering.GetDeformedObject(op, render_doc, e, sources, flag, gathered);
  }
  return true;
}

// ---- pass 2, the keep-and-drop rule

void BuildRenderList(const GeDynamicArray<ObjectBlob>& sources, GeDynamicArray<ObjectBlob>& render_list) {
  for (Int64 i = 0; i < sources.GetCount(); ++i) {
    const ObjectBlob& s = sources[i];
    if (!s.op) continue;
    switch (s.op->GetType()) {
      case OBJECT_POLYGON:
      case OBJECT_NULL:
      case OBJECT_POINT:
      case OBJECT_SPHERE:
      case OBJECT_PARTICLE_GROUP:
        render_list.Append(ObjectBlob(s.op, s.tag, s.mg, s.color, s.use_color, s.exclude_mask, s.visible_a, s.visible_b,
                                      s.visible_c, 0));
        break;
      case OBJECT_LINE: SplitLineObject(s, render_list); break;
      default: break;  // spline objects reach pass 3 only as their per-segment splines
    }
  }
}

// ---- InitRender and FreeRender

LONG SolidSplineData::InitRender(VideoPostStruct* vps, GeListNode* node) {
  BaseThread* thread = vps->thread;
  if (vps->vd) {
    if (const RayParameter* rp = vps->vd->GetRayParameter(0)) {
      init_render_struct.linear_workflow = rp->color_switch;
      init_render_struct.document_color_profile = MapColorChoice(rp->color_choice);
    }
  }
  BaseList2D* element = static_cast<BaseList2D*>(node);
  BaseDocument* doc = element ? element->GetDocument() : nullptr;
  // A node without an element reads every parameter's preset.
  std::optional<BaseContainer> no_parameters;
  const BaseContainer* data = element ? element->GetDataInstance() : &no_parameters.emplace();
  prepared = 1;

  const Real k0 = TakeParameterSnapshot(*this, *data, *vps);

  GeDynamicArray<ObjectBlob> listed(kListBlock);
  GeDynamicArray<ObjectBlob> sources(kListBlock);
  GeDynamicArray<ObjectBlob> render_list(kListBlock);
  blobs.SetBlockSize(kStoreBlock);
  positions.SetBlockSize(kStoreBlock);
  layers.SetBlockSize(kLayerBlock);

  if (!GatherSources(function_data, element, doc, vps->doc, vps->flags & 1, listed, sources)) return RAY_OK;
  if (sources.GetCount() == 0) return RAY_OK;
  listed.Free();
  if (!AppendEmptyLayer(layers)) {
    FreeRender();
    return RAY_NOMEM;
  }

  BuildRenderList(sources, render_list);

  // Pass 3: every entry of the render list becomes blobs.
  BlobEmitter emitter(*this, thread, k0);
  for (Int64 i = 0; i < render_list.GetCount(); ++i) {
    const ObjectBlob& e = render_list[i];
    if (!e.op) continue;
    if (EmitEntry(emitter, e, vps->doc) == Emission::kUserBreak) {
      FreeRender();
      DestroyOwnedObjects(render_list);
      return RAY_USERBREAK;
    }
  }
  DestroyOwnedObjects(render_list);

  if (noise_type != NOISE_UNAVAILABLE) noise = C4DNoise::Alloc(kNoiseSeed);
  // A generator that fails to initialise stays allocated until FreeRender.
  if (!noise || !noise->InitFbm(8, Real(SReal(2.1)), 0.5)) noise_type = NOISE_UNAVAILABLE;
  // Without the laid-out visits shading walks the layers: same result.
  visits.Build(layers, blobs, positions, stride);
  return RAY_OK;
}

void SolidSplineData::FreeRender() {
  layers.Free();
  blobs.Free();
  positions.Free();
  C4DNoise::Free(noise);
  visits.Free();
}

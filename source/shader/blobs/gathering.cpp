#include "shader/blobs/gathering.h"

namespace {

constexpr LONG kTakesPart = 0x1;
constexpr LONG kOwnColor = 0x2;
// A compositing switch that is off hides the element from the rays of
// `mask_bits`.
struct CompositingSwitch {
  LONG id;
  Int32 mask_bits;
};
constexpr CompositingSwitch kMaskSwitches[] = {
    {COMPOSITINGTAG_SEEN_BY_GI, RAYTYPE_GI},
    {COMPOSITINGTAG_SEEN_BY_AO, RAYTYPE_AO},
    {COMPOSITINGTAG_SEEN_BY_REFRACTION, RAYTYPE_REFRACTION},
    {COMPOSITINGTAG_SEEN_BY_REFLECTION, RAYTYPE_REFLECTION},
    {COMPOSITINGTAG_SEEN_BY_TRANSPARENCY, RAYTYPE_TRANSPARENCY},
};
constexpr LONG kSwitchVisibleA = COMPOSITINGTAG_SEEN_BY_CAMERA;
constexpr LONG kSwitchVisibleB = COMPOSITINGTAG_SEEN_BY_REFLECTION;
constexpr LONG kSwitchVisibleC = COMPOSITINGTAG_SEEN_BY_TRANSPARENCY;

void ReadColor(LONG flags, const BaseList2D* entry, const BaseList2D* object, const ObjectColorProperties& props,
               ObjectBlob& record) {
  record.color = LVector(0.0, 0.0, 0.0);
  record.use_color = 0;
  if (!(flags & kOwnColor)) return;
  if (object->GetType() == OBJECT_PARTICLE_GROUP) {
    // A particle group keeps its colour in its own container (the list
    // entry's: for a tag entry, the tag's), not in its display colour.
    record.color = entry->GetDataInstance()->GetVector(PARTICLE_GROUP_COLOR, LVector(0.0, 0.0, 0.0));
    record.use_color = 1;
    return;
  }
  switch (props.mode) {
    case 0:
    case 3: return;  // the object's colour comes from elsewhere: the gradient takes over
    case 2: record.color = props.color; break;
    default: break;  // black, but drawn with the entry's colour
  }
  record.use_color = 1;
}

void ReadCompositing(BaseList2D* object, ObjectBlob& record) {
  record.exclude_mask = 0;
  record.visible_a = record.visible_b = record.visible_c = 1;
  if (!object->IsInstanceOf(OBJECT_BASE)) return;
  BaseTag* tag = static_cast<BaseObject*>(object)->GetTag(TAG_COMPOSITING, 0);
  const BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return;
  for (const CompositingSwitch& s : kMaskSwitches) {
    if (!bc->GetBool(s.id, false)) record.exclude_mask |= s.mask_bits;
  }
  record.visible_a = bc->GetBool(kSwitchVisibleA, false) ? 1 : 0;
  record.visible_b = bc->GetBool(kSwitchVisibleB, false) ? 1 : 0;
  record.visible_c = bc->GetBool(kSwitchVisibleC, false) ? 1 : 0;
}

}  // namespace

int FuctionData::GetInexObjects(BaseList2D* node, BaseDocument* doc, int id, GeDynamicArray<ObjectBlob>& list) {
  const BaseContainer* data = node ? node->GetDataInstance() : nullptr;
  if (!data) return 0;
  // A private copy: the node's own parameter stays untouched for the whole
  // walk, whatever the scene does meanwhile.
  const GeData* stored = data->GetDataPointer(id);
  const GeData copy = stored ? *stored : GeData();
  const auto* objects = static_cast<const InExcludeData*>(copy.GetCustomDataType(CUSTOMDATATYPE_INEXCLUDE_LIST));
  if (!objects) return 0;
  const LONG n = objects->GetObjectCount();
  if (n == 0) return 0;

  for (LONG i = 0; i < n; ++i) {
    const LONG flags = objects->GetFlags(i);
    if (!(flags & kTakesPart)) continue;
    BaseList2D* entry = objects->ObjectFromIndex(doc, i);
    if (!entry) continue;

    BaseTag* tag = nullptr;
    BaseList2D* object = entry;
    if (entry->IsInstanceOf(TAG_BASE)) {
      tag = static_cast<BaseTag*>(entry);
      object = tag->GetMain();
      if (!object) continue;  // a tag without an object gives nothing to draw
    }
    // Only scene objects can be disabled or carry a display colour.
    ObjectColorProperties props;
    props.mode = 0;
    if (object->IsInstanceOf(OBJECT_BASE)) {
      const auto* op = static_cast<const BaseObject*>(object);
      if (!op->GetDeformMode()) continue;
      op->GetColorProperties(&props);
    }

    ObjectBlob record;
    record.op = entry;
    record.tag = tag;
    ReadColor(flags, entry, object, props, record);
    ReadCompositing(object, record);
    record.mg = object->IsInstanceOf(OBJECT_BASE) ? static_cast<const BaseObject*>(object)->GetMg() : LMatrix();
    record.owned = 0;
    list.Append(record);  // a record that cannot be appended is dropped
  }
  return int(list.GetCount());
}

// Tests play the host: they build scenes through the interface, as a
// plug-in may, and reach behind it to the host's own objects for what only
// the host does (caches, fault injection, what a dialog shows). These turn
// an interface pointer into the host object behind it; host::Interface (found
// by argument lookup) goes the other way.
#pragma once

#include "c4d.h"
#include "host_basecontainer.h"
#include "host_basedocument.h"
#include "host_baseobject.h"
#include "host_baseselect.h"
#include "host_basetag.h"
#include "host_particles.h"
#include "host_videopost.h"
#include "shader/blobs/solid_spline_data.h"

namespace testing_support {

inline host::BaseList2D* HostOf(const BaseList2D* n) { return host::FromInterfaceAs<host::BaseList2D>(n); }
inline host::BaseObject* HostOf(const BaseObject* op) { return host::FromInterfaceAs<host::BaseObject>(op); }
inline host::PolygonObject* HostOf(const PolygonObject* op) { return host::FromInterfaceAs<host::PolygonObject>(op); }
inline host::SplineObject* HostOf(const SplineObject* op) { return host::FromInterfaceAs<host::SplineObject>(op); }
inline host::BaseTag* HostOf(const BaseTag* tag) { return host::FromInterfaceAs<host::BaseTag>(tag); }
inline host::SelectionTag* HostOf(const SelectionTag* tag) { return host::FromInterfaceAs<host::SelectionTag>(tag); }
inline host::BaseDocument* HostOf(const BaseDocument* doc) { return host::FromInterfaceAs<host::BaseDocument>(doc); }
inline host::BaseSelect* HostOf(const BaseSelect* s) {
  return s ? host::BaseSelect::Of(reinterpret_cast<const C4D_SelectRef*>(s)->select) : nullptr;
}
inline host::BaseThread* HostOf(BaseThread* thread) { return reinterpret_cast<host::BaseThread*>(thread); }
// The particle group behind an object of type OBJECT_PARTICLE_GROUP.
inline host::ParticleGroup* ParticleGroupOf(const BaseObject* op) {
  return host::FromInterfaceAs<host::ParticleGroup>(op);
}

// A video post element of the host's, as a test holds one for the effect:
// passed to the effect's hooks as the interface pointer it converts to.
class VideoPostElement {
 public:
  explicit VideoPostElement(LONG plugin_id = ID_SOLIDSPLINES_VIDEOPOST) : element_(plugin_id) {}
  BaseVideoPost* get() { return host::Interface(&element_); }
  operator BaseVideoPost*() { return get(); }  // NOLINT: stands for the element in calls
  BaseVideoPost* operator->() { return get(); }
  void SetDocument(BaseDocument* doc) { element_.SetDocument(HostOf(doc)); }
  host::BaseVideoPost& Host() { return element_; }

 private:
  host::BaseVideoPost element_;
};

}  // namespace testing_support

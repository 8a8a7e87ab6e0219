// The host's side of the render records: its render threads, its times and
// the video post elements of a render setting. The records it hands to a
// video post (VideoPostStruct, VolumeData, Ray, RayParameter, BaseTime) are
// the interface's own plain structs.
#pragma once

#include <atomic>

#include "c4d_hosttable.h"
#include "c4d_videopost.h"
#include "host_baselist.h"

namespace host {

using ::BaseTime;
using ::Ray;
using ::RayParameter;
using ::VideoPostStruct;
using ::VolumeData;

// A time holding both parts exactly as given. The host's own times (a
// particle's age, say) need not be whole fractions.
inline BaseTime ExactTime(Real numerator, Real denominator) {
  BaseTime t;
  t.SetNumerator(numerator);
  t.SetDenominator(denominator);
  return t;
}
// The time `numerator / denominator` rounded as the interface's BaseTime
// rounds it, a replaced denominator reported as a failed check.
BaseTime RoundedTime(Real numerator, Real denominator);

// A render thread. Its break test answers true once the render is to stop;
// the host and tests script it.
class BaseThread {
 public:
  Bool TestBreak();

  // Ask the render to stop (every later test answers true).
  void RequestBreak() { requested_.store(true); }
  // The n-th test from now on (1 = the next) and every later one answers
  // true; 0 switches the scripted break off.
  void BreakAtTest(Int64 n);
  // Break tests made so far.
  Int64 TestCount() const { return tests_.load(); }

  static BaseThread* Of(C4D_Thread* h) { return reinterpret_cast<BaseThread*>(h); }

 private:
  std::atomic<bool> requested_{false};
  std::atomic<Int64> tests_{0};
  std::atomic<Int64> break_at_{0};
};

// A video post node of a render setting: carries the effect's parameter
// container and the plug-in's node data.
class BaseVideoPost : public BaseList2D {
 public:
  explicit BaseVideoPost(LONG plugin_id) : BaseList2D(plugin_id) {}
};

inline ::BaseVideoPost* Interface(const BaseVideoPost* node) { return ToInterface<::BaseVideoPost>(node); }
inline ::BaseThread* Interface(BaseThread* thread) { return reinterpret_cast<::BaseThread*>(thread); }

}  // namespace host

#include "call_faults.h"

#include <atomic>
#include <cstddef>

namespace {

constexpr size_t kCalls = size_t(host::HostCall::kSplineLengthInit) + 1;

struct CallState {
  std::atomic<int64_t> made{0};
  std::atomic<int64_t> fail_at{-1};  // call number to fail, -1 for none
  std::atomic<bool> fail_all{false};
};

CallState states[kCalls];

CallState& StateOf(host::HostCall call) { return states[size_t(call)]; }

}  // namespace

namespace host {
namespace platform_internal {

bool CallFails(host::HostCall call) {
  CallState& s = StateOf(call);
  const int64_t n = s.made.fetch_add(1);
  if (s.fail_all.load()) return true;
  int64_t target = n;
  // Only the call that the countdown names fails, once.
  return s.fail_at.compare_exchange_strong(target, -1);
}

}  // namespace platform_internal

void FailCallAfter(HostCall call, int64_t n) {
  CallState& s = StateOf(call);
  s.fail_at.store(s.made.load() + n);
}

void FailCallAlways(HostCall call, bool on) { StateOf(call).fail_all.store(on); }

void ResetCallFaults() {
  for (CallState& s : states) {
    s.fail_at.store(-1);
    s.fail_all.store(false);
  }
}

int64_t CallCount(HostCall call) { return StateOf(call).made.load(); }

}  // namespace host

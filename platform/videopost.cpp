#include <cmath>

#include "c4d_memory.h"
#include "c4d_videopost.h"
#include "host_memory.h"

namespace {

// Rounds a value of zero or more to the nearest whole number, halves up.
// Unlike floor(v + 0.5) it is exact just below a half and beyond 2^52, as
// v - floor(v) is exact; std::round is not used, as MinGW-w64's rounds
// 0.49999999999999994 up.
Real RoundHalfUp(Real v) {
  Real whole = std::floor(v);
  return v - whole >= 0.5 ? whole + 1.0 : whole;
}

}  // namespace

BaseTime::BaseTime(Real numerator, Real denominator) {
  Real n = RoundHalfUp(std::fabs(numerator));
  Real d = RoundHalfUp(std::fabs(denominator));
  bool negative = (numerator < 0) != (denominator < 0);
  if (!(d >= 1.0)) {
    GeFailedCheck(__FILE__, __LINE__);
    d = 1.0;
  }
  numerator_ = negative && n != 0.0 ? -n : n;
  denominator_ = d;
}

Bool BaseThread::TestBreak() {
  Int64 n = tests_.fetch_add(1) + 1;
  if (requested_.load() || host::MemoryLimitRefused()) return true;
  Int64 at = break_at_.load();
  return at > 0 && n >= at;
}

void BaseThread::BreakAtTest(Int64 n) { break_at_.store(n > 0 ? tests_.load() + n : 0); }

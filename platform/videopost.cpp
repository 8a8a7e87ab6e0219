#include <cmath>

#include "c4d_memory.h"
#include "c4d_videopost.h"

namespace {

// Nearest whole number by magnitude, halves away from zero.
Real RoundHalfAway(Real v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

}  // namespace

BaseTime::BaseTime(Real numerator, Real denominator) {
  Real n = RoundHalfAway(std::fabs(numerator));
  Real d = RoundHalfAway(std::fabs(denominator));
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
  if (requested_.load()) return true;
  Int64 at = break_at_.load();
  return at > 0 && n >= at;
}

void BaseThread::BreakAtTest(Int64 n) { break_at_.store(n > 0 ? tests_.load() + n : 0); }

#include <cmath>

#include "c4d_memory.h"
#include "c4d_videopost.h"

BaseTime::BaseTime(Real numerator, Real denominator) {
  // std::round takes halves away from zero and, unlike floor(v + 0.5), is
  // exact just below a half and for values beyond 2^52.
  Real n = std::round(std::fabs(numerator));
  Real d = std::round(std::fabs(denominator));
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

#include "host_memory.h"
#include "host_videopost.h"

namespace host {

BaseTime RoundedTime(Real numerator, Real denominator) {
  bool replaced = false;
  const BaseTime t = BaseTime::Rounded(numerator, denominator, &replaced);
  if (replaced) ReportFailedCheck(__FILE__, __LINE__);
  return t;
}

Bool BaseThread::TestBreak() {
  Int64 n = tests_.fetch_add(1) + 1;
  if (requested_.load() || MemoryLimitRefused()) return true;
  Int64 at = break_at_.load();
  return at > 0 && n >= at;
}

void BaseThread::BreakAtTest(Int64 n) { break_at_.store(n > 0 ? tests_.load() + n : 0); }

}  // namespace host

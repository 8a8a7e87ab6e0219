// Render records: times and the render thread's break test.
#include "c4d_memory.h"
#include "c4d_videopost.h"
#include "kept_table.h"

BaseTime::BaseTime(Real numerator, Real denominator) {
  bool replaced = false;
  *this = Rounded(numerator, denominator, &replaced);
  if (replaced) GeFailedCheck(__FILE__, __LINE__);
}

Bool BaseThread::TestBreak() { return c4d_module::Host().thread.test_break(reinterpret_cast<C4D_Thread*>(this)) != 0; }

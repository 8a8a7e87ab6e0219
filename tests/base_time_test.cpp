// Time values built from a numerator and a denominator: whole parts, the
// sign on the numerator, and a denominator below 1 reported and replaced.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d.h"
#include "host_memory.h"
#include "support/host_view.h"

namespace {

using testing_support::HostOf;

// The sign is settled apart from the rounding: in 2 over -0.3 the denominator rounds to 0 and
// becomes 1, yet its minus still reaches the numerator, giving -2 over 1. The input just below a
// half rules out rounding by adding 0.5, since that sum is 1 in double precision.
TEST(BaseTime, ConstructorKeepsWholePartsWithTheSignOnTheNumerator) {
  struct Case {
    const char* what;
    Real numerator, denominator;
    Real held_numerator, held_denominator;
    bool failed_check;
  } cases[] = {
      {"whole parts stay", 3, 4, 3, 4, false},
      {"halves go away from zero", 2.5, 3.5, 3, 4, false},
      {"below a half goes down", 2.4999, 3.49, 2, 3, false},
      {"just below a half goes down", 0.49999999999999994, 1, 0, 1, false},
      {"negative halves away from zero", -2.5, 3, -3, 3, false},
      {"negative denominator moves the sign up", 5, -2, -5, 2, false},
      {"two negatives give a positive quotient", -5, -2, 5, 2, false},
      {"a zero numerator carries no sign", -0.2, 3, 0, 3, false},
      {"denominator 0 is reported and becomes 1", 7, 0, 7, 1, true},
      {"denominator rounding to 0 is reported", 7, 0.4, 7, 1, true},
      {"negative small denominator keeps the quotient's sign", 2, -0.3, -2, 1, true},
      {"denominator rounding up to 1 is fine", 7, 0.5, 7, 1, false},
      {"a denominator that is not a number is reported", 1, NAN, 1, 1, true},
  };
  for (const Case& c : cases) {
    // The count checked below must be that of this row alone.
    host::ClearFailedChecks();
    BaseTime t(c.numerator, c.denominator);
    EXPECT_EQ(t.GetNumerator(), c.held_numerator) << c.what;
    // -0.2 could round to a zero that keeps its minus, and EXPECT_EQ takes -0.0 and 0 as equal.
    EXPECT_FALSE(std::signbit(t.GetNumerator()) && t.GetNumerator() == 0.0) << c.what << ": negative zero";
    EXPECT_EQ(t.GetDenominator(), c.held_denominator) << c.what;
    EXPECT_EQ(host::FailedChecks().size(), c.failed_check ? 1u : 0u) << c.what;
  }
}

// The constructor would hold 1 over 1 for these parts; here 1.25 over 0.5 stays and gives 2.5.
TEST(BaseTime, ExactKeepsThePartsAsGiven) {
  BaseTime t = host::ExactTime(1.25, 0.5);
  EXPECT_EQ(t.GetNumerator(), 1.25);
  EXPECT_EQ(t.GetDenominator(), 0.5);
  EXPECT_EQ(t.Get(), 2.5);
}

}  // namespace

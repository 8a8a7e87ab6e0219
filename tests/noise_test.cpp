// The host's noise generator.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "c4d.h"
#include "host_memory.h"
#include "host_noise.h"
#include "support/run_together.h"

namespace {

// The kinds that give real noise. Other numbers answer 0, as KindsWithoutNoiseAnswerZero checks.
const NoiseType kKinds[] = {NOISE_GRADIENT, NOISE_FBM, NOISE_TURBULENCE};

// Shorthand for the common case: not planar, at time 0 and without a repeat. Tests that vary one
// of these call Noise directly.
Real Sample(const C4DNoise* n, NoiseType type, const LVector& p, Real octaves = 4.0, LONG absolute = 0) {
  return n->Noise(type, 0, p, 0.0, octaves, absolute, 0.0, 0.0, 0);
}

// Points spread over positive, negative and far coordinates.
std::vector<LVector> SamplePoints() {
  std::vector<LVector> points;
  for (int i = 0; i < 400; ++i) {
    // The sines keep x within 13.3 of zero and y between about -10.1 and 4.1, while z climbs from
    // -20 to about 49. With the two far points below, the set holds 402 points.
    const Real t = Real(i);
    points.push_back(LVector(std::sin(t * 1.7) * 13.3, std::cos(t * 0.9) * 7.1 - 3.0, t * 0.173 - 20.0));
  }
  points.push_back(LVector(1e12 + 0.5, -3e15, 2.25));
  // At 1e300 a double has no fraction left, so x and y lie on whole numbers and only z = 0.75 lies
  // between lattice planes.
  points.push_back(LVector(-1e300, 1e300, 0.75));
  return points;
}

class Noise : public ::testing::Test {
 protected:
  void SetUp() override {
    noise = C4DNoise::Alloc(100);
    ASSERT_NE(noise, nullptr);
    // Passing 2.1 through SReal rounds it to single precision. Generators compared with this one
    // must be given the same expression, since a plain 2.1 is a slightly different number.
    ASSERT_TRUE(noise->InitFbm(8, Real(SReal(2.1)), 0.5));
  }
  // Also runs when SetUp stopped at a failed assertion; Free accepts the null pointer left in that
  // case.
  void TearDown() override { C4DNoise::Free(noise); }
  C4DNoise* noise = nullptr;
};

TEST_F(Noise, SameSeedSameValuesOtherSeedOtherValues) {
  C4DNoise* same = C4DNoise::Alloc(100);
  C4DNoise* other = C4DNoise::Alloc(101);
  ASSERT_NE(same, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(same->InitFbm(8, Real(SReal(2.1)), 0.5));
  ASSERT_TRUE(other->InitFbm(8, Real(SReal(2.1)), 0.5));
  for (NoiseType type : kKinds) {
    int differing = 0;
    for (const LVector& p : SamplePoints()) {
      EXPECT_EQ(Sample(noise, type, p), Sample(same, type, p)) << "type " << type;
      // Adds 1 for each point where the seeds disagree. Two seeds may agree by chance at some
      // points, so more than 300 of the 402 is asked for, not all of them.
      differing += Sample(noise, type, p) != Sample(other, type, p);
    }
    EXPECT_GT(differing, 300) << "type " << type;
  }
  C4DNoise::Free(same);
  C4DNoise::Free(other);
  // Free takes the pointer by reference and clears it.
  EXPECT_EQ(other, nullptr);
}

TEST_F(Noise, ValuesLieInZeroToOneAndUseTheRange) {
  for (NoiseType type : kKinds) {
    for (LONG absolute : {0, 1}) {
      // Started at the opposite ends of the range, so the samples pull lo down and hi up. The
      // spread check below then catches a generator that answers nearly the same value everywhere.
      Real lo = 1.0, hi = 0.0;
      for (const LVector& p : SamplePoints()) {
        const Real v = Sample(noise, type, p, 4.0, absolute);
        ASSERT_GE(v, 0.0) << "type " << type << " absolute " << absolute;
        ASSERT_LE(v, 1.0) << "type " << type << " absolute " << absolute;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      EXPECT_GT(hi - lo, 0.2) << "type " << type << " absolute " << absolute;
    }
  }
}

// Gradient noise vanishes on lattice points: the gradient kind answers the
// middle there, turbulence 0 where every octave is on its lattice (the
// origin), and a point that is not finite counts as a lattice point.
TEST_F(Noise, LatticePointsAndPointsThatAreNotFinite) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  for (const LVector& p : {LVector(0, 0, 0), LVector(3, -7, 12), LVector(nan, 0.3, 0.3), LVector(0.3, inf, -inf)}) {
    EXPECT_EQ(Sample(noise, NOISE_GRADIENT, p), 0.5);
  }
  // The point (3, -7, 12) is left out here: the second octave scales it by about 2.1, which gives
  // x = 6.3, off the lattice, so turbulence need not be 0 there.
  for (const LVector& p : {LVector(0, 0, 0), LVector(nan, 0.3, 0.3), LVector(0.3, inf, -inf)}) {
    EXPECT_EQ(Sample(noise, NOISE_TURBULENCE, p), 0.0);
  }
  // A time that is not a number makes the sampled point not finite, and an octave count that is
  // not a number must not break the octave loop. The answer is the middle value.
  EXPECT_EQ(noise->Noise(NOISE_FBM, 0, LVector(0.4, 0.4, 0.4), nan, nan, 0, nan, nan, 0), 0.5);
}

TEST_F(Noise, KindsWithoutNoiseAnswerZero) {
  // Numbers on both sides of the valid kinds, plus 0, which the effect's parameter offers as
  // "None".
  for (LONG type : {0, 99, 4, -1}) {
    EXPECT_EQ(Sample(noise, static_cast<NoiseType>(type), LVector(0.3, 0.6, 0.9)), 0.0) << "type " << type;
  }
}

TEST_F(Noise, OctavesOfTheFractalKinds) {
  // Left without InitFbm, to show that the fractal kind then falls back to a single octave even
  // when 4 are asked for.
  C4DNoise* fresh = C4DNoise::Alloc(100);
  ASSERT_NE(fresh, nullptr);
  for (const LVector& p : SamplePoints()) {
    const Real gradient = Sample(noise, NOISE_GRADIENT, p);
    EXPECT_EQ(Sample(noise, NOISE_FBM, p, 1.0), gradient) << "one octave is the gradient noise";
    EXPECT_EQ(Sample(noise, NOISE_FBM, p, 0.0), gradient) << "at least one octave";
    EXPECT_EQ(Sample(noise, NOISE_FBM, p, 3.9), Sample(noise, NOISE_FBM, p, 3.0)) << "whole octaves";
    EXPECT_EQ(Sample(noise, NOISE_FBM, p, 100.0), Sample(noise, NOISE_FBM, p, 8.0)) << "at most InitFbm's";
    EXPECT_EQ(Sample(fresh, NOISE_FBM, p, 4.0), gradient) << "one octave before InitFbm";
  }
  C4DNoise::Free(fresh);
}

TEST_F(Noise, PlanarRepeatAndTime) {
  for (const LVector& p : SamplePoints()) {
    // Skips the far points. Near 1e12 neighbouring doubles are about 0.0001 apart, so adding 0.75
    // or a period would round by far more than the 1e-9 allowed below.
    if (std::fabs(p.x) > 1e6) continue;
    for (NoiseType type : kKinds) {
      EXPECT_EQ(noise->Noise(type, 1, p, 0.0, 4.0, 0, 0.0, 0.0, 0),
                noise->Noise(type, 1, LVector(p.x, p.y, p.z * 3.0 - 5.0), 0.0, 4.0, 0, 0.0, 0.0, 0))
          << "planar ignores z";
      EXPECT_EQ(noise->Noise(type, 0, p, 0.75, 4.0, 0, 0.0, 0.0, 0),
                Sample(noise, type, LVector(p.x + 0.75, p.y + 0.75, p.z + 0.75)))
          << "time drifts along the diagonal";
    }
    // Shifting a point rounds its fraction, hence the tolerance.
    EXPECT_NEAR(noise->Noise(NOISE_GRADIENT, 0, p, 0.0, 1.0, 0, 0.0, 0.0, 16),
                noise->Noise(NOISE_GRADIENT, 0, LVector(p.x + 16.0, p.y - 32.0, p.z), 0.0, 1.0, 0, 0.0, 0.0, 16), 1e-9)
        << "repeat 16";
    // No repeat is passed here, so the wrap comes from the permutation table itself. One period
    // back in x and two forward in z must land on the same cells.
    const Real period = C4D_NOISE_PERIOD;
    EXPECT_NEAR(Sample(noise, NOISE_GRADIENT, p),
                Sample(noise, NOISE_GRADIENT, LVector(p.x - period, p.y, p.z + 2.0 * period)), 1e-9)
        << "the table's own period";
  }
}

TEST_F(Noise, ManyThreadsSeeWhatOneThreadSees) {
  const std::vector<LVector> points = SamplePoints();
  std::vector<Real> reference;
  for (const LVector& p : points) {
    for (NoiseType type : kKinds) reference.push_back(noise->Noise(type, 0, p, 0.25, 6.0, 0, 0.0, 0.3, 0));
  }
  constexpr int kThreads = 8;
  // One vector per thread, created up front, so each thread appends to its own and no lock is
  // needed. The results are compared after RunTogether returns.
  std::vector<std::vector<Real>> results(kThreads);
  testing_support::RunTogether(kThreads, [&](int t) {
    for (const LVector& p : points) {
      for (NoiseType type : kKinds) results[size_t(t)].push_back(noise->Noise(type, 0, p, 0.25, 6.0, 0, 0.0, 0.3, 0));
    }
  });
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(results[size_t(t)], reference) << "thread " << t;
}

// The host's table of a seed: a permutation of the lattice's cells, then
// the same permutation again.
TEST(NoiseTable, HoldsThePermutationOfThePeriodTwice) {
  for (LONG seed : {0, 7, -3}) {
    // Two copies of the permutation plus one guard byte, whose value shows afterwards whether the
    // fill ran past its end.
    UCHAR table[2 * C4D_NOISE_PERIOD + 1];
    table[2 * C4D_NOISE_PERIOD] = 0xA5;
    ASSERT_TRUE(host::NoisePermutation(seed, table)) << "seed " << seed;
    std::vector<int> seen(C4D_NOISE_PERIOD, 0);
    for (int i = 0; i < C4D_NOISE_PERIOD; ++i) {
      ++seen[table[i]];
      EXPECT_EQ(table[C4D_NOISE_PERIOD + i], table[i]) << "seed " << seed << ", entry " << i;
    }
    // There are as many entries as cells, so a count of 1 everywhere means that no cell is missing
    // and none occurs twice.
    EXPECT_EQ(seen, std::vector<int>(C4D_NOISE_PERIOD, 1)) << "seed " << seed << ": every cell once";
    EXPECT_EQ(table[2 * C4D_NOISE_PERIOD], 0xA5) << "seed " << seed << ": nothing written beyond the table";
  }
}

TEST(NoiseFailures, AllocFailsWhenAskedOrOutOfMemory) {
  host::FailNoiseAlloc(true);
  EXPECT_EQ(C4DNoise::Alloc(100), nullptr);
  host::FailNoiseAlloc(false);
  host::FailAllocationAfter(0);
  EXPECT_EQ(C4DNoise::Alloc(100), nullptr);
  host::ResetAllocationFaults();

  // Counted after the two refused attempts, so the balance below covers just this one generator.
  const int64_t live = host::LiveAllocations();
  C4DNoise* noise = C4DNoise::Alloc(100);
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(noise->GetSeed(), 100);
  ASSERT_TRUE(noise->InitFbm(8, 2.0, 0.5));
  EXPECT_GT(host::LiveAllocations(), live) << "memory comes from the host";
  C4DNoise::Free(noise);
  EXPECT_EQ(noise, nullptr);
  EXPECT_EQ(host::LiveAllocations(), live);
  C4DNoise::Free(noise);  // null is allowed
}

TEST(NoiseFailures, InitFbmFailureKeepsThePreviousTable) {
  C4DNoise* noise = C4DNoise::Alloc(7);
  ASSERT_NE(noise, nullptr);
  ASSERT_TRUE(noise->InitFbm(8, Real(SReal(2.1)), 0.5));
  const LVector p(0.37, -1.2, 4.4);
  // The reference value. A rejected InitFbm must leave both the octave count and this sample
  // unchanged, so new tables may replace the old ones only once nothing can fail any more.
  const Real before = Sample(noise, NOISE_FBM, p, 8.0);

  struct Case {
    const char* name;
    LONG octaves;
    Real lacunarity, gain;
  };
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Real inf = std::numeric_limits<Real>::infinity();
  // The last two cases fail through their products: 1e300 squared exceeds a double's range, and
  // 1e-300 squared drops to 0, both by the third octave.
  const Case cases[] = {
      {"no octaves", 0, 2.0, 0.5},
      {"too many octaves", C4DNoise::kMaxOctaves + 1, 2.0, 0.5},
      {"zero lacunarity", 4, 0.0, 0.5},
      {"lacunarity not a number", 4, nan, 0.5},
      {"infinite gain", 4, 2.0, inf},
      {"negative gain", 4, 2.0, -0.5},
      {"frequency overflows", 32, 1e300, 0.5},
      {"amplitude underflows", 32, 2.0, 1e-300},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(noise->InitFbm(c.octaves, c.lacunarity, c.gain)) << c.name;
    EXPECT_EQ(noise->GetFbmOctaves(), 8) << c.name;
    EXPECT_EQ(Sample(noise, NOISE_FBM, p, 8.0), before) << c.name;
  }

  host::FailNoiseInitFbm(true);
  EXPECT_FALSE(noise->InitFbm(4, 2.0, 0.5));
  host::FailNoiseInitFbm(false);
  // The arguments are valid here, so the refusal can come only from the missing memory.
  host::FailAllocationAfter(0);
  EXPECT_FALSE(noise->InitFbm(4, 2.0, 0.5));
  host::ResetAllocationFaults();
  EXPECT_EQ(noise->GetFbmOctaves(), 8);
  EXPECT_EQ(Sample(noise, NOISE_FBM, p, 8.0), before);

  // The same arguments succeed with the faults off, which shows that the two refusals above came
  // from the faults and not from the values.
  EXPECT_TRUE(noise->InitFbm(4, 2.0, 0.5));
  EXPECT_EQ(noise->GetFbmOctaves(), 4);
  C4DNoise::Free(noise);
}

}  // namespace

// The host's noise generator.
#pragma once

#include "c4d_hosttable.h"
#include "c4d_types.h"

// The noise kinds this host offers. Plug-ins keep 0 for "no noise" and 99 for
// "no generator available"; Noise answers 0 for those and any unknown kind.
enum NoiseType : LONG {
  NOISE_NONE = 0,
  // Gradient noise: a pseudo-random gradient at every integer lattice point,
  // blended with the quintic fade 6t^5 - 15t^4 + 10t^3, so it is 0.5 at every
  // lattice point and smooth between them.
  NOISE_GRADIENT = 1,
  // Fractal sum (fBm) of gradient noise over the octaves InitFbm set,
  // normalised by the sum of the amplitudes used.
  NOISE_FBM = 2,
  // Turbulence: the same sum over the absolute values of the signed gradient
  // noise; 0 where the point is on the lattice at every octave's scale, such
  // as the origin.
  NOISE_TURBULENCE = 3,
  NOISE_UNAVAILABLE = 99,
};

// A generator is made for a seed, whose permutation table fixes the pattern:
// the same seed gives the same values on every run and platform. The host
// gives the tables (the permutation when the generator is made, the octaves
// in InitFbm); the generator keeps copies of them, so that evaluating noise
// never calls the host. After Alloc and InitFbm, Noise only reads the
// generator, so any number of threads may evaluate one generator at once;
// InitFbm must not run concurrently with Noise.
class C4DNoise {
 public:
  // The most octaves InitFbm accepts.
  static constexpr LONG kMaxOctaves = 32;

  // A generator for `seed`, or null when it cannot be made.
  static C4DNoise* Alloc(LONG seed);
  // Destroys the generator and clears the pointer; null is allowed.
  static void Free(C4DNoise*& noise);

  // Sets the octave table of the fractal kinds: octave i samples at
  // lacunarity^i times the point's frequency with amplitude gain^i.
  // Answers false, keeping the previous table, when `octaves` is outside
  // 1..kMaxOctaves, lacunarity or gain is not a positive finite number (or an
  // octave's frequency or amplitude would not be), the host refuses or
  // memory runs out. Until the first successful call the fractal kinds use
  // one octave.
  Bool InitFbm(LONG octaves, Real lacunarity, Real gain);

  // The noise of kind `type` at `p`, in [0, 1] (clamped):
  // - the point sampled is p + (time, time, time): time drifts the pattern
  //   along the diagonal by one lattice cell per unit;
  // - `planar` non-zero ignores z, giving noise in the x-y plane;
  // - `octaves`: the fractal kinds sum its whole part, at least one and at
  //   most what InitFbm set; gradient noise ignores it;
  // - `absolute` non-zero makes gradient noise and fBm answer the absolute
  //   value of their signed sum instead of 0.5 + 0.5 * sum;
  // - `sample_radius`: this host does not filter its noise, so it has no
  //   effect;
  // - `detail`, clamped to [0, 1], attenuates the higher octaves: octave i's
  //   amplitude is further multiplied by (1 - detail)^i;
  // - `repeat` from 1 to C4D_NOISE_PERIOD makes the pattern repeat every
  //   `repeat` lattice cells along each axis (at each octave's scale); other
  //   values give the table's own period, C4D_NOISE_PERIOD.
  // A point with a coordinate that is not finite (at any octave's scale)
  // counts as a lattice point, where the signed noise is 0.
  Real Noise(NoiseType type, LONG planar, const LVector& p, Real time, Real octaves, LONG absolute, Real sample_radius,
             Real detail, LONG repeat) const;

  LONG GetSeed() const { return seed_; }
  // The octaves InitFbm set, 0 before it succeeded.
  LONG GetFbmOctaves() const { return octave_count_; }

 private:
  explicit C4DNoise(LONG seed);
  ~C4DNoise();

  // Signed gradient noise at (x, y, z), about [-1, 1].
  Real Signed(Real x, Real y, Real z, LONG period) const;
  // The normalised sum over the octaves, of |noise| when `absolute_terms`.
  Real Fractal(const LVector& q, Real octaves, Real detail, LONG period, bool absolute_terms) const;

  LONG seed_;
  UCHAR perm_[2 * C4D_NOISE_PERIOD];
  C4D_NoiseOctave* octaves_ = nullptr;  // the host's octave table, copied into the plug-in's memory
  LONG octave_count_ = 0;
};

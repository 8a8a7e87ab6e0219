// The host's side of the noise generator: the tables that fix a generator's
// pattern. Plug-ins evaluate noise on their copies (c4d_noise.h).
#pragma once

#include "c4d_hosttable.h"
#include "c4d_noise.h"

namespace host {

// The lattice permutation of `seed`, doubled so that a hash plus a cell
// index never needs wrapping. False while FailNoiseAlloc is on.
bool NoisePermutation(LONG seed, UCHAR table[2 * C4D_NOISE_PERIOD]);
// The octave table of the fractal kinds: octave i samples at lacunarity^i
// times the point's frequency with amplitude gain^i. False for a count
// outside 1..C4DNoise::kMaxOctaves, a lacunarity or gain that is not a
// positive finite number (or an octave whose frequency or amplitude would
// not be), or while FailNoiseInitFbm is on.
bool NoiseOctaves(LONG count, Real lacunarity, Real gain, C4D_NoiseOctave* out);

// Makes the host give no generator (tests).
void FailNoiseAlloc(bool fail);
// Makes the host refuse every octave table (tests).
void FailNoiseInitFbm(bool fail);

}  // namespace host

/*
 * Builds the two tables that noise evaluation needs: a seeded, doubled permutation and a list of
 * octave frequencies and amplitudes. Both depend on their arguments alone, unless one of the two
 * fault switches makes the matching function answer false.
 */
#include <atomic>
#include <cmath>
#include <cstdint>

#include "host_noise.h"

namespace host {

namespace {

std::atomic<bool> fail_noise_alloc{false};
std::atomic<bool> fail_noise_init_fbm{false};

// splitmix64: a small generator whose output is fixed by its seed on every
// platform, unlike the standard library's distributions.
uint64_t NextRandom(uint64_t& state) {
  state += 0x9E3779B97F4A7C15ull;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

bool NoisePermutation(LONG seed, UCHAR table[2 * C4D_NOISE_PERIOD]) {
  if (fail_noise_alloc.load()) return false;
  // Going through uint32_t stops a negative seed from filling the upper 32 bits with ones.
  uint64_t state = uint64_t(uint32_t(seed)) ^ 0x4C756D6976616E65ull;
  for (int i = 0; i < C4D_NOISE_PERIOD; ++i) table[i] = UCHAR(i);
  for (int i = C4D_NOISE_PERIOD - 1; i > 0; --i) {
    // j lies in 0..i, so an entry may stay where it is; entries above i are already final.
    const int j = int(NextRandom(state) % uint64_t(i + 1));
    const UCHAR t = table[i];
    table[i] = table[j];
    table[j] = t;
  }
  // The second half repeats the first, so a sum of two indices below the period needs no wrapping.
  for (int i = 0; i < C4D_NOISE_PERIOD; ++i) table[C4D_NOISE_PERIOD + i] = table[i];
  return true;
}

bool NoiseOctaves(LONG count, Real lacunarity, Real gain, C4D_NoiseOctave* out) {
  if (fail_noise_init_fbm.load()) return false;
  if (count < 1 || count > C4DNoise::kMaxOctaves) return false;
  if (!(std::isfinite(lacunarity) && lacunarity > 0.0 && std::isfinite(gain) && gain > 0.0)) return false;
  Real frequency = 1.0;
  Real amplitude = 1.0;
  for (LONG i = 0; i < count; ++i) {
    // Tested before each write, so a false answer can leave earlier octaves in `out`. The products
    // computed after the last octave are not tested.
    if (!(std::isfinite(frequency) && frequency > 0.0 && std::isfinite(amplitude) && amplitude > 0.0)) return false;
    out[i] = C4D_NoiseOctave{frequency, amplitude};
    frequency = frequency * lacunarity;
    amplitude = amplitude * gain;
  }
  return true;
}

void FailNoiseAlloc(bool fail) { fail_noise_alloc.store(fail); }
void FailNoiseInitFbm(bool fail) { fail_noise_init_fbm.store(fail); }

}  // namespace host

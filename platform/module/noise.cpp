// The noise generator. The host gives its tables (the permutation of a
// seed, the octaves); the generator keeps copies and evaluates noise here,
// so that shading, which calls Noise for every blob it visits, never calls
// through the host table.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "c4d_memory.h"
#include "c4d_noise.h"
#include "kept_table.h"

namespace {

Real Fade(Real t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

Real Lerp(Real t, Real a, Real b) { return a + t * (b - a); }

// The dot product of (x, y, z) with one of the twelve cube-edge gradients
// (four of them twice, so that 16 hash values map evenly).
Real Grad(int hash, Real x, Real y, Real z) {
  const int h = hash & 15;
  const Real u = h < 8 ? x : y;
  const Real v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
  return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

// The lattice cell of an integral coordinate, in [0, period). fmod is exact,
// so this holds for coordinates far beyond the range of an int.
int Cell(Real integral, LONG period) {
  Real c = std::fmod(integral, Real(period));
  if (c < 0.0) c += Real(period);
  return int(c);
}

Real Clamp01(Real v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

}  // namespace

C4DNoise::C4DNoise(LONG seed) : seed_(seed) {}

C4DNoise::~C4DNoise() { GeFree(octaves_); }

C4DNoise* C4DNoise::Alloc(LONG seed) {
  UCHAR permutation[2 * C4D_NOISE_PERIOD];
  if (!c4d_module::Host().noise.permutation(seed, permutation)) return nullptr;
  void* memory = GeAlloc(sizeof(C4DNoise), __LINE__, __FILE__);
  if (!memory) return nullptr;
  C4DNoise* noise = new (memory) C4DNoise(seed);
  std::memcpy(noise->perm_, permutation, sizeof permutation);
  return noise;
}

void C4DNoise::Free(C4DNoise*& noise) {
  if (noise) {
    noise->~C4DNoise();
    void* memory = noise;
    _GeFree(&memory);
  }
  noise = nullptr;
}

Bool C4DNoise::InitFbm(LONG octaves, Real lacunarity, Real gain) {
  if (octaves < 1 || octaves > kMaxOctaves) return false;
  auto* table = static_cast<C4D_NoiseOctave*>(GeAllocNC(Int64(sizeof(C4D_NoiseOctave)) * octaves, __LINE__, __FILE__));
  if (!table) return false;
  if (!c4d_module::Host().noise.octaves(octaves, lacunarity, gain, table)) {
    GeFree(table);
    return false;
  }
  GeFree(octaves_);
  octaves_ = table;
  octave_count_ = octaves;
  return true;
}

Real C4DNoise::Signed(Real x, Real y, Real z, LONG period) const {
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(z))) return 0.0;
  const Real fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const Real ux = x - fx, uy = y - fy, uz = z - fz;
  const int x0 = Cell(fx, period), y0 = Cell(fy, period), z0 = Cell(fz, period);
  const int x1 = (x0 + 1) % period, y1 = (y0 + 1) % period, z1 = (z0 + 1) % period;
  auto hash = [this](int i, int j, int k) { return int(perm_[perm_[perm_[i] + j] + k]); };
  const Real sx = Fade(ux), sy = Fade(uy), sz = Fade(uz);
  const Real n00 = Lerp(sx, Grad(hash(x0, y0, z0), ux, uy, uz), Grad(hash(x1, y0, z0), ux - 1.0, uy, uz));
  const Real n10 = Lerp(sx, Grad(hash(x0, y1, z0), ux, uy - 1.0, uz), Grad(hash(x1, y1, z0), ux - 1.0, uy - 1.0, uz));
  const Real n01 = Lerp(sx, Grad(hash(x0, y0, z1), ux, uy, uz - 1.0), Grad(hash(x1, y0, z1), ux - 1.0, uy, uz - 1.0));
  const Real n11 =
      Lerp(sx, Grad(hash(x0, y1, z1), ux, uy - 1.0, uz - 1.0), Grad(hash(x1, y1, z1), ux - 1.0, uy - 1.0, uz - 1.0));
  return Lerp(sz, Lerp(sy, n00, n10), Lerp(sy, n01, n11));
}

Real C4DNoise::Fractal(const LVector& q, Real octaves, Real detail, LONG period, bool absolute_terms) const {
  const LONG available = octave_count_ > 0 ? octave_count_ : 1;
  LONG count = 1;
  if (octaves >= Real(available)) {
    count = available;
  } else if (octaves >= 1.0) {
    count = LONG(octaves);
  }
  const Real keep = detail > 0.0 ? (detail < 1.0 ? 1.0 - detail : 0.0) : 1.0;
  Real sum = 0.0;
  Real amplitude_sum = 0.0;
  Real attenuation = 1.0;
  for (LONG i = 0; i < count; ++i) {
    const Real frequency = octaves_ ? octaves_[i].frequency : 1.0;
    const Real amplitude = (octaves_ ? octaves_[i].amplitude : 1.0) * attenuation;
    const Real n = Signed(q.x * frequency, q.y * frequency, q.z * frequency, period);
    sum += amplitude * (absolute_terms ? std::fabs(n) : n);
    amplitude_sum += amplitude;
    attenuation *= keep;
  }
  // The first octave has amplitude 1, so the sum of amplitudes is at least 1.
  return sum / amplitude_sum;
}

Real C4DNoise::Noise(NoiseType type, LONG planar, const LVector& p, Real time, Real octaves, LONG absolute,
                     Real /*sample_radius*/, Real detail, LONG repeat) const {
  const LVector q(p.x + time, p.y + time, planar ? 0.0 : p.z + time);
  const LONG period = repeat >= 1 && repeat <= C4D_NOISE_PERIOD ? repeat : C4D_NOISE_PERIOD;
  Real signed_sum = 0.0;
  switch (type) {
    case NOISE_GRADIENT: signed_sum = Signed(q.x, q.y, q.z, period); break;
    case NOISE_FBM: signed_sum = Fractal(q, octaves, detail, period, false); break;
    case NOISE_TURBULENCE: return Clamp01(Fractal(q, octaves, detail, period, true));
    default: return 0.0;
  }
  return absolute ? Clamp01(std::fabs(signed_sum)) : Clamp01(0.5 + 0.5 * signed_sum);
}

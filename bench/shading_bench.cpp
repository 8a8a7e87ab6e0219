// Shading throughput: one ray against a store of blobs in layers of about
// 20, by the walk over the layers (the reference) and by each kernel, in
// blob visits per second; beside them the exact-order floor, a dependent
// chain of additions with one addition per visit, which no shading that
// keeps the order of the sums can beat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "c4d.h"
#include "shader/blobs/shading.h"
#include "shader/blobs/solid_spline_data.h"
#include "support/gradients.h"

namespace {

const int kBlobCounts[] = {1000, 10000, 100000};
const int kStrides[] = {1, 2};
// Every blob lies in this cube around the world origin.
constexpr Real kHalfSide = 50.0;

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  Real Uniform(Real lo, Real hi) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * (Real(state_ >> 11) / Real(1ull << 53));
  }

 private:
  uint64_t state_;
};

struct Case {
  int blobs;
  int stride;
  bool noise;
  bool hit;
};

enum class Path { kLiteral, kBaseline, kAvx2, kAvx512 };
const Path kPaths[] = {Path::kLiteral, Path::kBaseline, Path::kAvx2, Path::kAvx512};

ShadingKernel KernelOf(Path p) {
  switch (p) {
    case Path::kAvx2: return ShadingKernel::kAvx2;
    case Path::kAvx512: return ShadingKernel::kAvx512;
    case Path::kLiteral:
    case Path::kBaseline: break;
  }
  return ShadingKernel::kBaseline;
}

std::string CaseName(const Case& c) {
  return "blobs:" + std::to_string(c.blobs) + "/stride:" + std::to_string(c.stride) +
         "/noise:" + (c.noise ? "on" : "off") + "/ray:" + (c.hit ? "hit" : "miss");
}
std::string PathName(Path p) {
  switch (p) {
    case Path::kLiteral: return "literal";
    case Path::kBaseline: return "sse2";
    case Path::kAvx2: return "avx2";
    case Path::kAvx512: return "avx512";
  }
  return "";
}
std::string FloorName(int blobs, int stride) {
  return "floor/blobs:" + std::to_string(blobs) + "/stride:" + std::to_string(stride);
}

// A prepared node with `blobs` blobs in layers of 15 to 25, made once per
// count and kept for the whole run.
SolidSplineData& StoreOf(int blobs) {
  static std::map<int, std::unique_ptr<SolidSplineData>> stores;
  std::unique_ptr<SolidSplineData>& store = stores[blobs];
  if (store) return *store;
  store.reset(static_cast<SolidSplineData*>(SolidSplineData::Alloc()));
  SolidSplineData& node = *store;
  node.prepared = 1;
  node.power = 3.386149;
  node.brightness = 1.0;
  node.strength = 1.0;
  node.gradient_mix = 0.0;
  node.noise = C4DNoise::Alloc(100);
  node.noise->InitFbm(8, Real(SReal(2.1)), 0.5);
  node.noise_axis_frequency = LVector(0.05, 0.05, 0.05);
  node.noise_octaves = 4.0;
  node.noise_detail = 0.2;
  // As in a render: the effect's intensity gradient is asked for each
  // ray's colour, once per ray through the host.
  node.function_data.intensity_gradient = testing_support::PreparedGradient(
      {testing_support::Knot(LVector(0.0, 0.0, 0.0), 0.0), testing_support::Knot(LVector(1.0, 1.0, 1.0), 1.0)},
      node.init_render_struct);
  Random rng{uint64_t(blobs)};
  Int32 layer_end = 0;
  for (Int32 i = 0; i < blobs; ++i) {
    if (i == layer_end) {
      AppendEmptyLayer(node.layers);
      layer_end = i + Int32(rng.Uniform(15.0, 26.0));
    }
    node.positions.Append(LVector(rng.Uniform(-kHalfSide, kHalfSide), rng.Uniform(-kHalfSide, kHalfSide),
                                  rng.Uniform(-kHalfSide, kHalfSide)));
    const Real size = rng.Uniform(0.5, 4.0);
    node.blobs.Append(
        Blob{size * size, LVector(rng.Uniform(0.1, 1.0), rng.Uniform(0.1, 1.0), rng.Uniform(0.1, 1.0)), i, 0, 1, 1, 1});
    node.layers[node.layers.GetCount() - 1].indices.Append(i);
  }
  return node;
}

// The squared noise radius within which about a tenth of the visits lie.
Real TenthRadiusSq(const ShadingVisits& visits, const VisitRay& ray) {
  std::vector<Real> distances;
  const LVector& p = ray.origin;
  const LVector& v = ray.direction;
  for (Int64 i = 0; i < visits.count; ++i) {
    const LVector q = visits.Position(i);
    const LVector d = q - p;
    const Real s = Dot(d, v);
    const LVector r = ray.reach >= LenSq(d) ? q - (p + v * s) : q - ray.end_point;
    distances.push_back(LenSq(r));
  }
  const size_t tenth = distances.size() / 10;
  std::nth_element(distances.begin(), distances.begin() + tenth, distances.end());
  return distances[tenth];
}

// A ray from outside the cube through it: ending at a hit point inside, or
// reaching to the far distance.
void Prepare(SolidSplineData& node, const Case& c, Ray& ray, VolumeData& vd) {
  node.stride = c.stride;
  if (!node.visits.Ready() || node.visits.stride != c.stride)
    node.visits.Build(node.layers, node.blobs, node.positions, c.stride);
  const LVector target(4.0, -5.0, 10.0);
  ray.p = LVector(-3.0, 2.0, -150.0);
  ray.v = (target - ray.p) / Len(target - ray.p);
  vd = VolumeData();
  vd.ray = &ray;
  vd.hit = c.hit;
  vd.hit_point = target;
  vd.dist = c.hit ? Len(target - ray.p) : RAY_FAR_DISTANCE;
  node.noise_type = 0;
  if (c.noise) {
    node.noise_type = NOISE_FBM;
    node.noise_radius_sq = TenthRadiusSq(node.visits, ShadingRay(node, vd));
  }
}

void ShadeOneRay(benchmark::State& state, Case c, Path path) {
  if (path != Path::kLiteral && !ShadingKernelSupported(KernelOf(path))) {
    state.SkipWithError(("this machine cannot run " + PathName(path)).c_str());
    return;
  }
  SolidSplineData& node = StoreOf(c.blobs);
  Ray ray;
  VolumeData vd;
  Prepare(node, c, ray, vd);
  node.visits.kernel = KernelOf(path);
  for (auto _ : state) {
    VolumeData shaded = vd;
    if (path == Path::kLiteral) {
      node.ShadeLiteral(&shaded);
    } else {
      node.CalcVolumetric(nullptr, &shaded);
    }
    benchmark::DoNotOptimize(shaded.col);
    benchmark::DoNotOptimize(shaded.trans);
  }
  state.SetItemsProcessed(state.iterations() * node.visits.count);
}

// One dependent addition per visit, in order: the sums' own latency.
void AdditionChain(benchmark::State& state, int blobs, int stride) {
  SolidSplineData& node = StoreOf(blobs);
  node.visits.Build(node.layers, node.blobs, node.positions, stride);
  const Int64 visits = node.visits.count;
  std::vector<Real> terms(static_cast<size_t>(visits));
  Random rng(7);
  for (Real& t : terms) t = rng.Uniform(0.0, 1e-3);
  for (auto _ : state) {
    Real sum = 0.0;
    for (Real t : terms) sum = sum + t;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * visits);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int blobs : kBlobCounts)
    for (int stride : kStrides)
      for (bool noise : {false, true})
        for (bool hit : {true, false}) cases.push_back(Case{blobs, stride, noise, hit});
  return cases;
}

// Reads the run's results side by side: the kernels against the walk and
// against the floor. The targets hold without noise; with noise, a tenth of
// the visits evaluate the host's noise one by one, the same in both paths,
// and that evaluation bounds both.
void Summarize(const std::vector<bench::Result>& results) {
  Path fast = Path::kBaseline;
  for (Path p : kPaths)
    if (p != Path::kLiteral && KernelOf(p) == PreferredShadingKernel()) fast = p;
  std::printf("\nShading on one core, million blob visits per second (fast = %s)\n", PathName(fast).c_str());
  std::printf("%-38s %9s %9s %9s %9s %9s %13s %11s  %s\n", "case", "literal", "sse2", "avx2", "avx512", "floor",
              "fast/literal", "floor/fast", "targets (>= 4x literal, <= 2x floor)");
  int met = 0, missed = 0;
  for (const Case& c : Cases()) {
    const std::string name = CaseName(c);
    auto rate = [&](Path p) { return bench::RateOf(results, "shading/" + PathName(p) + "/" + name); };
    const double literal = rate(Path::kLiteral);
    const double fast_rate = rate(fast);
    const double floor = bench::RateOf(results, FloorName(c.blobs, c.stride));
    if (literal == 0.0 || fast_rate == 0.0 || floor == 0.0) continue;
    const double speedup = fast_rate / literal;
    const double to_floor = floor / fast_rate;
    std::string verdict = "noise-bound, not a target";
    if (!c.noise) {
      verdict = std::string(speedup >= 4.0 ? "met" : "MISSED") + ", " + (to_floor <= 2.0 ? "met" : "MISSED");
      (speedup >= 4.0 ? met : missed) += 1;
      (to_floor <= 2.0 ? met : missed) += 1;
    }
    std::printf("%-38s %9.1f %9.1f %9.1f %9.1f %9.1f %12.2fx %10.2fx  %s\n", name.c_str(), literal / 1e6,
                rate(Path::kBaseline) / 1e6, rate(Path::kAvx2) / 1e6, rate(Path::kAvx512) / 1e6, floor / 1e6, speedup,
                to_floor, verdict.c_str());
  }
  std::printf("Targets without noise: %d met, %d missed.\n", met, missed);
}

bool RegisterShadingBenchmarks() {
  for (const Case& c : Cases())
    for (Path p : kPaths)
      benchmark::RegisterBenchmark(("shading/" + PathName(p) + "/" + CaseName(c)).c_str(),
                                   [c, p](benchmark::State& state) { ShadeOneRay(state, c, p); })
          ->Unit(benchmark::kMicrosecond);
  for (int blobs : kBlobCounts)
    for (int stride : kStrides)
      benchmark::RegisterBenchmark(FloorName(blobs, stride).c_str(), [blobs, stride](benchmark::State& state) {
        AdditionChain(state, blobs, stride);
      })->Unit(benchmark::kMicrosecond);
  return bench::AddSummary(Summarize);
}

const bool registered = RegisterShadingBenchmarks();

}  // namespace

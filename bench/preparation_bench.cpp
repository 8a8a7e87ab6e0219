// Render preparation of large scenes: the time of one InitRender, and the
// peak of the bytes the host's allocator held for it above what was live
// before (the allocator's live-bytes high-water mark, so the scene itself,
// built before, is not counted; the host's own containers, such as the
// particle system's, are not either).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "c4d.h"
#include "host_memory.h"
#include "support/host_view.h"
#include "support/prepared_effect.h"

namespace {

using testing_support::PreparedEffect;
using testing_support::SceneBuilder;

// Point i of a grid 100 points wide and deep, one unit apart, filled row by
// row and then layer by layer.
LVector GridPoint(int i) {
  const int row = i / 100 % 100;
  const int layer = i / 10000;
  return LVector(Real(i % 100), Real(row), Real(layer));
}

// One line object of `segments` open segments of four points each, along
// short zigzags side by side.
void LineScene(PreparedEffect& fx, int segments) {
  constexpr int kPoints = 4;
  std::vector<LVector> points;
  points.reserve(size_t(segments) * kPoints);
  for (int s = 0; s < segments; ++s)
    for (int k = 0; k < kPoints; ++k) {
      const int row = s / 300;
      points.emplace_back(Real(s % 300), Real(k), Real(row) + Real(k % 2) * 0.5);
    }
  std::vector<Segment> segs(static_cast<size_t>(segments));
  for (Segment& s : segs) s.cnt = kPoints;
  fx.List({fx.Line(points, segs)});
}

// A grid mesh of `polygons` quads in rows of 250, sharing its edges.
void MeshScene(PreparedEffect& fx, int polygons) {
  constexpr int kColumns = 250;
  const int rows = polygons / kColumns;
  auto* mesh = static_cast<PolygonObject*>(fx.scene().Add(OBJECT_POLYGON));
  mesh->ResizePoints((kColumns + 1) * (rows + 1));
  LVector* p = mesh->GetPointW();
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= kColumns; ++c) p[r * (kColumns + 1) + c] = LVector(Real(c), 0.0, Real(r));
  mesh->ResizePolygons(kColumns * rows);
  CPolygon* poly = mesh->GetPolygonW();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const LONG a = r * (kColumns + 1) + c;
      poly[r * kColumns + c] = CPolygon(a, a + 1, a + kColumns + 2, a + kColumns + 1);
    }
  fx.List({mesh});
}

// One listed generator whose cache is a null holding `objects` nulls. The
// generator takes non-point objects only when they have a parent, so every
// null below the root is a record; none repeats, so the walk's duplicate
// test compares each against all records made before it.
void GeneratorScene(PreparedEffect& fx, int objects) {
  constexpr LONG kParentOnlyGenerator = OBJECT_CHILD_GENERATORS[2];
  BaseObject* generator = fx.scene().Add(kParentOnlyGenerator, "generator");
  BaseObject* root = fx.scene().Cache(generator, OBJECT_NULL, "root");
  BaseObject* last = nullptr;
  for (int i = 0; i < objects; ++i) {
    BaseObject* op = BaseObject::Alloc(OBJECT_NULL);
    const LVector at = GridPoint(i);
    SceneBuilder::At(op, at.x, at.y, at.z);
    if (last) {
      op->InsertAfter(last);
    } else {
      op->InsertUnder(root);
    }
    last = op;
  }
  fx.List({generator});
}

// A particle group of `particles` live particles.
void ParticleScene(PreparedEffect& fx, int particles) {
  host::ParticleMasterSystem* master = host::ParticleMasterSystem::Of(testing_support::HostOf(fx.scene().doc()));
  BaseObject* group = fx.scene().Add(OBJECT_PARTICLE_GROUP);
  for (Int32 id = 1; id <= particles; ++id) {
    host::ParticleState st;
    st.position = GridPoint(id);
    st.size = 1.0;
    st.age = BaseTime(1, 1);
    st.lifetime = BaseTime(10, 1);
    master->SetParticle(id, st);
    testing_support::ParticleGroupOf(group)->AddParticle(id);
  }
  fx.List({group});
}

using SceneMaker = void (*)(PreparedEffect&, int);

void Prepare(benchmark::State& state, SceneMaker make, int size) {
  PreparedEffect fx;
  make(fx, size);
  int64_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fx.node().FreeRender();
    const int64_t before = host::LiveBytes();
    host::ResetPeakLiveBytes();
    state.ResumeTiming();
    const LONG result = fx.Open();
    state.PauseTiming();
    if (result != RAY_OK) {
      state.SkipWithError("the render preparation failed");
      break;
    }
    const int64_t used = host::PeakLiveBytes() - before;
    if (used > peak) peak = used;
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = double(peak) / double(1 << 20);
  state.counters["blobs"] = double(fx.node().blobs.GetCount());
  fx.node().FreeRender();
}

bool RegisterPreparationBenchmarks() {
  struct Entry {
    const char* name;
    SceneMaker make;
    int size;
  };
  const Entry entries[] = {
      {"preparation/line_segments:100000", LineScene, 100000},
      {"preparation/mesh_polygons:100000", MeshScene, 100000},
      {"preparation/generator_objects:10000", GeneratorScene, 10000},
      {"preparation/generator_objects:100000", GeneratorScene, 100000},
      {"preparation/particles:1000000", ParticleScene, 1000000},
  };
  for (const Entry& e : entries) {
    const SceneMaker make = e.make;
    const int size = e.size;
    benchmark::RegisterBenchmark(e.name, [make, size](benchmark::State& state) { Prepare(state, make, size); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);  // scripts/bench repeats each five times
  }
  return true;
}

const bool registered = RegisterPreparationBenchmarks();

}  // namespace

// Reading scene files as lumihost does: the JSON parsed into a tree, the
// document built from it, and the effect's object list resolved against
// the document. A scene of n separate nulls, all listed, should cost about
// n times as much as one: references are looked up in an index of names,
// not by scanning every sibling. Likewise n tags on one object, and a
// selection of n indices given in descending order, cost about n times as
// much as one.
#include <benchmark/benchmark.h>

#include <string>

#include "description/vpsplines.h"
#include "effect_parameters.h"
#include "scene_file.h"

namespace {

// `count` nulls at the top level, each named in the object list.
std::string NullsScene(int count) {
  std::string objects, refs;
  for (int i = 0; i < count; ++i) {
    const std::string name = "N" + std::to_string(i);
    objects += (i ? ", " : "") + std::string(R"({"name": ")") + name + R"(", "type": "null", "position": [)" +
               std::to_string(i % 100) + ", 0, " + std::to_string(i / 100) + "]}";
    refs += (i ? ", " : "") + std::string(R"({"ref": ")") + name + R"("})";
  }
  return R"({"effect": {"VPSPLINES_OBJECTS": [)" + refs + R"(]}, "objects": [)" + objects + "]}";
}

// One null carrying `count` compositing tags.
std::string TagsScene(int count) {
  std::string tags;
  for (int i = 0; i < count; ++i) tags += (i ? ", " : "") + std::string(R"({"type": "compositing"})");
  return R"({"objects": [{"name": "N", "type": "null", "tags": [)" + tags + "]}]}";
}

// A point object of `count` points whose point selection names every point,
// the last one first.
std::string DescendingSelectionScene(int count) {
  std::string points, indices;
  for (int i = 0; i < count; ++i) {
    points += (i ? ", " : "") + std::string("[0, 0, 0]");
    indices += (i ? ", " : "") + std::to_string(count - 1 - i);
  }
  return R"({"objects": [{"name": "P", "type": "point", "points": [)" + points +
         R"(], "tags": [{"type": "point_selection", "indices": [)" + indices + "]}]}]}";
}

// Reads a scene with no effect parameters, `count` items of the given kind.
void ReadPlainScene(benchmark::State& state, std::string (*scene_text)(int)) {
  const int count = int(state.range(0));
  const std::string text = scene_text(count);
  for (auto _ : state) {
    lumihost::Scene scene;
    std::string error;
    if (!lumihost::ReadSceneText(text, "scene.json", &scene, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
  state.SetComplexityN(count);
}

void ReadTags(benchmark::State& state) { ReadPlainScene(state, TagsScene); }
void ReadDescendingSelection(benchmark::State& state) { ReadPlainScene(state, DescendingSelectionScene); }

void ReadScene(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::string text = NullsScene(count);
  lumihost::DescribedParameter objects;
  objects.id = VPSPLINES_OBJECTS;
  objects.symbol = "VPSPLINES_OBJECTS";
  for (auto _ : state) {
    lumihost::Scene scene;
    std::string error;
    host::BaseContainer bc;
    bc.SetData(VPSPLINES_OBJECTS, host::GeData(CUSTOMDATATYPE_INEXCLUDE_LIST, DEFAULTVALUE));
    if (!lumihost::ReadSceneText(text, "nulls.json", &scene, &error) ||
        !lumihost::ApplyEffectParameters(scene, {objects}, &bc, nullptr, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
  state.SetComplexityN(count);
}

BENCHMARK(ReadScene)
    ->Name("scene_reading/listed_nulls")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(ReadTags)
    ->Name("scene_reading/tags_on_one_object")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(ReadDescendingSelection)
    ->Name("scene_reading/descending_selection")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

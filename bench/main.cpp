// Runs the benchmarks, printing them as Google Benchmark does, then each
// file's summary of its results.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "support/linked_plugin.h"

namespace bench {
namespace {

// A function-local static is built on the first call, so AddSummary works from the static
// initialisers of other source files, whichever of them runs first.
std::vector<Summary>& Summaries() {
  static std::vector<Summary> summaries;
  return summaries;
}

// The console report, keeping each run's rate for the summaries.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the library also reports aggregates such as mean and median. They are
      // left out, as are failed runs, so that RateOf picks only among measured repetitions.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const auto rate = run.counters.find("items_per_second");
      // A run without an items counter is kept with rate 0, which RateOf answers for a missing
      // name as well.
      results.push_back(Result{run.benchmark_name(), rate == run.counters.end() ? 0.0 : double(rate->second)});
    }
  }
  std::vector<Result> results;
};

}  // namespace

bool AddSummary(Summary summary) {
  Summaries().push_back(summary);
  return true;
}

double RateOf(const std::vector<Result>& results, const std::string& name) {
  double best = 0.0;
  for (const Result& r : results)
    if (r.name == name && r.items_per_second > best) best = r.items_per_second;
  return best;
}

}  // namespace bench

int main(int argc, char** argv) {
  testing_support::ConnectLinkedPlugin();
  // Initialize removes the flags it knows from argv, so the next line sees only leftovers and
  // stops before anything is measured.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (bench::Summary summary : bench::Summaries()) summary(reporter.results);
  return 0;
}

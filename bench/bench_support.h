// Shared by the benchmark files: the results of a run, and summaries that a
// file adds to read its own results together after the run.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Result {
  std::string name;
  double items_per_second = 0.0;
};

using Summary = void (*)(const std::vector<Result>& results);

// Registers a summary, printed after all benchmarks ran; answers true so
// that it can initialise a static.
bool AddSummary(Summary summary);

// The best rate of the benchmark `name` over its repetitions (the one least
// disturbed by the rest of the machine), or 0 when it did not run.
double RateOf(const std::vector<Result>& results, const std::string& name);

}  // namespace bench

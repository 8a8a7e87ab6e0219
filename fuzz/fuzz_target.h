// What every fuzz target does with the answer of the reader it drives: an
// empty answer is a kept promise; anything else is printed and the run
// aborted, so that libFuzzer keeps the input as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline int Verdict(const char* target, const std::string& problem) {
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", target, problem.c_str());
    std::abort();
  }
  return 0;
}

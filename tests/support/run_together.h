// Starting threads together, for tests that evaluate shared read-only data
// from many threads at once.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace testing_support {

// Runs body(t) for t = 0 .. count - 1, each on its own thread. No body starts
// its work before every thread is running, so that they overlap.
inline void RunTogether(int count, const std::function<void(int)>& body) {
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < count; ++t) {
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < count) std::this_thread::yield();
      body(t);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace testing_support

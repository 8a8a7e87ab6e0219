/*
 * Puts a header in front of each malloc block so the requested size can be found again when the
 * block is resized or freed. Alloc and Realloc first pass one gate: injected fault, size range,
 * then byte budget. A refusal there or in malloc gives null. The counters are separate atomics, so
 * calls from several threads keep the sums right without a lock; the list of failed checks has its
 * own mutex.
 */
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "host_memory.h"

namespace {

std::atomic<int64_t> attempts{0};
std::atomic<int64_t> live{0};
std::atomic<int64_t> live_bytes{0};
std::atomic<int64_t> peak_bytes{0};
std::atomic<int64_t> fail_at{-1};  // attempt number to fail, -1 for none
std::atomic<bool> fail_all{false};
std::atomic<int64_t> byte_limit{0};  // 0: none
std::atomic<bool> limit_refused{false};

std::mutex checks_mutex;
std::vector<host::FailedCheck> checks;

// Counts the attempt and tells whether an injected fault takes it.
bool InjectedFault() {
  // fetch_add gives the count before the addition, so attempts are numbered from 0, and ones
  // refused later still take a number.
  int64_t n = attempts.fetch_add(1);
  if (fail_all.load()) return true;
  int64_t target = fail_at.load();
  if (target >= 0 && n == target) {
    // Disarmed once it fires, so a single attempt fails and a retry gets through.
    fail_at.store(-1);
    return true;
  }
  return false;
}

// The upper bound keeps kHeader + size far from overflow.
bool SizeOk(Int64 size) { return size >= 0 && uint64_t(size) < (uint64_t(1) << 46); }

// Every block starts with a header holding its requested size, so that the
// live bytes and their high-water mark can be kept; the header's size keeps
// the block aligned as malloc's own blocks are.
struct alignas(std::max_align_t) BlockHeader {
  int64_t size;
};
constexpr size_t kHeader = sizeof(BlockHeader);

void CountBytes(int64_t delta) {
  const int64_t now = live_bytes.fetch_add(delta) + delta;
  int64_t peak = peak_bytes.load();
  // A failed exchange reloads `peak`, so the loop ends when this thread's value is stored or
  // another thread has set a higher one.
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
}

void* Payload(void* block, Int64 size) {
  static_cast<BlockHeader*>(block)->size = size;
  CountBytes(size);
  return static_cast<char*>(block) + kHeader;
}
BlockHeader* HeaderOf(void* p) { return reinterpret_cast<BlockHeader*>(static_cast<char*>(p) - kHeader); }

// Whether `more` bytes on top of the live ones stay within the budget.
bool WithinLimit(int64_t more) {
  const int64_t limit = byte_limit.load();
  // Headers are not counted. With a limit of 1000 and 900 live, 100 more bytes pass and 101 are
  // refused.
  if (limit <= 0 || live_bytes.load() + more <= limit) return true;
  limit_refused.store(true);
  return false;
}

}  // namespace

namespace host {

void* Alloc(Int64 size, bool clear, int, const char*) {
  if (InjectedFault() || !SizeOk(size) || !WithinLimit(size)) return nullptr;
  void* block = std::malloc(kHeader + size_t(size));
  if (!block) return nullptr;
  live.fetch_add(1);
  void* p = Payload(block, size);
  if (clear) std::memset(p, 0, size_t(size));
  return p;
}

void* Realloc(void* p, Int64 size, int line, const char* file) {
  if (!p) return Alloc(size, false, line, file);
  BlockHeader* old = HeaderOf(p);
  const int64_t old_size = old->size;
  if (InjectedFault() || !SizeOk(size) || !WithinLimit(size - old_size)) return nullptr;
  // If realloc fails, the old block, its header and the counts are unchanged, and the caller still
  // owns `p`.
  void* block = std::realloc(old, kHeader + size_t(size));
  if (!block) return nullptr;
  // The old size goes out before the new one comes in: growing 100 to 150 bytes peaks at 150, not
  // 250.
  CountBytes(-old_size);
  return Payload(block, size);
}

void Free(void* p) {
  if (!p) return;
  BlockHeader* header = HeaderOf(p);
  CountBytes(-header->size);
  std::free(header);
  live.fetch_sub(1);
}

void ReportFailedCheck(const char* file, int line) {
  std::lock_guard<std::mutex> lock(checks_mutex);
  checks.push_back({file ? file : "", line});
}

// With 5 attempts made, n = 2 lets numbers 5 and 6 pass and fails 7.
void FailAllocationAfter(int64_t n) { fail_at.store(attempts.load() + n); }
void FailAllAllocations(bool on) { fail_all.store(on); }
void ResetAllocationFaults() {
  fail_all.store(false);
  fail_at.store(-1);
}
void SetMemoryLimit(int64_t bytes) {
  byte_limit.store(bytes);
  limit_refused.store(false);
}
bool MemoryLimitRefused() { return limit_refused.load(); }
int64_t AllocationCount() { return attempts.load(); }
int64_t LiveAllocations() { return live.load(); }
int64_t LiveBytes() { return live_bytes.load(); }
int64_t PeakLiveBytes() { return peak_bytes.load(); }
void ResetPeakLiveBytes() { peak_bytes.store(live_bytes.load()); }

std::vector<FailedCheck> FailedChecks() {
  std::lock_guard<std::mutex> lock(checks_mutex);
  return checks;
}
void ClearFailedChecks() {
  std::lock_guard<std::mutex> lock(checks_mutex);
  checks.clear();
}

}  // namespace host

// Being noexcept, a null result makes the new expression yield null without running the
// constructor.
void* operator new(std::size_t size, host::HeapTag, int line, const char* file) noexcept {
  return host::Alloc(Int64(size), true, line, file);
}
void operator delete(void* p, host::HeapTag, int, const char*) noexcept { host::Free(p); }

/*
 * Works out a byte budget, or reads one from text, and holds the host's allocator to it for the
 * life of a scope. ReadMemoryLimit chooses between DefaultMemoryBudget and ParseByteSize, and
 * MemoryBudget turns the number into the allocator's limit. Its destructor sets that limit to 0
 * whatever it was before, so two such scopes must not overlap.
 */
#include "memory_budget.h"

#include <cctype>
#include <cstdio>
#include <limits>

#include "host_memory.h"
#include "system_memory.h"
#include "terminal_text.h"

namespace lumihost {

namespace {

constexpr std::int64_t kFallback = std::int64_t(1) << 30;  // when the system does not say

}  // namespace

std::int64_t DefaultMemoryBudget() {
  std::int64_t budget = PhysicalMemory() / 8;
  const std::int64_t address_space = AddressSpaceLimit();
  // An unknown physical memory leaves the address space to decide alone. With 16 GiB of memory and
  // a 2 GiB address space, the eighth of 2 GiB drops to 1 GiB.
  if (address_space > 0 && (budget <= 0 || address_space / 2 < budget)) budget = address_space / 2;
  return budget > 0 ? budget : kFallback;
}

bool ParseByteSize(const std::string& text, std::int64_t* bytes, std::string* why) {
  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  const std::string suffix = text.substr(digits);
  // Stays -1 for an unknown suffix, so "5KB" and "1.5G" (suffix ".5G") are refused below.
  int shift = -1;
  if (suffix.empty()) shift = 0;
  if (suffix == "K" || suffix == "k") shift = 10;
  if (suffix == "M" || suffix == "m") shift = 20;
  if (suffix == "G" || suffix == "g") shift = 30;
  if (digits == 0 || shift < 0) {
    *why = "expected a size in bytes, or with a suffix K, M or G (such as 512M), got " + Quoted(text);
    return false;
  }
  std::int64_t value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const int d = text[i] - '0';
    // Tested before multiplying, because signed overflow is undefined; -1 marks a number too large
    // for the check after the loop.
    if (value > (std::numeric_limits<std::int64_t>::max() - d) / 10) value = -1;
    if (value < 0) break;
    value = value * 10 + d;
  }
  // Shifting the maximum right tells whether value << shift fits: with G, value may be at most
  // 8589934591.
  if (value < 0 || value > (std::numeric_limits<std::int64_t>::max() >> shift)) {
    *why = "the size " + Quoted(text) + " is too large";
    return false;
  }
  if (value == 0) {
    *why = "expected a size above 0, got " + Quoted(text);
    return false;
  }
  *bytes = value << shift;
  return true;
}

bool ReadMemoryLimit(const Options& options, std::int64_t* bytes, std::string* error) {
  if (!options.Has("memory-limit")) {
    *bytes = DefaultMemoryBudget();
    return true;
  }
  std::string why;
  if (ParseByteSize(options.Get("memory-limit"), bytes, &why)) return true;
  *error = "--memory-limit: " + why;
  return false;
}

std::string ByteSizeText(std::int64_t bytes) {
  const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  double value = double(bytes);
  int unit = -1;
  while (value >= 1024 && unit < 5) value /= 1024, ++unit;
  char text[32];
  // One decimal appears only below 10 and for a fraction: 1536 gives "1.5 KiB", 2048 gives "2
  // KiB".
  std::snprintf(text, sizeof text, value < 10 && value != double(std::int64_t(value)) ? "%.1f %s" : "%.0f %s", value,
                kUnits[unit]);
  return text;
}

std::string OutOfMemoryMessage(std::int64_t budget) {
  return "out of memory: the render needed more than its budget of " + ByteSizeText(budget) +
         " (--memory-limit sets it)";
}

MemoryBudget::MemoryBudget(std::int64_t bytes) {
  const std::int64_t live = host::LiveBytes();
  // Bytes already live are added, so they do not use up the budget; a sum that would overflow sets
  // 0 instead.
  host::SetMemoryLimit(bytes > std::numeric_limits<std::int64_t>::max() - live ? 0 : live + bytes);
}

MemoryBudget::~MemoryBudget() { host::SetMemoryLimit(0); }

bool MemoryBudget::Refused() const { return host::MemoryLimitRefused(); }

}  // namespace lumihost

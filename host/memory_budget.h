// The memory a render may take from the host's allocator. The effect gets
// its memory through the host, so a budget stops a scene that asks for
// absurd amounts (a spline a light year long sampled every two units)
// before it takes the machine's memory: the allocator refuses what goes
// beyond the budget, the render thread's break test then answers true, and
// the effect ends its preparation at its next break check.
#pragma once

#include <cstdint>
#include <string>

#include "commands.h"

namespace lumihost {

// An eighth of the machine's physical memory, and no more than half of the
// process's address-space limit when there is one. A scene that grows
// without end reaches it within seconds; --memory-limit raises it for a
// scene that needs more.
std::int64_t DefaultMemoryBudget();

// Reads SIZE, a number of bytes with an optional suffix K, M or G (powers of
// 1024, either case). False with `why` set when it is none.
bool ParseByteSize(const std::string& text, std::int64_t* bytes, std::string* why);
// The budget --memory-limit SIZE gives, or the default without the option.
bool ReadMemoryLimit(const Options& options, std::int64_t* bytes, std::string* error);

// "512 MiB", "1.5 GiB", "1000 bytes".
std::string ByteSizeText(std::int64_t bytes);
// What a command reports when the render ran out of its budget.
std::string OutOfMemoryMessage(std::int64_t budget);

// Holds the host's allocator to `bytes` more than it has handed out when
// the scope starts, until the scope ends.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::int64_t bytes);
  MemoryBudget(const MemoryBudget&) = delete;
  MemoryBudget& operator=(const MemoryBudget&) = delete;
  ~MemoryBudget();
  // Whether the allocator refused a request for the budget.
  bool Refused() const;
};

}  // namespace lumihost

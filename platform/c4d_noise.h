// The host's noise generator.
#pragma once

#include "c4d_types.h"
#include "platform_export.h"

class PLATFORM_API C4DNoise {
 public:
  // A generator for `seed`, or null when it cannot be made.
  static C4DNoise* Alloc(LONG seed);
  // Destroys the generator and clears the pointer; null is allowed.
  static void Free(C4DNoise*& noise);

  LONG GetSeed() const { return seed_; }

 private:
  explicit C4DNoise(LONG seed) : seed_(seed) {}
  ~C4DNoise() = default;
  LONG seed_;
};

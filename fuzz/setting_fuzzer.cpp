// libFuzzer target: bytes as one --set ID=VALUE of lumihost describe,
// applied to a fresh effect node with the effect's own description. Built
// by -DLUMIVANE_FUZZ=ON with clang; run by scripts/fuzz.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_target.h"
#include "support/untrusted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  return Verdict("setting fuzzer", testing_support::ApplyUntrustedSetting(bytes, LUMIVANE_SOURCE_DIR));
}

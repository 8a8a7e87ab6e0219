// libFuzzer target: a plug-in's symbols header and string table, separated
// by a NUL byte, read by the host's resource readers. Built by
// -DLUMIVANE_FUZZ=ON with clang; run by scripts/fuzz.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_target.h"
#include "support/untrusted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  return Verdict("strings fuzzer", testing_support::ReadUntrustedStrings(bytes));
}

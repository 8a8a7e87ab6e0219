// libFuzzer target: a description's symbols header, layout and labels,
// separated by NUL bytes, read by the host's description reader. Built by
// -DLUMIVANE_FUZZ=ON with clang; run by scripts/fuzz.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_target.h"
#include "support/untrusted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  return Verdict("description fuzzer", testing_support::ReadUntrustedDescription(bytes));
}

// libFuzzer target: bytes as a scene file, read by the host's scene reader
// and, when it takes them, rendered by the plug-in linked into this program
// (preparation, a few shaded rays, the closing call) under the limits of
// RenderUntrustedScene. Built by -DLUMIVANE_FUZZ=ON with clang; run by
// scripts/fuzz.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_target.h"
#include "support/scene_render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  return Verdict("scene fuzzer", testing_support::RenderUntrustedScene(text, LUMIVANE_SOURCE_DIR));
}

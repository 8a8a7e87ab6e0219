// Reads back the PNG files that lumihost writes (8-bit RGB, one IDAT chunk
// or several, rows with any of the five filters).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PngImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // empty when the file could not be read
};

PngImage ReadPngFile(const std::string& path);

}  // namespace testing_support

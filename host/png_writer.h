// Writing images as 8-bit RGB PNG files.
#pragma once

#include <cstdint>
#include <string>

namespace lumihost {

// Writes `rgb` (rows from the top, three bytes per pixel, width * height * 3
// bytes) to `path`. Answers false with `error` naming the path and the
// problem; a file it could not finish is removed.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb, std::string* error);

// Whether `path` can be opened for writing, tested before a long render so
// that a bad output path fails at once. Leaves no file behind that was not
// there before.
bool CheckWritable(const std::string& path, std::string* error);

}  // namespace lumihost

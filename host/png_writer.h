// Writing images as 8-bit RGB PNG files.
#pragma once

#include <cstdint>
#include <string>

namespace lumihost {

// Writes `rgb` (rows from the top, three bytes per pixel, width * height * 3
// bytes) to `path` the way a file is safely replaced: the image goes into a
// new file in the same folder, which is renamed over `path` only once it is
// complete and on the disk. So `path` holds either its old content or the
// whole new image, also when the write fails or the program is killed, and
// renders writing one path at once leave one of their images. A failure
// removes the writer's own file and nothing else. An existing `path` must be
// a regular file that may be written; a symbolic link stays and the file it
// names is replaced. Answers false with `error` naming the path and the
// problem.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb, std::string* error);

// Whether WritePng can put an image at `path`, tested before a long render
// so that a bad output path fails at once: what is there now, and whether a
// file can be made in its folder. Leaves nothing behind.
bool CheckWritable(const std::string& path, std::string* error);

}  // namespace lumihost

#include "png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <png.h>

namespace lumihost {

namespace {

struct PngErrorState {
  char message[256];
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng leaves this function through longjmp on an error, so it holds no
// object with a destructor.
bool WriteRows(std::FILE* file, int width, int height, const std::uint8_t* rgb, PngErrorState* state) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(state->message, sizeof state->message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(state->message, sizeof state->message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rgb + std::size_t(y) * std::size_t(width) * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool NamePath(const std::string& path, std::string* error) {
  if (!path.empty()) return true;
  *error = "the output path is empty";
  return false;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb, std::string* error) {
  if (!NamePath(path, error)) return false;
  if (width <= 0 || height <= 0 || !rgb) {
    *error = path + ": no image to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  PngErrorState state{};
  errno = 0;
  bool written = WriteRows(file, width, height, rgb, &state);
  int write_errno = errno;
  bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  if (!flushed && write_errno == 0) write_errno = errno;
  bool closed = std::fclose(file) == 0;
  if (written && flushed && closed) return true;
  std::string why = written ? "" : state.message;
  if (write_errno) why += (why.empty() ? "" : ": ") + std::string(std::strerror(write_errno));
  if (why.empty()) why = "the file could not be closed";
  *error = path + ": cannot write the image: " + why;
  std::remove(path.c_str());
  return false;
}

bool CheckWritable(const std::string& path, std::string* error) {
  if (!NamePath(path, error)) return false;
  std::error_code ec;
  bool existed = std::filesystem::exists(path, ec);
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) {
    *error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  std::fclose(file);
  if (!existed) std::remove(path.c_str());
  return true;
}

}  // namespace lumihost

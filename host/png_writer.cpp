/*
 * Builds a PNG in memory from an RGB pixel buffer and writes it to disk, and separately probes
 * whether a path can be opened for writing. WritePng checks its arguments and opens the file
 * before it encodes; once the file is open, a failure in encoding, writing, flushing or closing
 * leads to its removal. Both entry points answer a bool and put the reason into the caller's error
 * string.
 */
#include "png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <zlib.h>

#include <vector>

namespace lumihost {

namespace {

// A PNG file is a signature and chunks: length, type, data, and a CRC over
// type and data. The image goes into one IDAT chunk: each row behind a
// filter byte of 0 (none), compressed with zlib.
void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Most significant byte first, as PNG requires: 320 (0x140) goes out as 0, 0, 1, 64.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
  PutUint32(out, std::uint32_t(data.size()));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The inner call yields zlib's starting value. Counting from type_at keeps the length field out
  // of the sum.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + type_at, uInt(out.size() - type_at));
  PutUint32(out, std::uint32_t(crc));
}

// The whole file in memory, or false with `why` set.
bool EncodePng(int width, int height, const std::uint8_t* rgb, std::vector<std::uint8_t>* file, std::string* why) {
  // Widened to size_t before multiplying, so the products are not computed in int. For 320x240 a
  // row is 960 bytes and `raw` takes 961 * 240 = 230640.
  const std::size_t row = std::size_t(width) * 3;
  std::vector<std::uint8_t> raw;
  raw.reserve((row + 1) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb + std::size_t(y) * row, rgb + std::size_t(y + 1) * row);
  }
  // Goes into compress2 as the capacity for the worst case and comes back as the length really
  // used; without the resize below, the unused tail would end up in the IDAT chunk.
  uLongf packed_size = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    *why = "the image could not be compressed";
    return false;
  }
  packed.resize(packed_size);
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  file->assign(kSignature, kSignature + 8);
  std::vector<std::uint8_t> header;
  PutUint32(header, std::uint32_t(width));
  PutUint32(header, std::uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
  PutChunk(*file, "IHDR", header);
  PutChunk(*file, "IDAT", packed);
  PutChunk(*file, "IEND", {});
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
  std::vector<std::uint8_t> bytes;
  std::string why;
  const bool encoded = EncodePng(width, height, rgb, &bytes, &why);
  // Cleared so that an older error is not reported as the cause. The first code is kept in
  // write_errno, since the later calls can change errno.
  errno = 0;
  const bool written = encoded && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int write_errno = errno;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  if (!flushed && write_errno == 0) write_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && flushed && closed) return true;
  if (write_errno) why += (why.empty() ? "" : ": ") + std::string(std::strerror(write_errno));
  if (why.empty()) why = "the file could not be closed";
  *error = path + ": cannot write the image: " + why;
  std::remove(path.c_str());
  return false;
}

bool CheckWritable(const std::string& path, std::string* error) {
  if (!NamePath(path, error)) return false;
  std::error_code ec;
  // Asked before the open, because append mode creates a missing file. That mode also leaves the
  // content of an existing file alone, where "wb" would empty it.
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

/*
 * Loads the whole file, walks its chunks to collect the image size and the compressed data,
 * inflates that in one go and then undoes the row filters from top to bottom. The result is filled
 * in only at the very end, so each early return hands back an empty image of size 0 by 0.
 */
#include "support/png_file.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace {

// Most significant byte first: 0, 0, 1, 44 gives 300. Widening before the shift keeps a high top
// byte out of the sign bit.
std::uint32_t Uint32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For 10, 20, 12 the
// estimate is 18, so b wins.
int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

PngImage ReadPngFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PngImage img;
  if (f.size() < 8 || f[1] != 'P' || f[2] != 'N' || f[3] != 'G') return img;
  std::vector<std::uint8_t> packed;
  int width = 0, height = 0;
  for (std::size_t at = 8; at + 12 <= f.size();) {
    const std::uint32_t len = Uint32(&f[at]);
    if (at + 12 + len > f.size()) return img;
    const std::string type(f.begin() + long(at + 4), f.begin() + long(at + 8));
    const std::uint8_t* data = &f[at + 8];
    if (type == "IHDR") {
      width = int(Uint32(data));
      height = int(Uint32(data + 4));
      if (data[8] != 8 || data[9] != 2 || data[12] != 0) return img;  // 8-bit RGB, not interlaced
    } else if (type == "IDAT") {
      // The chunks form one zlib stream that may be split anywhere, so they are joined before
      // inflating.
      packed.insert(packed.end(), data, data + len);
    }
    at += 12 + len;
  }
  const std::size_t row = std::size_t(width) * 3;
  // Each row carries one filter byte ahead of its pixels: a width of 2 takes 7 bytes.
  std::vector<std::uint8_t> raw((row + 1) * std::size_t(height));
  uLongf raw_size = uLongf(raw.size());
  if (width <= 0 || height <= 0 || uncompress(raw.data(), &raw_size, packed.data(), uLong(packed.size())) != Z_OK ||
      raw_size != raw.size())
    return img;
  std::vector<std::uint8_t> rgb(row * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t filter = raw[std::size_t(y) * (row + 1)];
    const std::uint8_t* src = &raw[std::size_t(y) * (row + 1) + 1];
    std::uint8_t* dst = &rgb[std::size_t(y) * row];
    const std::uint8_t* up = y > 0 ? dst - row : nullptr;
    for (std::size_t x = 0; x < row; ++x) {
      // Neighbours come from the decoded output, three bytes back for the same channel of the
      // previous pixel. Those outside the image count as 0.
      const int a = x >= 3 ? dst[x - 3] : 0, b = up ? up[x] : 0, c = (up && x >= 3) ? up[x - 3] : 0;
      int v = src[x];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += Paeth(a, b, c); break;
        default: return img;
      }
      // Sums wrap modulo 256, as the filters require: 250 + 10 is stored as 4.
      dst[x] = std::uint8_t(v);
    }
  }
  img.width = width;
  img.height = height;
  img.rgb = std::move(rgb);
  return img;
}

}  // namespace testing_support

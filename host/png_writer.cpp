#include "png_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <zlib.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "file_checks.h"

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
  const std::size_t row = std::size_t(width) * 3;
  std::vector<std::uint8_t> raw;
  raw.reserve((row + 1) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb + std::size_t(y) * row, rgb + std::size_t(y + 1) * row);
  }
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

// ---- the file system, as the atomic replace needs it

#if defined(_WIN32)
using Handle = int;
constexpr Handle kNoHandle = -1;
int OpenNew(const std::string& path, int) {
  return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
bool WriteAll(Handle h, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const unsigned chunk = unsigned(std::min<std::size_t>(size, 1u << 30));
    const int n = _write(h, data, chunk);
    if (n <= 0) return false;
    data += n;
    size -= std::size_t(n);
  }
  return true;
}
bool SyncFile(Handle h) { return _commit(h) == 0; }
bool CloseFile(Handle h) { return _close(h) == 0; }
bool Replace(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
std::string LastReplaceError() { return "error " + std::to_string(GetLastError()); }
void SyncFolder(const std::string&) {}
int ProcessId() { return _getpid(); }
#else
using Handle = int;
constexpr Handle kNoHandle = -1;
int OpenNew(const std::string& path, int mode) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
}
bool WriteAll(Handle h, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(h, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= std::size_t(n);
  }
  return true;
}
bool SyncFile(Handle h) { return ::fsync(h) == 0; }
bool CloseFile(Handle h) { return ::close(h) == 0; }
bool Replace(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }
std::string LastReplaceError() { return std::strerror(errno); }
// So that the rename itself is on the disk too; a folder that cannot be
// synced (some file systems) costs nothing but that.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
int ProcessId() { return int(::getpid()); }
#endif

std::string Reason() { return errno ? std::strerror(errno) : "unknown error"; }

// Where an image for `path` goes: the file to replace (the one a link
// names), its folder, and the permissions to give the new file.
struct Target {
  std::string file;
  std::string folder;
  int mode = 0666;  // as a new file gets them, less the user's mask
  bool exists = false;
};

bool FindTarget(const std::string& path, Target* target, std::string* error) {
  namespace fs = std::filesystem;
  if (path.empty()) {
    *error = "the output path is empty";
    return false;
  }
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(path, ec);
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found && link.type() == fs::file_type::symlink) {
    *error = path + ": is a symbolic link to nothing; name the image file itself";
    return false;
  }
  if (status.type() != fs::file_type::not_found) {
    const std::string kind = NotARegularFile(path);
    if (!kind.empty()) {
      *error = path + ": " + kind + "; the image must go to a regular file";
      return false;
    }
    target->exists = true;
    target->mode = int(status.permissions() & fs::perms::mask);
#if !defined(_WIN32)
    if (::access(path.c_str(), W_OK) != 0) {
      *error = path + ": cannot write over it: " + Reason();
      return false;
    }
#endif
  }
  fs::path file = path;
  if (link.type() == fs::file_type::symlink) {
    file = fs::canonical(path, ec);
    if (ec) {
      *error = path + ": cannot follow the link: " + ec.message();
      return false;
    }
  }
  target->file = file.string();
  const fs::path folder = file.parent_path();
  target->folder = folder.empty() ? "." : folder.string();
  return true;
}

// A name of this process's own beside the target, not yet used.
std::string TemporaryName(const Target& target, int attempt) {
  static int counter = 0;
  const std::string name = std::filesystem::path(target.file).filename().string();
  return target.folder + "/." + name + "." + std::to_string(ProcessId()) + "." + std::to_string(counter++) + "." +
         std::to_string(attempt) + ".tmp";
}

// Makes the temporary file; answers its handle and name, or kNoHandle.
Handle CreateTemporary(const std::string& path, const Target& target, std::string* name, std::string* error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = TemporaryName(target, attempt);
    errno = 0;
    const Handle h = OpenNew(*name, target.mode);
    if (h != kNoHandle) return h;
    if (errno != EEXIST) break;
  }
  *error = path + ": cannot make a file in its folder " + target.folder + ": " + Reason();
  return kNoHandle;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb, std::string* error) {
  Target target;
  if (!FindTarget(path, &target, error)) return false;
  if (width <= 0 || height <= 0 || !rgb) {
    *error = path + ": no image to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!EncodePng(width, height, rgb, &bytes, &why)) {
    *error = path + ": cannot write the image: " + why;
    return false;
  }
  std::string temporary;
  const Handle h = CreateTemporary(path, target, &temporary, error);
  if (h == kNoHandle) return false;
#if !defined(_WIN32)
  // The new file takes the old one's permissions exactly, whatever the mask.
  if (target.exists) ::fchmod(h, mode_t(target.mode));
#endif
  errno = 0;
  bool ok = WriteAll(h, bytes.data(), bytes.size()) && SyncFile(h);
  if (!ok) why = Reason();
  if (!CloseFile(h) && ok) {
    ok = false;
    why = Reason();
  }
  if (ok && !Replace(temporary, target.file)) {
    ok = false;
    why = LastReplaceError();
  }
  if (!ok) {
    std::remove(temporary.c_str());
    *error = path + ": cannot write the image: " + why + (target.exists ? " (the file there is unchanged)" : "");
    return false;
  }
  SyncFolder(target.folder);
  return true;
}

bool CheckWritable(const std::string& path, std::string* error) {
  Target target;
  if (!FindTarget(path, &target, error)) return false;
  std::string temporary;
  const Handle h = CreateTemporary(path, target, &temporary, error);
  if (h == kNoHandle) return false;
  CloseFile(h);
  std::remove(temporary.c_str());
  return true;
}

}  // namespace lumihost

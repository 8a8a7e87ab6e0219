/*
 * Asks the file system through the error-code overloads, so an unresolvable path gives false or
 * the unchanged text, not a filesystem exception.
 */
#include "file_checks.h"

#include <filesystem>

namespace lumihost {

namespace fs = std::filesystem;

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

}  // namespace lumihost

/*
 * Lists a source folder's files in a repeatable order and turns their paths into test names.
 */
#include "support/scene_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace testing_support {

std::vector<std::string> SourceFiles(const std::string& dir, const std::string& extension) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMIVANE_SOURCE_DIR) + "/" + dir))
    if (extension.empty() || entry.path().extension() == extension) paths.push_back(entry.path().string());
  // The directory iterator promises no order, so sorting keeps the parameters alike on each
  // machine.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string TestName(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}

std::string FileTestName(const ::testing::TestParamInfo<std::string>& info) {
  // "a/my-blob.v2.json" has the stem "my-blob.v2" and becomes "my_blob_v2".
  return TestName(std::filesystem::path(info.param).stem().string());
}

}  // namespace testing_support

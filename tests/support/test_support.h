// Shared helpers of the tests: running commands, starting the plug-in that
// is linked into the test binary, and making effect nodes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "c4d.h"
#include "support/linked_plugin.h"

namespace testing_support {

struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A folder of its own in the temporary folder, for the files that a test
// writes: it goes, with everything in it, when the object goes, so also
// when the test fails or returns early.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of `name` in the folder.
  std::string File(const std::string& name) const;
  // Writes `text` to `name` in the folder and answers its path.
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// Runs a shell command line, capturing standard output and error.
ProcessResult RunCommand(const std::string& command_line);

}  // namespace testing_support

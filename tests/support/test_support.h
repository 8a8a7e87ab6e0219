// Shared helpers of the tests: temporary folders, reading files and running
// commands. Every test program that links this also hands its linked plug-in
// the host's table before the first test (linked_plugin.h).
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

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string FileText(const std::string& path);

// Runs a shell command line, capturing standard output and error.
ProcessResult RunCommand(const std::string& command_line);

}  // namespace testing_support

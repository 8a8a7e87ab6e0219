/*
 * Gives tests temporary folders, file contents and the output of shell commands, and registers a
 * global environment that connects the linked plug-in. RunCommand builds on TemporaryFolder:
 * standard output comes through a pipe, while standard error goes by way of a file in a folder
 * that lasts for the call.
 */
#include "support/test_support.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "support/linked_plugin.h"

namespace testing_support {

namespace {

#if defined(_WIN32)
// cmd.exe runs the line; the outer quotes keep it from stripping the line's own.
FILE* OpenPipe(const std::string& line) { return _popen(("\"" + line + "\"").c_str(), "r"); }
int ClosePipe(FILE* pipe) { return _pclose(pipe); }
int ProcessId() { return _getpid(); }
#else
FILE* OpenPipe(const std::string& line) { return popen(line.c_str(), "r"); }
int ClosePipe(FILE* pipe) {
  int status = pclose(pipe);
  // A process ended by a signal has no exit code and gives -1, the same value as a command that
  // never started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
int ProcessId() { return ::getpid(); }
#endif

}  // namespace

TemporaryFolder::TemporaryFolder() {
  static std::atomic<int> made{0};
  std::error_code ec;
  // The process id separates programs running at once and the counter separates folders within one
  // program, as in "lumivane_812_0" and "lumivane_812_1".
  path_ = std::filesystem::temp_directory_path(ec) /
          ("lumivane_" + std::to_string(ProcessId()) + "_" + std::to_string(made.fetch_add(1)));
  std::filesystem::create_directories(path_, ec);
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TemporaryFolder::File(const std::string& name) const { return (path_ / name).string(); }

std::string TemporaryFolder::Write(const std::string& name, const std::string& text) const {
  std::string path = File(name);
  std::ofstream(path) << text;
  return path;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ProcessResult RunCommand(const std::string& command_line) {
  const TemporaryFolder folder;
  const std::string err_file = folder.File("stderr");
  ProcessResult result;
  FILE* pipe = OpenPipe(command_line + " 2>\"" + err_file + "\"");
  if (!pipe) return result;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) result.out.append(buf.data(), n);
  // Closing waits for the command to end, so the error file is read only after this.
  result.exit_code = ClosePipe(pipe);
  std::ifstream in(err_file);
  std::ostringstream s;
  s << in.rdbuf();
  result.err = s.str();
  return result;
}

namespace {

// Connects the plug-in linked into this program to the host before the
// first test.
class LinkedPlugin : public ::testing::Environment {
 public:
  void SetUp() override { ConnectLinkedPlugin(); }
};

::testing::Environment* const linked_plugin = ::testing::AddGlobalTestEnvironment(new LinkedPlugin);

}  // namespace

}  // namespace testing_support

// Shared helpers of the tests: running commands, starting the plug-in that
// is linked into the test binary, and making effect nodes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "c4d.h"
#include "host_videopost.h"
#include "shader/blobs/solid_spline_data.h"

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

// The plug-in linked into this test binary, started through its module
// entry exactly as the host starts a loaded module (with the host's table and
// the built module's path, so that its res folder is found). Ends it again on
// destruction. Before any test runs, the test program initialises the
// plug-in's module side once with the host's table, which it keeps, so that
// every test can use the interface.
class StartedPlugin {
 public:
  explicit StartedPlugin(bool send_resource_message = true);
  ~StartedPlugin();
};

// An effect node as the host makes one: the video post element carrying the
// container, and the node data made by the registered allocator.
struct EffectNode {
  EffectNode();
  ~EffectNode();
  // The node as the plug-in sees it, and its parameters.
  BaseVideoPost* node() { return host::Interface(&element); }
  BaseContainer* params() { return node()->GetDataInstance(); }

  host::BaseVideoPost element{ID_SOLIDSPLINES_VIDEOPOST};
  NodeData* data = nullptr;
};

}  // namespace testing_support

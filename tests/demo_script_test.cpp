// scripts/demo run from another folder, with the build and lumihost
// replaced by stand-ins that record what the script asked of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

#if !defined(_WIN32)
// Sets up a throwaway project holding copies of the real demo script and its library, puts stubs
// written by WriteScript where the script finds cmake and the host, then runs it through the shell
// and compares what the host stub recorded. The stubs need the execute bit that owner_all sets.
void WriteScript(const fs::path& path, const std::string& text) {
  std::ofstream(path) << "#!/bin/sh\n" << text;
  fs::permissions(path, fs::perms::owner_all);
}

TEST(DemoScript, TakesTheSceneFromTheCallersFolderAndSaysWhereTheImageWent) {
  const testing_support::TemporaryFolder temp;
  const fs::path root = temp.Path() / "demo";
  const fs::path project = root / "project";
  fs::create_directories(project / "scripts");
  fs::create_directories(project / "build-release/bin");
  fs::create_directories(root / "stubs");
  fs::create_directories(root / "work/scenes");
  for (const char* script : {"demo", "lib.sh"})
    fs::copy_file(fs::path(LUMIVANE_SOURCE_DIR) / "scripts" / script, project / "scripts" / script);
  WriteScript(root / "stubs/cmake", "exit 0\n");
  // The dollar signs reach the stub unexpanded, so it records its own working folder and
  // arguments.
  WriteScript(project / "build-release/bin/lumihost", "echo \"$PWD: $*\" > \"" + (root / "called").string() + "\"\n");

  // The stubs folder leads PATH and so hides a real cmake. LUMIVANE_JOBS=3 must come back as
  // --threads 3.
  const auto r = testing_support::RunCommand("cd " + (root / "work").string() +
                                             " && LUMIVANE_JOBS=3 PATH=" + (root / "stubs").string() + ":$PATH " +
                                             (project / "scripts/demo").string() + " scenes/glow.json");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Canonical, since the stub's $PWD may have symbolic links resolved.
  const std::string folder = fs::canonical(project).string();
  EXPECT_EQ(testing_support::FileText((root / "called").string()),
            folder + ": render " + (root / "work/scenes/glow.json").string() + " -o out/glow.png --threads 3\n");
  EXPECT_NE(r.out.find("The picture is in " + folder + "/out/glow.png\n"), std::string::npos) << r.out;
}
#endif

}  // namespace

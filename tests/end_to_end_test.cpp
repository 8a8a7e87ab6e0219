// The host loading the built module through its entry point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using testing_support::RunCommand;

// The whole output is compared, so an extra, missing or reordered line fails. The start lines come
// first and the registrations after them, each with its id, kind and quoted name, then a last
// column that is a dash for the command.
TEST(EndToEnd, PluginsListsStartLinesAndRegistrations) {
  auto r = RunCommand(std::string(LUMIHOST_PATH) + " plugins --plugin " + LUMIVANE_MODULE_PATH);
  ASSERT_EQ(r.exit_code, 0) << r.err;
#if defined(_WIN32)
  // The version number prints with one decimal on Windows and two elsewhere, so the expected
  // banner depends on the platform.
  const std::string banner = "Palvind Lumivane version 2.5\n";
#else
  const std::string banner = "Palvind Lumivane version 2.50\n";
#endif
  EXPECT_EQ(r.out, banner +
                       "Lumivane Light Strands 2.12\n"
                       "1026755 videopost \"Lumivane Light Strands\" vpsplines\n"
                       "1027911 command \"Palvind\" -\n");
}

TEST(EndToEnd, DefaultModuleIsTheOneBuiltBesideTheHost) {
  auto r = RunCommand(std::string(LUMIHOST_PATH) + " plugins");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("1026755 videopost"), std::string::npos);
}

// A module that cannot be loaded ends with 1, while a wrong command line ends with 2. The match
// starts at the file name, which leaves the text before it free.
TEST(EndToEnd, MissingModuleIsAClearError) {
  auto r = RunCommand(std::string(LUMIHOST_PATH) + " plugins --plugin /nonexistent/lumivane.so");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("lumivane.so: cannot load the module: it does not exist"), std::string::npos) << r.err;
}

// Every command explains itself: its usage line, starting with the program,
// and a line for each of its arguments and options.
TEST(EndToEnd, EveryCommandHasHelp) {
  struct Case {
    const char* command;
    std::vector<const char*> arguments;
  } cases[] = {
      {"render", {"SCENE", "-o OUT.png", "--width W", "--height H", "--threads N", "--memory-limit SIZE", "--plugin"}},
      {"plugins", {"--plugin PATH"}},
      {"describe", {"--plugin PATH", "--set ID=VALUE"}},
      {"press-button", {"ID", "--plugin PATH"}},
      {"gather", {"SCENE", "--plugin PATH"}},
      {"blobs", {"SCENE", "--memory-limit SIZE", "--plugin PATH"}},
      {"shade",
       {"SCENE", "--origin X Y Z", "--direction X Y Z", "--distance A", "--hit X Y Z", "--ray-type T",
        "--memory-limit SIZE", "--plugin PATH"}},
  };
  for (const Case& c : cases) {
    // The last form puts a scene name before the flag: help is answered all the same, even by
    // commands that take no scene.
    for (const char* flag : {" --help", " -h", " scene.json --help"}) {
      auto r = RunCommand(std::string(LUMIHOST_PATH) + " " + c.command + flag);
      EXPECT_EQ(r.exit_code, 0) << c.command << flag << ": " << r.err;
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // output begins with the usage line. The space after the command name keeps a longer name
      // from matching.
      EXPECT_EQ(r.out.rfind(std::string("usage: lumihost ") + c.command + " ", 0), 0u) << c.command << flag << ":\n"
                                                                                       << r.out;
      // Each entry must open a line indented by two spaces, so a mention inside the usage line
      // does not count. Entries are prefixes, which is why the bare --plugin of render is enough.
      for (const char* a : c.arguments)
        EXPECT_NE(r.out.find(std::string("\n  ") + a), std::string::npos) << c.command << " explains " << a << ":\n"
                                                                          << r.out;
    }
  }
}

// An unknown command and an unknown option both end with 2, and the message quotes the option as
// it was typed.
TEST(EndToEnd, UnknownCommandAndOptionAreUsageErrors) {
  EXPECT_EQ(RunCommand(std::string(LUMIHOST_PATH) + " frobnicate").exit_code, 2);
  auto r = RunCommand(std::string(LUMIHOST_PATH) + " plugins --frob");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("unknown option '--frob'"), std::string::npos) << r.err;
}

}  // namespace

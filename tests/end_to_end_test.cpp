// The host loading the built module through its entry point.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

using testing_support::RunCommand;

TEST(EndToEnd, PluginsListsStartLinesAndRegistrations) {
  auto r = RunCommand(std::string(LUMIHOST_PATH) + " plugins --plugin " + LUMIVANE_MODULE_PATH);
  ASSERT_EQ(r.exit_code, 0) << r.err;
#if defined(_WIN32)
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

TEST(EndToEnd, MissingModuleIsAClearError) {
  auto r = RunCommand(std::string(LUMIHOST_PATH) + " plugins --plugin /nonexistent/lumivane.so");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("lumivane.so: cannot load the module: it does not exist"), std::string::npos) << r.err;
}

TEST(EndToEnd, UnknownCommandAndOptionAreUsageErrors) {
  EXPECT_EQ(RunCommand(std::string(LUMIHOST_PATH) + " frobnicate").exit_code, 2);
  auto r = RunCommand(std::string(LUMIHOST_PATH) + " plugins --frob");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("unknown option '--frob'"), std::string::npos) << r.err;
}

}  // namespace

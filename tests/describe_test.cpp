// lumihost describe and press-button, run as the user runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "shader/html_viewer/html_command.h"
#include "support/test_support.h"

namespace {

using testing_support::RunCommand;

// Runs the built lumihost with the built plug-in as a child process and checks its exit code,
// output and error text. For describe, FindRow cuts a printed line into a Row and ExpectRows
// compares it with a table of Expected values; the press-button tests compare whole outputs
// instead. Exit code 2 stands for a request the user got wrong, 1 for a module that cannot be
// used.
const std::string kHost = LUMIHOST_PATH;
const std::string kPlugin = std::string(" --plugin ") + LUMIVANE_MODULE_PATH;

struct Row {
  std::string id, type, value, label, state;
};

// The row of `symbol` in describe's output: id, name, type, value, "label", state.
bool FindRow(const std::string& out, const std::string& symbol, Row* row) {
  // The value is matched lazily because it may be empty or contain spaces: in a line with 1021,
  // the symbol, long, 0 (None) and "Noise type", it takes "0 (None)" and stops before the quoted
  // label. The longer state "hidden, greyed out" must come first among the alternatives; after a
  // plain "hidden" the trailing .* would swallow the rest. A line without a state leaves that
  // group empty.
  static const std::regex kRow(
      R"re(^\s*(\d+)\s+(\S+)\s+(\S+)\s+(.*?)\s*"([^"]*)"\s*(hidden, greyed out|hidden|greyed out)?.*$)re");
  std::istringstream lines(out);
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    // The match points into `line`, so its parts are copied into the row before the next getline
    // overwrites them.
    if (std::regex_match(line, m, kRow) && m[2] == symbol) {
      *row = {m[1], m[3], m[4], m[5], m[6]};
      return true;
    }
  }
  return false;
}

// Plain C strings keep the tables short; comparing them with the std::string members of Row
// compares the text, not the pointers.
struct Expected {
  const char* symbol;
  const char* id;
  const char* type;
  const char* value;
  const char* label;
  const char* state;
};

// Returns void because ASSERT_TRUE needs that. A missing symbol ends the helper at that row, while
// a wrong column is reported and the remaining rows are still checked. Rows that the output has
// beyond the table go unnoticed, as does their order.
void ExpectRows(const std::string& out, const std::vector<Expected>& rows) {
  for (const Expected& e : rows) {
    Row r;
    ASSERT_TRUE(FindRow(out, e.symbol, &r)) << e.symbol << " missing in:\n" << out;
    EXPECT_EQ(r.id, e.id) << e.symbol;
    EXPECT_EQ(r.type, e.type) << e.symbol;
    EXPECT_EQ(r.value, e.value) << e.symbol;
    EXPECT_EQ(r.label, e.label) << e.symbol;
    EXPECT_EQ(r.state, e.state) << e.symbol;
  }
}

TEST(Describe, DefaultsAsTheDescriptionLaysThemOut) {
  auto r = RunCommand(kHost + " describe" + kPlugin);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Lumivane Light Strands: defaults");
  ExpectRows(r.out,
             {
                 {"VPSPLINES_GROUP_STRANDS", "1300", "group", "", "Strands", ""},
                 {"VPSPLINES_FALLOFF", "1000", "real", "0.25", "Falloff", ""},
                 {"VPSPLINES_MIN_THICKNESS", "1085", "real", "0.05", "Minimum thickness", ""},
                 {"VPSPLINES_OBJECTS", "1041", "in/exclude", "0 entries", "Objects", ""},
                 {"VPSPLINES_COLOR_GRADIENT", "1061", "gradient", "2 knots", "Strand colour", ""},
                 {"VPSPLINES_NOISE_TYPE", "1021", "long", "0 (None)", "Noise type", ""},
                 {"VPSPLINES_NOISE_SCALE", "1022", "real", "1", "Noise scale", "greyed out"},
                 {"VPSPLINES_NOISE_AXIS_SCALE", "1025", "vector", "(1, 1, 1)", "Noise scale per axis", "greyed out"},
                 {"VPSPLINES_NOISE_SPARE", "1027", "real", "1", "Spare noise value (no effect)", "hidden, greyed out"},
                 {"VPSPLINES_SPARE_SWITCH_C", "1084", "bool", "false", "Spare switch C (no effect)", "hidden"},
                 {"VPSPLINES_HIDDEN", "1200", "text", "", "Reserved", "hidden"},
                 {"VPSPLINES_HELP_VIEWER", "1204", "button", "", "Show help", ""},
             });
}

TEST(Describe, GivenValuesChangeWhatIsGreyedOut) {
  // One setting is named by its symbol and the other by its number, so both spellings are covered.
  auto r = RunCommand(kHost + " describe" + kPlugin + " --set VPSPLINES_NOISE_TYPE=2 --set 1028=25.5");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // With noise type 2 the noise scale loses the "greyed out" it has by default, and the spare
  // value goes from "hidden, greyed out" to "hidden": the two states are independent.
  ExpectRows(r.out, {
                        {"VPSPLINES_NOISE_TYPE", "1021", "long", "2 (Fractal noise (fBm))", "Noise type", ""},
                        {"VPSPLINES_NOISE_SCALE", "1022", "real", "1", "Noise scale", ""},
                        {"VPSPLINES_NOISE_RADIUS", "1028", "real", "25.5", "Noise radius", ""},
                        {"VPSPLINES_NOISE_SPARE", "1027", "real", "1", "Spare noise value (no effect)", "hidden"},
                    });
}

TEST(Describe, BadSettingsAreUsageErrors) {
  struct Case {
    const char* setting;
    const char* message;
  };
  // The id 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so it has to be refused
  // for its range rather than looked up. The last case has a well-formed value but a type that the
  // command line does not take.
  const Case cases[] = {
      {"1021", "--set 1021: expected ID=VALUE"},
      {"999=1", "--set 999=1: the description has no element 999"},
      {"4294967297=1", "--set 4294967297=1: parameter id 4294967297 is out of the 32-bit range"},
      {"1000=fast", "--set 1000=fast: VPSPLINES_FALLOFF (real): 'fast' is not a number"},
      {"1002=1.5", "--set 1002=1.5: VPSPLINES_STRIDE (long): '1.5' is not a whole number"},
      {"1062=yes", "--set 1062=yes: VPSPLINES_SPARE_SWITCH_A (bool): 'yes' is not true or false"},
      {"1025=1,2", "--set 1025=1,2: VPSPLINES_NOISE_AXIS_SCALE (vector): '1,2' is not X,Y,Z"},
      {"1061=0", "--set 1061=0: VPSPLINES_COLOR_GRADIENT (gradient) cannot be set from the command line"},
  };
  for (const Case& c : cases) {
    // The setting goes into the command unquoted, so a new case must not contain spaces or
    // characters special to the shell.
    auto r = RunCommand(kHost + " describe" + kPlugin + " --set " + c.setting);
    EXPECT_EQ(r.exit_code, 2) << c.setting;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.setting << ": " << r.err;
  }
}

TEST(Describe, ModuleWithoutItsResourcesIsRefused) {
  namespace fs = std::filesystem;
  const testing_support::TemporaryFolder folder;
  const fs::path& dir = folder.Path();
  const fs::path module = dir / fs::path(LUMIVANE_MODULE_PATH).filename();
  // The module is copied without its res folder. The error must name the path beside the copy,
  // which shows that resources are looked up next to the module and not where it was built.
  fs::copy_file(LUMIVANE_MODULE_PATH, module, fs::copy_options::overwrite_existing);
  auto r = RunCommand(kHost + " describe --plugin " + module.string());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "lumihost describe: " + module.string() + ": the module's resources did not load: " + dir.string() +
                       "/res/c4d_symbols.h: cannot be read: No such file or directory\n");
}

TEST(PressButton, PrintsWhatTheHostSaw) {
  struct Case {
    const char* id;
    std::string out;
  };
  // The addresses come from the plug-in's own header, so the test follows a change there. Button
  // 1204 opens no browser: it runs a command that shows a dialog, hence the different lines.
  const Case cases[] = {
      {"1201", std::string("button 1201: answered true\nbrowser opened ") + help_url_link + "\n"},
      {"1203", std::string("button 1203: answered true\nbrowser opened ") + help_url_page + "\n"},
      {"1204", std::string("button 1204: answered true\ncommand 1027911 run\ndialog \"Palvind\" 1024x768, "
                           "viewer showing ") +
                   help_url_viewer + "\n"},
  };
  for (const Case& c : cases) {
    auto r = RunCommand(kHost + " press-button " + c.id + kPlugin);
    EXPECT_EQ(r.exit_code, 0) << c.id << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.id;
  }
}

TEST(PressButton, IdMustBeANumber) {
  // The arguments carry their own leading space, so the empty one stands for no id at all. The
  // others are a word, a number with text after it, and two ids.
  for (const char* args : {"", " help", " 12x", " 1201 1203"}) {
    auto r = RunCommand(kHost + " press-button" + args + kPlugin);
    EXPECT_EQ(r.exit_code, 2) << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

TEST(PressButton, OnlyTheDescriptionsButtonsCanBePressed) {
  // 9999 is no element, 1000 is one but a real and not a button, and -1 must be taken as an id
  // rather than as an option.
  for (const char* id : {"9999", "1000", "-1"}) {
    auto r = RunCommand(kHost + " press-button " + id + kPlugin);
    EXPECT_EQ(r.exit_code, 2) << id;
    EXPECT_EQ(r.err, "lumihost press-button: the effect's description has no button " + std::string(id) +
                         " (its buttons: 1204, 1203, 1201)\n")
        << id;
    EXPECT_EQ(r.out, "") << id;
  }
}

}  // namespace

// The host's reader of description resources: the layout, the ids and the
// labels, and the errors it gives for broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "c4d.h"
#include "host_registry.h"
#include "lumihost_platform.h"
#include "support/test_support.h"

namespace lumihost {
namespace {

namespace fs = std::filesystem;

// Writes a small symbol file, layout and label file into a temporary plug-in folder, registers a
// video post for them and loads them through Description. The three texts depend on one another:
// the layout uses ids from the symbols, and the labels name elements and choices of the layout.
// The tests read the intact set, or spoil one place in it and compare the exact error. Since
// errors carry line numbers, adding or removing a line in the texts shifts the expected ones.
constexpr LONG kType = 1099001;

// TEST_MODE_B is 5 and not 1, so a choice's value cannot be mistaken for its position. TEST, the
// container's name, needs no entry here.
const char* const kSymbols =
    "enum\n{\n  TEST_GROUP = 10,\n  TEST_SIZE = 11,\n  TEST_MODE = 12,\n  TEST_MODE_A = 0,\n  TEST_MODE_B = 5,\n"
    "  TEST_PRESS = 13,\n};\n";
const char* const kLayout =
    "CONTAINER TEST\n{\n  NAME TEST;\n  GROUP TEST_GROUP\n  {\n    REAL TEST_SIZE { UNIT METER; MIN 0.5; MAX 2; }\n"
    "    LONG TEST_MODE { CYCLE { TEST_MODE_A; TEST_MODE_B; } }\n  }\n  BUTTON TEST_PRESS { HIDE; }\n}\n";
const char* const kLabels =
    "STRINGTABLE TEST\n{\n  TEST \"Test effect\";\n  TEST_GROUP \"Group\";\n  TEST_SIZE \"Size\";\n"
    "  TEST_MODE \"Mode\" { TEST_MODE_A \"First\"; TEST_MODE_B \"Second\"; }\n  /* no label for the button */\n}\n";

// A plug-in folder with the description "test" registered for kType.
class DescriptionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "res/description");
    fs::create_directories(folder_ / "res/strings_us/description");
    Write(kSymbols, kLayout, kLabels);
    host::PluginRecord record{};
    record.kind = host::PluginKind::kVideoPost;
    record.id = kType;
    // The cast makes the lambda return NodeData* instead of std::nullptr_t. These tests read
    // descriptions and need no node.
    record.alloc = [] { return static_cast<NodeData*>(nullptr); };
    record.description = "test";
    record.plugin_folder = folder_.string();
    ASSERT_TRUE(host::RegisterVideoPost(record));
  }
  // The registry outlives the fixture, and the next SetUp registers the same id again.
  void TearDown() override { host::ClearPlugins(); }
  // Replaces all three files. Each stream is a temporary that closes at the end of its statement,
  // so the text is on disk before a test loads it.
  void Write(const std::string& symbols, const std::string& layout, const std::string& labels) {
    std::ofstream(folder_ / "res/description/test.h") << symbols;
    std::ofstream(folder_ / "res/description/test.res") << layout;
    std::ofstream(folder_ / "res/strings_us/description/test.str") << labels;
  }
  // As the platform joins them: the folder, then '/' and the relative path.
  std::string Path(const char* relative) const { return folder_.string() + "/" + relative; }

  const testing_support::TemporaryFolder temp_;
  // Refers into temp_ and must stay declared after it, because members are initialised in the
  // order of declaration.
  const fs::path& folder_ = temp_.Path();
};

TEST_F(DescriptionFiles, ReadsLayoutIdsAndLabels) {
  Description d;
  ASSERT_TRUE(d.LoadDescription(kType)) << d.GetLoadError();
  EXPECT_EQ(d.GetTitle().str(), "Test effect");
  // Elements are numbered in file order with a group ahead of its members; the container and its
  // NAME line do not count.
  ASSERT_EQ(d.GetElementCount(), 4);
  const DescElement& group = d.GetElement(0);
  const DescElement& size = d.GetElement(1);
  const DescElement& mode = d.GetElement(2);
  const DescElement& press = d.GetElement(3);
  EXPECT_EQ(group.id[0].id, 10);
  EXPECT_EQ(group.id[0].dtype, DTYPE_GROUP);
  EXPECT_EQ(size.settings.GetLong(DESC_PARENTGROUP), 10);
  EXPECT_EQ(size.settings.GetString(DESC_NAME).str(), "Size");
  EXPECT_EQ(size.settings.GetString(DESC_UNIT).str(), "METER");
  EXPECT_EQ(size.settings.GetReal(DESC_MIN), 0.5);
  EXPECT_EQ(size.settings.GetReal(DESC_MAX), 2.0);
  ASSERT_EQ(mode.choices.size(), 2u);
  EXPECT_EQ(mode.choices[1].value, 5);
  EXPECT_EQ(mode.choices[1].label.str(), "Second");
  // The button stands directly in the container, so its parent group is 0, whereas TEST_SIZE has
  // 10, the id of TEST_GROUP.
  EXPECT_EQ(press.settings.GetLong(DESC_PARENTGROUP), 0);
  EXPECT_TRUE(press.settings.GetBool(DESC_HIDE));
  EXPECT_EQ(press.settings.GetString(DESC_NAME).str(), "");
  // The pointers are compared, so the lookup must hand out the element's own settings and not a
  // copy. An id without a type finds the element; with a type, that type has to agree, so 11 as a
  // long finds nothing.
  EXPECT_EQ(d.GetParameterI(DescID(DescLevel(11)), nullptr), &size.settings);
  EXPECT_EQ(d.GetParameterI(DescID(DescLevel(11, DTYPE_REAL, 0)), nullptr), &size.settings);
  EXPECT_EQ(d.GetParameterI(DescID(DescLevel(11, DTYPE_LONG, 0)), nullptr), nullptr);
  EXPECT_EQ(d.GetParameterI(DescID(DescLevel(99)), nullptr), nullptr);
}

// Symbols G0 ... G200 and groups of them nested 201 levels deep, one a line.
std::string DeepSymbols() {
  std::string text = "enum\n{\n";
  // Ids start at 1000 to keep clear of those in kSymbols.
  for (int i = 0; i <= 200; ++i) text += "  G" + std::to_string(i) + " = " + std::to_string(1000 + i) + ",\n";
  return text + "};\n";
}
std::string DeepGroups() {
  std::string text;
  for (int i = 0; i <= 200; ++i) text += "GROUP G" + std::to_string(i) + " {\n";
  return text + std::string(201, '}') + "\n";
}

TEST_F(DescriptionFiles, BrokenFilesNameTheFileLineAndProblem) {
  struct Case {
    const char* what;
    std::string symbols, layout, labels;
    std::string error;  // relative to the plug-in folder
  };
  const std::string L = kLayout, S = kLabels;
  // Changes the first occurrence. If `from` is not in the text, find gives npos and replace throws
  // std::out_of_range, so a case cannot quietly run on unchanged text.
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  const Case cases[] = {
      {"unknown id", kSymbols, replace(L, "TEST_SIZE {", "TEST_SIZ {"), S,
       "res/description/test.res:6: TEST_SIZ is not defined in test.h"},
      {"unknown kind", kSymbols, replace(L, "REAL TEST_SIZE", "FLOAT TEST_SIZE"), S,
       "res/description/test.res:6: unknown element kind 'FLOAT'"},
      {"missing semicolon", kSymbols, replace(L, "MIN 0.5;", "MIN 0.5"), S,
       "res/description/test.res:6: expected ';' after MIN of TEST_SIZE, found 'MAX'"},
      {"bad number", kSymbols, replace(L, "MIN 0.5", "MIN half"), S,
       "res/description/test.res:6: TEST_SIZE: MIN needs a number, found 'half'"},
      {"unclosed group", kSymbols, replace(L, "  }\n  BUTTON", "  BUTTON"), S,
       "res/description/test.res:10: expected '}' to close CONTAINER TEST"},
      {"id used twice", kSymbols, replace(L, "BUTTON TEST_PRESS", "BUTTON TEST_SIZE"), S,
       "res/description/test.res:9: TEST_SIZE has the id 11, which TEST_SIZE already uses"},
      {"cycle on a real", kSymbols, replace(L, "UNIT METER;", "CYCLE { TEST_MODE_A; }"), S,
       "res/description/test.res:6: TEST_SIZE: CYCLE applies to LONG elements only"},
      {"label for no element", kSymbols, L, replace(S, "TEST_SIZE \"Size\"", "TEST_WIDTH \"Width\""),
       "res/strings_us/description/test.str:5: TEST_WIDTH names no element of test.res"},
      {"label for no choice", kSymbols, L, replace(S, "TEST_MODE_B \"Second\"", "TEST_MODE_C \"Third\""),
       "res/strings_us/description/test.str:6: TEST_MODE_C is not a choice of TEST_MODE in test.res"},
      {"unclosed string", kSymbols, L, replace(S, "\"Size\"", "\"Size"),
       "res/strings_us/description/test.str:5: string is not closed on its line"},
      {"symbol without value", replace(kSymbols, "TEST_SIZE = 11", "TEST_SIZE = eleven"), L, S,
       "res/description/test.h:4: TEST_SIZE has no numeric value"},
      {"symbol value with text after it", replace(kSymbols, "TEST_SIZE = 11", "TEST_SIZE = 11x"), L, S,
       "res/description/test.h:4: TEST_SIZE has no numeric value"},
      {"symbol defined twice", replace(kSymbols, "TEST_MODE = 12", "TEST_SIZE = 12"), L, S,
       "res/description/test.h:5: TEST_SIZE is defined twice"},
      {"groups nested too deep", kSymbols + DeepSymbols(), replace(L, "  BUTTON", DeepGroups() + "  BUTTON"), S,
       "res/description/test.res:109: groups nested deeper than 100 levels"},
  };
  for (const Case& c : cases) {
    Write(c.symbols, c.layout, c.labels);
    Description d;
    EXPECT_FALSE(d.LoadDescription(kType)) << c.what;
    EXPECT_EQ(d.GetLoadError(), Path("") + c.error) << c.what;
    // A failed load leaves no elements, not even those that were read before the error.
    EXPECT_EQ(d.GetElementCount(), 0) << c.what;
  }
}

TEST_F(DescriptionFiles, MissingFilesAndUnknownTypes) {
  fs::remove(folder_ / "res/strings_us/description/test.str");
  Description d;
  EXPECT_FALSE(d.LoadDescription(kType));
  EXPECT_EQ(d.GetLoadError(),
            Path("res/strings_us/description/test.str") + ": cannot be read: No such file or directory");
  // The same object is loaded again, so its earlier error must give way to the new one.
  EXPECT_FALSE(d.LoadDescription(kType + 1));
  EXPECT_EQ(d.GetLoadError(), "no plug-in is registered for node type 1099002");
}

TEST(DescIDs, LevelsAndComparison) {
  const DescID one(DescLevel(1200, 0, 0));
  EXPECT_EQ(one.GetDepth(), 1);
  EXPECT_EQ(one[0].id, 1200);
  EXPECT_EQ(one[1].id, 0) << "a level beyond the depth reads as zero";
  EXPECT_EQ(one[-1].id, 0);
  const DescID two(DescLevel(1025), DescLevel(1));
  EXPECT_EQ(two.GetDepth(), 2);
  // The first levels are equal here; the differing depth alone makes the ids unequal.
  EXPECT_NE(DescID(DescLevel(1025)), two);
  EXPECT_EQ(DescID(), DescID());
}

}  // namespace
}  // namespace lumihost

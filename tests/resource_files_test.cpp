// The readers of a plug-in's symbols header and string table: what they take
// and the file, line and problem of what they refuse.
#include <gtest/gtest.h>

#include "host_registry.h"

namespace {

// A file that the reader refuses, and its error.
struct Case {
  const char* what;
  const char* text;
  const char* error;
};

const std::map<std::string, LONG> kSymbols = {{"IDS_NAME", 10000}, {"IDS_OTHER", 10001}};

TEST(ResourceFiles, SymbolsHeader) {
  std::map<std::string, LONG> symbols;
  std::string error;
  ASSERT_TRUE(
      host::ReadSymbolsText("// ids\nenum\n{\n  IDS_A = 10000,  // the name\n  IDS_B = 0x10,\n  IDS_C = -3\n"
                            "  _DUMMY_ELEMENT_\n};\n",
                            "c4d_symbols.h", &symbols, &error))
      << error;
  EXPECT_EQ(symbols, (std::map<std::string, LONG>{{"IDS_A", 10000}, {"IDS_B", 16}, {"IDS_C", -3}}));

  const Case cases[] = {
      {"no number", "enum {\n  IDS_A = many,\n};", "c4d_symbols.h:2: IDS_A has no numeric value"},
      {"text after the number", "enum {\n  IDS_A = 10000abc,\n};", "c4d_symbols.h:2: IDS_A has no numeric value"},
      {"two on a line", "enum {\n  IDS_A = 1, IDS_B = 2,\n};",
       "c4d_symbols.h:2: unexpected text after the value of IDS_A (one NAME = number per line)"},
      {"beyond 32 bits", "enum {\n  IDS_A = 4294967296,\n};",
       "c4d_symbols.h:2: IDS_A = 4294967296 is out of the 32-bit range"},
      {"not a name", "enum {\n  IDS A = 1,\n};", "c4d_symbols.h:2: 'IDS A' is not a symbol name"},
      {"defined twice", "enum {\n  IDS_A = 1,\n  IDS_A = 2,\n};", "c4d_symbols.h:3: IDS_A is defined twice"},
  };
  for (const Case& c : cases) {
    std::map<std::string, LONG> out;
    EXPECT_FALSE(host::ReadSymbolsText(c.text, "c4d_symbols.h", &out, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(ResourceFiles, StringTable) {
  std::map<LONG, String> strings;
  std::string error;
  ASSERT_TRUE(
      host::ReadStringTableText("// The strings {of the plug-in}.\nSTRINGTABLE\n{\n  IDS_NAME \"Light\";\n"
                                "  /* later */ IDS_OTHER\n    \"Dark\"\n  ;\n}\n",
                                "c4d_strings.str", kSymbols, &strings, &error))
      << error;
  ASSERT_EQ(strings.size(), 2u);
  EXPECT_EQ(strings[10000].str(), "Light");
  EXPECT_EQ(strings[10001].str(), "Dark");

  const Case cases[] = {
      {"no table", "// nothing here\n", "c4d_strings.str:2: expected STRINGTABLE, found the end of the file"},
      {"text before the table", "strings STRINGTABLE { IDS_NAME \"a\"; }",
       "c4d_strings.str:1: expected STRINGTABLE, found 'strings'"},
      {"no brace", "STRINGTABLE\n IDS_NAME \"a\"; }",
       "c4d_strings.str:2: expected '{' after STRINGTABLE, found 'IDS_NAME'"},
      {"not closed", "STRINGTABLE {\n IDS_NAME \"a\";\n", "c4d_strings.str:3: expected '}' to close STRINGTABLE"},
      {"text after the table", "STRINGTABLE { IDS_NAME \"a\"; }\n}\n",
       "c4d_strings.str:2: unexpected '}' after the table"},
      {"unknown name", "STRINGTABLE {\n IDS_NONE \"a\";\n}",
       "c4d_strings.str:2: IDS_NONE is not defined in c4d_symbols.h"},
      {"no string", "STRINGTABLE {\n IDS_NAME a;\n}", "c4d_strings.str:2: expected the text of IDS_NAME, found 'a'"},
      {"string not closed", "STRINGTABLE {\n IDS_NAME \"a;\n}", "c4d_strings.str:2: string is not closed on its line"},
      {"no semicolon", "STRINGTABLE {\n IDS_NAME \"a\"\n}",
       "c4d_strings.str:2: expected ';' after the string of IDS_NAME"},
      {"comment not closed", "STRINGTABLE {\n /* IDS_NAME \"a\";\n}", "c4d_strings.str:2: comment is not closed"},
      {"no name", "STRINGTABLE {\n \"a\";\n}", "c4d_strings.str:2: expected the name of a string, found \"a\""},
      {"a name after a comment of several lines", "STRINGTABLE {\n /* a\n b */ IDS_NONE\n \"a\";\n}",
       "c4d_strings.str:3: IDS_NONE is not defined in c4d_symbols.h"},
      {"a string given twice", "STRINGTABLE {\n IDS_NAME \"a\";\n IDS_NAME \"b\";\n}",
       "c4d_strings.str:3: IDS_NAME gives string 10000 a second text (IDS_NAME gave it one before)"},
  };
  for (const Case& c : cases) {
    std::map<LONG, String> out;
    EXPECT_FALSE(host::ReadStringTableText(c.text, "c4d_strings.str", kSymbols, &out, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

}  // namespace

// Scene files of the source tree as test parameters: the example scenes,
// the test scenes and the fuzzer's regression files.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

// The files of `dir` (relative to the source tree) whose names end in
// `extension` (every file when it is empty), as full paths, sorted.
std::vector<std::string> SourceFiles(const std::string& dir, const std::string& extension = "");
// `text` as a test name: every character that is no letter or digit turned
// into '_'.
std::string TestName(std::string text);
// A test name for a parameter that is a path: the file's stem as a test name.
std::string FileTestName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace testing_support

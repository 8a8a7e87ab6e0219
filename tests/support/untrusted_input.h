// Input from outside, read as the host reads it, for the fuzzers (fuzz/) and
// the replay of what they found (tests/regressions/). Each answers an empty
// string when the reader kept its promises, else what went wrong; crashes,
// hangs and leaks are the sanitizers' and the caller's to see.
#pragma once

#include <string>

namespace testing_support {

// A symbols header and a string table, separated by a NUL byte; the table
// is read against the symbols only when they are taken.
std::string ReadUntrustedStrings(const std::string& bytes);
// A description's symbols header, layout and labels, separated by NUL bytes.
std::string ReadUntrustedDescription(const std::string& bytes);
// One --set ID=VALUE, applied to a fresh effect node as describe applies it,
// with the effect's description from the res folder in `plugin_folder`.
std::string ApplyUntrustedSetting(const std::string& bytes, const std::string& plugin_folder);
// Command-line arguments separated by NUL bytes, read by the host's option
// parser and every reader of option values.
std::string ParseUntrustedOptions(const std::string& bytes);

}  // namespace testing_support

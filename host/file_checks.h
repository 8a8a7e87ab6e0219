// What lies at a path the user named, checked before the host reads it,
// loads it or writes over it: a scene file or a module must be a regular
// file, and an output must not be one of the inputs.
#pragma once

#include <string>

#include "host_files.h"

namespace lumihost {

// Scene files and modules are read and checked as the host reads its own
// files.
using host::NotARegularFile;
using host::ReadRegularFile;

// Whether `a` and `b` name the same file (the same device and inode, not
// the same text): false when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// `path` made absolute against the current folder.
std::string AbsolutePath(const std::string& path);

}  // namespace lumihost

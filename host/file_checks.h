// What lies at a path the user named, checked before the host reads it,
// loads it or writes over it: a scene file or a module must be a regular
// file, and an output must not be one of the inputs.
#pragma once

#include <string>

namespace lumihost {

// Empty when `path` is a regular file (links followed); otherwise what it is
// instead, as a message puts it: "is a directory", "is a character device",
// "does not exist", ...
std::string NotARegularFile(const std::string& path);
// Whether something exists at `path` (links followed).
bool Exists(const std::string& path);

// Reads the whole regular file at `path`. On failure answers false with
// `error` set to "PATH: reason", e.g. "scene.json: cannot be read: No such
// file or directory" or "/dev/zero: is a character device, not a regular
// file". A FIFO or device is refused before anything is read from it.
bool ReadRegularFile(const std::string& path, std::string* text, std::string* error);

// Whether `a` and `b` name the same file (the same device and inode, not
// the same text): false when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// `path` made absolute against the current folder.
std::string AbsolutePath(const std::string& path);

}  // namespace lumihost

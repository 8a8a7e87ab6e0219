// Reading the files the host is given: scene files, a plug-in's resources.
// Each must be a regular file; anything else (a folder, a device, a FIFO) is
// refused by name before a byte is read, so that a FIFO cannot hang the host
// and a folder is not reported as a file that will not parse.
#pragma once

#include <string>

namespace host {

// Empty when `path` is a regular file (links followed); otherwise what it is
// instead, as a message puts it: "is a directory", "is a character device",
// "does not exist", ...
std::string NotARegularFile(const std::string& path);

// Reads the whole regular file at `path`. On failure answers false with
// `error` set to "PATH: reason", e.g. "scene.json: cannot be read: No such
// file or directory" or "/dev/zero: is a character device, not a regular
// file".
bool ReadRegularFile(const std::string& path, std::string* text, std::string* error);

}  // namespace host

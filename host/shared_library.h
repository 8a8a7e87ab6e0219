// The operating system's loader of shared libraries (dlopen on Linux and
// macOS, LoadLibrary on Windows), kept apart from the platform headers:
// <windows.h> defines names, such as LONG, that the plug-in interface uses
// as well.
#pragma once

#include <string>

namespace lumihost {

// A handle of the opened library, or null.
void* OpenLibrary(const std::string& path);
// The address of the exported `name`, or null.
void* FindSymbol(void* handle, const char* name);
void CloseLibrary(void* handle);
// Why the last OpenLibrary failed.
std::string LastLoadError();
// The file name of a plug-in module on this system.
const char* ModuleFileName();
// The folder of the running program.
std::string ExecutableFolder();

}  // namespace lumihost

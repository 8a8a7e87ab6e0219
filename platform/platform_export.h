// Symbol visibility of the platform library, which is one shared library per
// process so that the host, the plug-in module and tests share one host state.
#pragma once

#if defined(_WIN32)
#  if defined(PLATFORM_BUILDING)
#    define PLATFORM_API __declspec(dllexport)
#  else
#    define PLATFORM_API __declspec(dllimport)
#  endif
#else
#  define PLATFORM_API __attribute__((visibility("default")))
#endif

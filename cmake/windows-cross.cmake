# What the Windows cross build (cmake/mingw-w64-x86_64.cmake) needs beyond
# the compiler: GoogleTest built from Debian's sources, the JSON headers of
# the build machine, and Wine to run the test programs.

# GoogleTest: Debian's libraries are for Linux, its sources build for any target.
set(LUMIVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources, built into the cross build")
if(NOT EXISTS ${LUMIVANE_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "${LUMIVANE_GOOGLETEST_SOURCE}: no GoogleTest sources; install Debian's package googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${LUMIVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# nlohmann-json is header-only. Only its own folder is put on the include
# path: the build machine's /usr/include would hide the MinGW headers.
find_path(LUMIVANE_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT LUMIVANE_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found; install Debian's package nlohmann-json3-dev")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/nlohmann-include)
file(CREATE_LINK ${LUMIVANE_NLOHMANN_INCLUDE}/nlohmann ${CMAKE_BINARY_DIR}/nlohmann-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/nlohmann-include)

# Test programs run under Wine, in a prefix inside the build folder, quietly
# and without the first-start installers (Mono, Gecko) asking anything.
find_program(LUMIVANE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(NOT LUMIVANE_WINE)
  message(WARNING "Wine not found: the Windows programs build but their tests cannot run; install wine and wine64")
else()
  set(LUMIVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

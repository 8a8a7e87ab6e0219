# Shared by the project's scripts: installs the Debian packages a build needs.
# shellcheck shell=bash

LUMIVANE_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev nlohmann-json3-dev)
# The fuzzers (scripts/fuzz): clang with its libFuzzer runtime.
LUMIVANE_FUZZ_PACKAGES=(clang libclang-rt-dev)
# clang-tidy with its parallel runner, and clang-format (scripts/tidy).
LUMIVANE_TIDY_PACKAGES=(clang-tidy clang-format)
# The Windows cross build: MinGW-w64 in its posix thread model, GoogleTest's
# sources, and Wine to run the tests.
LUMIVANE_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine wine64 libz-mingw-w64-dev)

# Installs the named packages that are missing; as a non-root user it names
# them and stops.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Install them (sudo apt-get install ${missing[*]}) and run again." >&2
    exit 1
  fi
  echo "Installing ${missing[*]} ..."
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# How many jobs builds, tests and the fuzzer run at once: LUMIVANE_JOBS when
# it is set, otherwise one for every core.
case "${LUMIVANE_JOBS-unset}" in
  unset) ;;
  '' | *[!0-9]* | 0)
    echo "LUMIVANE_JOBS must be a positive whole number, not '$LUMIVANE_JOBS'" >&2
    exit 2
    ;;
esac
job_count() { echo "${LUMIVANE_JOBS:-$(nproc 2>/dev/null || echo 4)}"; }

#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test; then runs the core tests once more
# under AddressSanitizer + UndefinedBehaviorSanitizer and the engine's tests under ThreadSanitizer,
# and last gives every fuzz target a short run (docs/fuzzing.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

# Formatting first: the repository's .clang-format decides, and a difference fails the run.
git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

jobs=$(nproc)
build() {  # build DIR TARGET [cmake options...]: TARGET "all", or tests_<label> for a label's programs
  local dir=$1 target=$2; shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_WERROR=ON -DBW_TESTS=ON "$@" >/dev/null
  ninja -C "$dir" "$target"
}

build build all
ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitizer builds compile only the programs their label's tests run; none is the desktop program.
build build-asan tests_core -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=address,undefined -DBW_WITH_UI=OFF
# The leak checker's tracking of dynamic TLS crashes on libraries that libavcodec's dependencies
# load and unload (glibc 2.36 with GCC 12's sanitizer runtime); leaks are still found without it.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 ctest --test-dir build-asan --output-on-failure -j "$jobs" -L core

build build-tsan tests_threads -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=thread -DBW_WITH_UI=OFF
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threads

scripts/fuzz.sh 15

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
build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_WERROR=ON "$@" >/dev/null
  ninja -C "$dir"
}

build build
ctest --test-dir build --output-on-failure -j "$jobs"

# Only core tests run here, and none of them is the desktop program's.
build build-asan -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=address,undefined -DBW_WITH_UI=OFF
# The leak checker's tracking of dynamic TLS crashes on libraries that libavcodec's dependencies
# load and unload (glibc 2.36 with GCC 12's sanitizer runtime); leaks are still found without it.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 ctest --test-dir build-asan --output-on-failure -j "$jobs" -L core

build build-tsan -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=thread
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threads

scripts/fuzz.sh 15

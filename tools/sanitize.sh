#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# its own folder (build-san) and runs every test but the end-to-end flows;
# with --e2e first it runs the end-to-end flows instead, one at a time.
# Further arguments go to ctest (for example -R or -L to pick tests).
# Any report fails its test, a leak included.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
vorb_install_deps
dir="${VORB_SAN_DIR:-build-san}"
jobs="${VORB_JOBS:-$(nproc)}"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVORB_BUILD_TESTS=ON -DVORB_SANITIZE=ON
fi
cmake --build "$dir" --parallel "$jobs"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
if [ "${1:-}" = "--e2e" ]; then
  shift
  # Each flow ends by quitting the program through 終了, so that its exit
  # check reports what is still held.
  export VORB_E2E_QUIT=1
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  ctest --test-dir "$dir" --output-on-failure -L e2e "$@"
else
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" -LE e2e "$@"
fi

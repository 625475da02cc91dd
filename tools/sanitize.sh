#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# its own folder (build-san) and runs every test but the end-to-end flows.
# Extra arguments go to ctest (for example -R or -L to pick tests).
# Leak checking is off: Qt keeps allocations alive until exit by design.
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
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" -LE e2e "$@"

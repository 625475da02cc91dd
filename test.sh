#!/usr/bin/env bash
# Builds the program and the tests (installing missing Debian packages first)
# and runs every test headless. A first build here leaves out debug
# information and the benchmarks, which no test runs (see VORB_DEBUG_INFO and
# VORB_BUILD_BENCH in CMakeLists.txt); a build folder configured before keeps
# its settings.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
vorb_install_deps
vorb_build build-tests -DVORB_BUILD_TESTS=ON -DVORB_DEBUG_INFO=OFF -DVORB_BUILD_BENCH=OFF
export QT_QPA_PLATFORM=offscreen
# Every test counts on its first run. Only a flow driven by real X events,
# which can lose a race with a loaded machine, runs a second time before it
# counts as failed (a fault that stays fails both runs).
status=0
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)" --no-tests=ignore -LE e2e "$@" || status=$?
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)" --no-tests=ignore -L e2e \
  --repeat until-pass:2 "$@" || status=$?
exit "$status"

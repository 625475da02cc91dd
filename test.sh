#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and runs every
# test headless. The benchmarks are built, not run.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
vorb_install_deps
vorb_build build-tests -DVORB_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
# A flow driven by real X events can lose a race with a loaded machine; a
# test is run a second time before it counts as failed (a fault that stays
# fails both runs).
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)" --repeat until-pass:2 "$@"

#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and runs every
# test headless. The benchmarks are built, not run.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
vorb_install_deps
vorb_build build-tests -DVORB_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
# Every test counts on its first run. Only a flow driven by real X events,
# which can lose a race with a loaded machine, runs a second time before it
# counts as failed (a fault that stays fails both runs).
status=0
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)" --no-tests=ignore -LE e2e "$@" || status=$?
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)" --no-tests=ignore -L e2e \
  --repeat until-pass:2 "$@" || status=$?
exit "$status"

#!/usr/bin/env bash
# Builds the program (installing missing Debian packages first) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
vorb_install_deps
vorb_build build -DVORB_BUILD_TESTS=OFF
exec ./build/vorbfn "$@"

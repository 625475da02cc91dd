#!/usr/bin/env bash
# Builds every target (program, libraries, tests, benchmarks) with clang
# instead of g++, in its own folder (build-clang), with the project's
# warnings turned into errors, so that a clean run means no warning:
#
#   VORB_JOBS=4 tools/clang-build.sh
#
# The same by hand:
#   CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DVORB_BUILD_TESTS=ON \
#     -DVORB_DEBUG_INFO=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
#   cmake --build build-clang --parallel 4
# Debian's clang 14 with libstdc++ 12 is the oldest pair it is kept for.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
vorb_install_deps
if ! command -v clang++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang
fi
dir="${VORB_CLANG_DIR:-build-clang}"
jobs="${VORB_JOBS:-$(nproc)}"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVORB_BUILD_TESTS=ON -DVORB_DEBUG_INFO=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
fi
cmake --build "$dir" --parallel "$jobs"

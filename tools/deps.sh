#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing.
# Sourced by run.sh and test.sh.
VORB_PACKAGES=(build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libmuparser-dev
  liblhasa-dev lhasa libxlsxwriter-dev fonts-noto-cjk
  qt6-translations-l10n fonts-ipafont-gothic fonts-ipafont-mincho
  # the end-to-end flows: a display with a window manager, real key and
  # mouse events, the accessibility bus and its Python bindings
  xvfb openbox x11-utils xdotool dbus at-spi2-core gir1.2-atspi-2.0 python3 python3-gi
  # the printed reports are checked as PDF text
  poppler-utils)

vorb_install_deps() {
  local missing=()
  for p in "${VORB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vorb_build() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  cmake --build "$dir" --parallel "${VORB_JOBS:-$(nproc)}"
}

#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quorvane
# need, when any is missing, then configures and builds in ./build.
# Safe to run again: installed packages are skipped, the build is incremental.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  # Serial instruments, SVG pictures of the graph, PDFs read back in the tests.
  qt6-serialport-dev qt6-svg-dev poppler-utils
  # The installed desktop files are checked with the validators when present,
  # the data file's type with the MIME database and gio.
  desktop-file-utils appstream shared-mime-info libglib2.0-bin
  # The reader written from docs/file-formats.md, CSV read back, test files.
  python3
  # QCustomPlot is a benchmark anchor only; the program does not link it.
  libqcustomplot-dev libqcustomplot2.1-qt6
  fonts-dejavu-core fonts-liberation2
  clang libclang-rt-14-dev
  locales
)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, for the test that the number syntax ignores it.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

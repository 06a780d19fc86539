#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need, where they are missing.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ make qt6-base-dev qt6-multimedia-dev libgl-dev
    # run
    fonts-liberation libqt6multimedia6 qt6-qpa-plugins
    # end-to-end tests and benchmarks
    xvfb xauth openbox xdotool imagemagick dbus-x11 at-spi2-core python3-pyatspi
    pulseaudio pulseaudio-utils sox desktop-file-utils procps
    # the fuzz test (libFuzzer comes with clang's runtime libraries)
    clang libclang-rt-14-dev
    # making the assets again
    python3-pil python3-numpy
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

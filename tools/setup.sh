#!/usr/bin/env bash
# Installs the Debian packages that one use of the tree needs, where they are missing:
#   tools/setup.sh build|run|test|bench|fuzz|assets
# Each use takes what building takes, and adds its own.
set -euo pipefail

build=(cmake ninja-build g++ make qt6-base-dev qt6-multimedia-dev libgl-dev)
run=(fonts-liberation libqt6multimedia6 qt6-qpa-plugins)
# The end-to-end tests' desktop (X server, window manager, session bus, AT-SPI, a sound server to
# record from) and the desktop file's check; the sanitizers come with g++.
test=(xvfb openbox xdotool x11-utils imagemagick dbus-x11 at-spi2-core python3-pyatspi python3-numpy
      pulseaudio pulseaudio-utils desktop-file-utils)
# The benchmarks' desktop and their report.
bench=(xvfb openbox xdotool dbus-x11 pulseaudio pulseaudio-utils python3)
# libFuzzer comes with clang's runtime libraries.
fuzz=(clang libclang-rt-14-dev)
assets=(python3-pil python3-numpy)

packages=("${build[@]}")
case ${1:-} in
build) ;;
run) packages+=("${run[@]}") ;;
test) packages+=("${run[@]}" "${test[@]}") ;;
bench) packages+=("${run[@]}" "${bench[@]}") ;;
fuzz) packages+=("${fuzz[@]}") ;;
assets) packages=("${assets[@]}") ;;
*) echo "usage: $0 build|run|test|bench|fuzz|assets" >&2; exit 2 ;;
esac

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

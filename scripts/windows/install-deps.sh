#!/usr/bin/env bash
# Installs the Debian packages that the Windows program's build and its
# tests need, with the groups of scripts/install-deps.sh that they share
# with the Linux build: the compilers and host Qt, and the Russian locale
# under which Wine plays the drill. Installs only what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

packages=(
  # cross-compiling: MinGW-w64 with POSIX threads, nasm for libjpeg-turbo's
  # SIMD, dpkg-dev to unpack Debian's source packages of Qt and libjpeg
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nasm dpkg-dev perl
  # the host's Qt tools (moc, rcc, uic) for the cross build
  qt6-base-dev-tools
  # the icon and the MSI
  librsvg2-bin icoutils wixl msitools
  # the tests and the benchmark: Wine with its own fonts (Tahoma); Liberation
  # Sans stands in for Arial, as on Linux
  wine wine64 fonts-wine fonts-liberation2 xvfb openbox xdotool x11-utils imagemagick
)

bash "$here/../install-deps.sh" build ru-locale -- "${packages[@]}"

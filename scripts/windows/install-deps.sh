#!/usr/bin/env bash
# Installs the Debian packages that the Windows program's build and its
# tests need, on top of scripts/install-deps.sh (which it runs first).
# Installs only what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/../install-deps.sh"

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

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "install-deps: need root or sudo to run: $*" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps (windows): installing ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

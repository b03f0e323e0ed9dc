#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# and generates the Russian locale the tests use. Installs only what is
# missing, so it is quick and safe to run again. Packages named on the
# command line are installed with them (scripts/windows/install-deps.sh).
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libjpeg62-turbo-dev
  # the window manager is asked for the main window's frame over X11, and the
  # X connection is watched for what other X clients do to the windows
  libxcb1-dev
  # Qt's own Russian texts, built into the program
  qt6-translations-l10n
  # run: Liberation Sans serves for Arial with the same metrics
  fonts-liberation2 locales
  # tests
  libgtest-dev
  xvfb openbox xdotool x11-utils imagemagick valgrind stress-ng
  # typing with dead keys and Compose under X: setxkbmap, the layouts, the
  # Compose tables; Qt's compose input context comes with libqt6gui6
  x11-xkb-utils xkb-data libx11-data libqt6gui6
  # the Wayland test: a headless weston with XWayland, and Qt's wayland
  # plugin, which the drill falls back to where no X display opens
  weston xwayland qt6-wayland
  # the screen-reader test: the AT-SPI bus and registry, their Python
  # bindings, a private D-Bus session (dbus-run-session) and gdbus
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus libglib2.0-bin
  # the .deb (cpack: dpkg-shlibdeps, file) and the checks of the package,
  # its menu entry and its AppStream metadata
  dpkg-dev file lintian desktop-file-utils appstream
  # fuzzing: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # benchmarks (bench/run.sh: Xvfb, openbox, xprop and valgrind's callgrind,
  # above) and profiling them where a target is missed
  linux-perf
  # redrawing the pictures from their SVG sources (assets/render-pictures.sh)
  librsvg2-bin netpbm libjpeg-turbo-progs
  "$@"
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
  echo "install-deps: installing ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qiE '^ru_RU\.utf-?8$'; then
  echo "install-deps: generating ru_RU.UTF-8"
  as_root sed -i -E 's/^# *(ru_RU\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  grep -qE '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen
fi

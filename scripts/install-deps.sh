#!/usr/bin/env bash
# Installs the Debian packages of the named groups, and any packages named
# after `--` (scripts/windows/install-deps.sh passes its own that way):
#
#   scripts/install-deps.sh GROUP... [-- PACKAGE...]
#
# Groups: build, run, test, package, fuzz, bench, format, pictures, fonts, web, and
# ru-locale, which also generates the Russian locale that the tests and
# benchmarks pin (the drill itself reads the decimal separator through Qt,
# which needs no generated locale). ./dev.sh passes the groups each of its
# commands needs.
# Installs only what is missing, so it is quick and safe to run again.
set -euo pipefail

# Compiling the drill.
build=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libjpeg62-turbo-dev
  # the window manager is asked for the main window's frame over X11, and the
  # X connection is watched for what other X clients do to the windows; a
  # held key's repeats are asked for without releases (XKB)
  libxcb1-dev libxcb-xkb-dev
  # Qt's own Russian texts, built into the program
  qt6-translations-l10n
)

# Running it: Liberation Sans serves for Arial with the same metrics; Qt's
# wayland plugin is what the drill falls back to where no X display opens.
run=(
  fonts-liberation2 qt6-wayland
)

# The test suite (ctest), besides the groups package and ru-locale.
test=(
  libgtest-dev
  xvfb openbox xdotool x11-utils imagemagick valgrind stress-ng
  # typing with dead keys and Compose under X: setxkbmap, the layouts, the
  # Compose tables; Qt's compose input context comes with libqt6gui6
  x11-xkb-utils xkb-data libx11-data libqt6gui6
  # the window kept in reach: the window managers of school machines
  # besides openbox, RandR's xrandr for monitors and resolution changes,
  # and python3-xlib for the tests' small X clients (a lying window
  # manager, the real stacking order, frames)
  icewm jwm twm x11-xserver-utils python3-xlib
  # the built-in faces drawn with other fonts installed, or none: fontconfig
  # given Noto and the URW faces alone (fc-list counts them)
  fonts-noto-core fonts-urw-base35 fontconfig
  # the face the test sessions give openbox's titles, whatever else is installed
  fonts-dejavu-core
  # the Wayland test: a headless weston with XWayland
  weston xwayland
  # the screen-reader test: the AT-SPI bus and registry, their Python
  # bindings, a private D-Bus session (dbus-run-session) and gdbus
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus libglib2.0-bin
  # the drill heard with a real screen reader: Orca, and speech-dispatcher,
  # whose generic output module writes what Orca says into a file
  orca speech-dispatcher
  # the house rules checked (tests/lint): the C++ layout, the shell scripts,
  # the Python files
  clang-format shellcheck python3-pyflakes
)

# The .deb (cpack: dpkg-shlibdeps, file) and the checks of the package, its
# menu entry and its AppStream metadata, which the test suite runs too.
package=(
  dpkg-dev file lintian desktop-file-utils appstream
)

# The Russian locale; generated below when this group is asked for.
ru_locale=(
  locales
)

# Fuzzing (fuzz/run.sh): clang with libFuzzer and the sanitizer runtimes.
fuzz=(
  clang libclang-rt-14-dev
)

# Benchmarks (bench/run.sh: Xvfb, openbox, xprop, valgrind's callgrind) and
# profiling them where a target is missed.
bench=(
  xvfb openbox x11-utils valgrind
  linux-perf
)

# ./dev.sh format: the C++ sources in the style of .clang-format.
format=(
  clang-format
)

# Redrawing the pictures from their SVG sources (assets/render-pictures.sh).
pictures=(
  librsvg2-bin netpbm libjpeg-turbo-progs
  # the page's pictures (assets/outline-pictures.py): scour, and the fonts
  # whose outlines replace the pictures' text
  scour fonts-liberation2 fonts-dejavu-core
)

# Making the faces built into the program (assets/make-font-subsets.sh):
# the faces, and fonttools' pyftsubset.
fonts=(
  fonts-liberation2 fonts-dejavu-core python3-fonttools
)

# The page (web/, tests/web, bench/web): emscripten compiles the core to
# WebAssembly and GoogleTest's sources are built with it, node runs the
# core's tests and npm brings axe-core, scorm-again, puppeteer-core and
# lighthouse (scripts/install-web-deps.sh). The page's tests run in three engines:
# Debian's Chromium over chromedriver (Python's selenium), Firefox ESR over
# WebDriver BiDi (puppeteer-core), WebKitGTK's MiniBrowser (in
# libwebkit2gtk-4.1-0) over WebKitWebDriver, in an Xvfb with openbox. Some
# builds of nodejs carry npm themselves and conflict with Debian's npm
# package, which is asked for only where there is no npm at all.
web=(
  emscripten googletest nodejs chromium chromium-driver python3 python3-selenium
  firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
  # the page heard with Orca in a headed Chromium: what the desktop's Orca
  # test needs (tests/atspi/run.sh and its helpers)
  xvfb openbox xdotool x11-utils at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus
  libglib2.0-bin orca speech-dispatcher
  # the SCORM packages' manifests checked against their schemas
  libxml2-utils
  # the folder form served by the two servers the deployment guide configures
  nginx apache2
  # the page's pictures checked against their sources (assets/outline-pictures.py)
  librsvg2-bin scour fonts-liberation2 fonts-dejavu-core
)
command -v npm >/dev/null || web+=(npm)

usage() {
  echo "usage: scripts/install-deps.sh build|run|test|package|ru-locale|fuzz|bench|format|pictures|fonts|web... [-- PACKAGE...]" >&2
  exit 2
}

packages=()
locale_wanted=false
while [ $# -gt 0 ]; do
  case "$1" in
    build) packages+=("${build[@]}") ;;
    run) packages+=("${run[@]}") ;;
    test) packages+=("${test[@]}") ;;
    package) packages+=("${package[@]}") ;;
    ru-locale) packages+=("${ru_locale[@]}"); locale_wanted=true ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    format) packages+=("${format[@]}") ;;
    pictures) packages+=("${pictures[@]}") ;;
    fonts) packages+=("${fonts[@]}") ;;
    web) packages+=("${web[@]}") ;;
    --) shift; packages+=("$@"); break ;;
    *) echo "install-deps: no group named '$1'" >&2; usage ;;
  esac
  shift
done
[ ${#packages[@]} -gt 0 ] || usage

source "$(dirname "${BASH_SOURCE[0]}")/as_root.sh"

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

if $locale_wanted && ! locale -a 2>/dev/null | grep -qiE '^ru_RU\.utf-?8$'; then
  echo "install-deps: generating ru_RU.UTF-8"
  as_root sed -i -E 's/^# *(ru_RU\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  grep -qE '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen
fi

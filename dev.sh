#!/usr/bin/env bash
# The project's one entry point. Each command first installs what it needs
# and is missing (scripts/install-deps.sh, by group):
#   ./dev.sh run [OPTION...]  build the program alone (build/run) and start
#                   the drill with these options (srednee --help lists
#                   them); installs only what building and running need
#   ./dev.sh test   build, run every test, then build and run them again
#                   under ASan and UBSan, then the Windows program's tests
#   ./dev.sh package  build, make the .deb (cpack)
#   ./dev.sh bench  build in Release (build/release) and the page
#                   (build/web), and print the benchmarks' table
#                   (bench/run.sh); the page's rows say so if it did not build
#   ./dev.sh pupils [SEEDS [EVENTS]]  the long run of random pupils: by
#                   default seeds 1001-1080 with 1500 events each (120,000)
#   ./dev.sh windows  cross-build the Windows program (build/windows:
#                   srednee.exe, the zip, the MSI) and run its tests under
#                   Wine; `./dev.sh test` ends with it
#   ./dev.sh windows-bench  the same build, then its start-up under Wine
#   ./dev.sh format  clang-format the C++ (and C) sources in place
#                   (.clang-format), as lint_cpp_format checks them
#   ./dev.sh web    build the page (build/web: the folder form in site/,
#                   the one file srednee.html, the SCORM packages
#                   srednee-scorm12.zip and srednee-scorm2004.zip) and serve
#                   site/ on 127.0.0.1, printing the URL; PORT=... picks
#                   the port (8980)
#   ./dev.sh web-test  the desktop build and the page's, then the page's
#                   tests (ctest --preset web); `./dev.sh test` runs them
#                   after the ASan suite
#   ./dev.sh web-bench  the page's load and check times against a floor
#                   page, and its bytes (bench/web)
# Fuzzing has its own script, fuzz/run.sh.
set -euo pipefail
cd "$(dirname "$0")"

# build PRESET GROUP...: installs the groups' packages, then builds.
build() {
  local preset=$1
  shift
  bash scripts/install-deps.sh "$@"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
}

# What the suite needs (the default preset's configuration includes the
# tests, and the suite checks the package too).
suite=(build run test package ru-locale)

# The page: the npm packages of its tests, then the web preset. emscripten's
# optimiser looks for acorn among Debian's node modules, which node does
# not search by itself.
build_web() {
  bash scripts/install-deps.sh web
  bash scripts/install-web-deps.sh
  export NODE_PATH=/usr/share/nodejs
  cmake --preset web >/dev/null
  cmake --build --preset web
}

# The page alone, for the benchmarks' rows of it: neither its tests nor
# their npm packages.
build_web_page() {
  bash scripts/install-deps.sh web &&
    NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null &&
    NODE_PATH=/usr/share/nodejs cmake --build --preset web --target page
}

# Qt and libjpeg cross-built once into a cache folder outside the clone
# (scripts/windows/deps.sh; SREDNEE_WINDOWS_CACHE names another), then the
# program against them.
build_windows() {
  bash scripts/windows/install-deps.sh
  local deps
  deps=$(bash scripts/windows/deps.sh)
  SREDNEE_WINDOWS_DEPS=$deps cmake --preset windows >/dev/null
  cmake --build --preset windows
}

case "${1:-}" in
  run)
    build run build run
    exec build/run/ui/srednee "${@:2}"
    ;;
  test)
    build default "${suite[@]}"
    ctest --preset default
    # The same suite again with AddressSanitizer and UBSan (build/asan).
    build asan "${suite[@]}"
    ctest --preset asan
    # The page: the core under node, the page in headless Chromium
    # (build/web); its number test compares with build/default.
    build_web
    ctest --preset web
    # The Windows program, cross-built and played under Wine (build/windows).
    build_windows
    ctest --preset windows
    ;;
  windows)
    build_windows
    ctest --preset windows
    ls -l build/windows/srednee.exe build/windows/srednee-*.zip build/windows/srednee-*.msi
    ;;
  web)
    build_web
    ls -l build/web/srednee.html
    exec /usr/bin/python3 web/serve.py build/web/site "${PORT:-8980}"
    ;;
  web-test)
    build default "${suite[@]}"
    build_web
    ctest --preset web
    ;;
  web-bench)
    build_web
    PYTHONPATH=$PWD/testkit /usr/bin/python3 bench/web/run.py build/web
    ;;
  windows-bench)
    build_windows
    bench/windows/run.sh build/windows
    ;;
  package)
    build default "${suite[@]}"
    (cd build/default && cpack -G DEB)
    ls build/default/srednee_*.deb
    ;;
  pupils)
    build default build run test ru-locale
    SREDNEE_PUPIL_SEEDS="${2:-1001-1080}" SREDNEE_PUPIL_EVENTS="${3:-1500}" \
      QT_QPA_PLATFORM=offscreen QT_ACCESSIBILITY=0 LC_ALL=ru_RU.UTF-8 \
      build/default/tests/ui/random_pupil/random_pupil_test pupils
    ;;
  bench)
    build release build run bench ru-locale
    if ! build_web_page; then
      echo "./dev.sh: the page did not build; the table leaves its rows out" >&2
      export BENCH_WEB=0
    fi
    bench/run.sh build/release
    ;;
  format)
    bash scripts/install-deps.sh format
    git ls-files -z -- '*.cpp' '*.h' '*.c' | xargs -0 clang-format -i
    ;;
  *)
    echo "usage: ./dev.sh run [OPTION...] | test | package | pupils [SEEDS [EVENTS]] | bench | windows | windows-bench | format | web | web-test | web-bench" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# The project's one entry point:
#   ./dev.sh run    install what is missing, build, start the drill
#   ./dev.sh test   install what is missing, build, run every test, then
#                   build and run them again under ASan and UBSan
#   ./dev.sh package  install what is missing, build, make the .deb (cpack)
#   ./dev.sh bench  install what is missing, build in Release (build/release)
#                   and print the benchmarks' table (bench/run.sh)
#   ./dev.sh pupils [SEEDS [EVENTS]]  the long run of random pupils: by
#                   default seeds 1001-1080 with 1500 events each (120,000)
set -euo pipefail
cd "$(dirname "$0")"

build() {
  bash scripts/install-deps.sh
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

case "${1:-}" in
  run)
    build default
    exec build/default/ui/srednee
    ;;
  test)
    build default
    ctest --preset default
    # The same suite again with AddressSanitizer and UBSan (build/asan).
    build asan
    ctest --preset asan
    ;;
  package)
    build default
    (cd build/default && cpack -G DEB)
    ls build/default/srednee_*.deb
    ;;
  pupils)
    build default
    SREDNEE_PUPIL_SEEDS="${2:-1001-1080}" SREDNEE_PUPIL_EVENTS="${3:-1500}" \
      QT_QPA_PLATFORM=offscreen QT_ACCESSIBILITY=0 LC_ALL=ru_RU.UTF-8 \
      build/default/tests/ui/random_pupil/tst_random_pupil pupils
    ;;
  bench)
    build release
    bench/run.sh build/release
    ;;
  *)
    echo "usage: ./dev.sh run | test | package | pupils [SEEDS [EVENTS]] | bench" >&2
    exit 2
    ;;
esac

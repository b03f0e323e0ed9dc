#!/usr/bin/env bash
# The project's one entry point:
#   ./dev.sh run    install what is missing, build, start the drill
#   ./dev.sh test   install what is missing, build, run every test, then
#                   build and run them again under ASan and UBSan
#   ./dev.sh package  install what is missing, build, make the .deb (cpack)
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
  *)
    echo "usage: ./dev.sh run | test | package" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# The project's one entry point:
#   ./dev.sh run    install what is missing, build, start the drill
#   ./dev.sh test   install what is missing, build, run every test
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
    ;;
  *)
    echo "usage: ./dev.sh run | test" >&2
    exit 2
    ;;
esac

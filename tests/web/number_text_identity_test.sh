#!/usr/bin/env bash
# The browser build writes numbers exactly as the desktop build does: the
# same generated numbers through floatToText in both, compared byte for byte.
#
#   number_text_identity_test.sh NATIVE_DUMP WASM_DUMP_JS WORK_DIR [COUNT]
set -euo pipefail
native=$1 wasm=$2 work=$3 count=${4:-1200000}

if [ ! -x "$native" ]; then
  echo "no native build of the dump at $native: build the default preset first" >&2
  exit 1
fi
mkdir -p "$work"
"$native" "$count" "$work/native.txt"
node --no-experimental-fetch "$wasm" "$count" "$work/wasm.txt"

lines=$(wc -l < "$work/native.txt")
[ "$lines" -eq "$count" ] || { echo "native dump has $lines lines, not $count" >&2; exit 1; }
cmp "$work/native.txt" "$work/wasm.txt"
echo "identical: $lines numbers, $(wc -c < "$work/native.txt") bytes"

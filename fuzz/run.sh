#!/usr/bin/env bash
# Builds the fuzzers (preset "fuzz", into build/fuzz) and runs one of them.
#
#   fuzz/run.sh TARGET [SECONDS] [libFuzzer flags...]
#       fuzzes for SECONDS (default 600); new inputs go to the working
#       corpus build/fuzz/corpus/TARGET, crashes to build/fuzz/artifacts/TARGET/
#   fuzz/run.sh merge TARGET
#       minimizes the committed corpus fuzz/corpus/... together with the
#       working corpus, keeping the hand-named seeds and the inputs that
#       reach code those do not
#
# TARGET is number_text, answer_filter or jpeg_decoder. Extra flags go to
# libFuzzer as they are, e.g. -fork=4 or -runs=1000.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: fuzz/run.sh number_text|answer_filter|jpeg_decoder [SECONDS] [flags...]" >&2
  echo "       fuzz/run.sh merge number_text|answer_filter|jpeg_decoder" >&2
  exit 2
}

mode=run
if [ "${1:-}" = merge ]; then mode=merge; shift; fi
target="${1:-}"
[ -n "$target" ] || usage
shift

case "$target" in
  number_text)   seeds=fuzz/corpus/number_text;   flags=(-max_len=257) ;;
  answer_filter) seeds=fuzz/corpus/answer_filter; flags=(-max_len=512) ;;
  # The decoder reports every damaged picture on stderr; -close_fd_mask=2
  # silences that while sanitizer reports still get through.
  jpeg_decoder)  seeds=fuzz/corpus/jpeg
                 flags=(-max_len=32768 -dict=fuzz/jpeg.dict -close_fd_mask=2 -timeout=10) ;;
  *) usage ;;
esac

bash scripts/install-deps.sh build fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target"
fuzzer="build/fuzz/fuzz/fuzz_$target"
work="build/fuzz/corpus/$target"
artifacts="build/fuzz/artifacts/$target"
mkdir -p "$work" "$artifacts"

if [ "$mode" = merge ]; then
  merged="$(mktemp -d)"
  trap 'rm -rf "$merged"' EXIT
  # Seeds with a name of their own were chosen by hand and stay; of the
  # inputs libFuzzer named by their hash, only those reaching code the others
  # do not are kept (edges only, hit counts aside, so the corpus stays small).
  for f in "$seeds"/*; do
    [[ "$(basename "$f")" =~ ^[0-9a-f]{40}$ ]] || cp "$f" "$merged"/
  done
  "$fuzzer" -merge=1 -use_counters=0 "${flags[@]}" "$merged" "$seeds" "$work"
  rm -f "$seeds"/*
  cp "$merged"/* "$seeds"/
  echo "fuzz/run.sh: $seeds now holds $(ls "$seeds" | wc -l) inputs"
  exit 0
fi

seconds=600
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then seconds="$1"; shift; fi
# The working corpus comes first, so libFuzzer writes new inputs there and
# never into the committed seeds.
exec "$fuzzer" "${flags[@]}" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$@" "$work" "$seeds"

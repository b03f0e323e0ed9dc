#!/usr/bin/env bash
# The suite under load: every core kept busy by stress-ng while ctest runs
# at -j equal to the number of cores, RUNS times in a row (5 by default).
# Prints each run's pass count, time and load average; the output of a run
# that fails is kept and named. Exits with 1 if any run failed.
#   scripts/suite-under-load.sh [RUNS] [PRESET]     (preset: default)
# The build must be there (cmake --build --preset PRESET).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
preset=${2:-default}
cores=$(nproc)
command -v stress-ng >/dev/null ||
  { echo "suite-under-load: stress-ng is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

stress-ng --cpu "$cores" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT
echo "suite-under-load: $runs runs of ctest --preset $preset -j $cores beside stress-ng --cpu $cores"

failed=0
for ((i = 1; i <= runs; i++)); do
  log=$(mktemp --suffix=.log)
  started=$EPOCHREALTIME
  status=0
  ctest --preset "$preset" -j "$cores" --output-on-failure >"$log" 2>&1 || status=$?
  seconds=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')
  summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary")
  echo "run $i: $summary; ${seconds} s; load average $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ "$status" -ne 0 ]; then
    failed=1
    sed -n '/^The following tests FAILED:/,/^Errors/p' "$log" | sed 's/^/  /'
    echo "  output kept in $log"
  else
    rm -f "$log"
  fi
done
exit "$failed"

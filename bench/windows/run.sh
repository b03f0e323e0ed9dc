#!/usr/bin/env bash
# Start-up of the Windows program under Wine against the floor, a bare Qt
# window built the same way (static Qt, MinGW-w64, the same flags), in one
# run, as a ratio:
#   bench/windows/run.sh BUILD_DIR        (./dev.sh windows-bench)
# BUILD_DIR is the Windows build (build/windows) with its bench_startup_*.exe.
# Each run is a whole `wine` process on one Xvfb of the run's own, no window
# manager, in a private Wine prefix whose wineserver stays up between runs
# (as it does on a desktop where Wine is in use), timed from the shell's
# clock reading just before the exec to the title screen's first frame.
# The two sides alternate run by run; the first pair is not counted.
# BENCH_WINE_RUNS (21) sets the number of runs of each side.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
runs=${BENCH_WINE_RUNS:-21}
source "$here/../../tests/windows/wine_session.sh"

for side in program bare; do
  [ -f "$build/bench/bench_startup_$side.exe" ] || fail "no $build/bench/bench_startup_$side.exe"
done

bash "$here/../../tests/windows/make_prefix.sh" "$e2e_tmp/template" >/dev/null
start_xvfb 1280x1024x24
private_home
private_prefix "$e2e_tmp/template"
regional_settings ru_RU.UTF-8
wineserver -p

# The program writes Windows' line ends.
field() { tr -d '\r' <"$2" | LC_ALL=C awk -v k="$1" '$1 == k {print $2}'; }
median() { LC_ALL=C sort -g | LC_ALL=C awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
quantile() { LC_ALL=C sort -g | LC_ALL=C awk -v p="$1" '{v[NR] = $1} END {r = int(p * (NR - 1) + 1.5); print v[r]}'; }
calc() { LC_ALL=C awk "BEGIN { printf \"$1\", $2 }"; }

once() {
  local out=$e2e_tmp/startup.out
  if ! (SREDNEE_BENCH_T0=$EPOCHREALTIME exec wine "$build/bench/bench_startup_$1.exe") >"$out" \
    2>"$e2e_tmp/startup.err"; then
    echo "bench/windows/run.sh: bench_startup_$1.exe failed:" >&2
    cat "$e2e_tmp/startup.err" >&2
    exit 1
  fi
  echo "$(field first_frame_ms "$out") $(field cpu_ms "$out") $(field peak_kib "$out")"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$e2e_tmp/program.txt"
: >"$e2e_tmp/bare.txt"
for ((i = 0; i <= runs; i++)); do
  if ((i % 2 == 0)); then order="program bare"; else order="bare program"; fi
  for side in $order; do
    result=$(once "$side")
    if ((i > 0)); then echo "$result" >>"$e2e_tmp/$side.txt"; fi
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

col() { cut -d' ' -f"$2" "$e2e_tmp/$1.txt"; }
start_prog=$(col program 1 | median) start_bare=$(col bare 1 | median)
iqr() { echo "$(col "$1" 1 | quantile 0.25)-$(col "$1" 1 | quantile 0.75)"; }
cpu_prog=$(col program 2 | median) cpu_bare=$(col bare 2 | median)
peak_prog=$(col program 3 | median) peak_bare=$(col bare 3 | median)

echo "Windows start-up under $(wine --version), $runs runs of each side, load $load_before -> $load_after"
echo
echo "| Measure | srednee (bench_startup_program.exe) | Bare Qt window | Ratio / difference |"
echo "|---|---|---|---|"
echo "| Start-up to first frame under Wine, median (middle half) | $(calc %.1f "$start_prog") ms ($(iqr program)) | $(calc %.1f "$start_bare") ms ($(iqr bare)) | $(calc %.3f "$start_prog / $start_bare") x |"
echo "| CPU time to first frame (all threads), median | $(calc %.1f "$cpu_prog") ms | $(calc %.1f "$cpu_bare") ms | $(calc %.3f "$cpu_prog / $cpu_bare") x |"
echo "| Peak working set at first frame, median | $(calc %.1f "$peak_prog / 1024") MiB | $(calc %.1f "$peak_bare / 1024") MiB | $(calc %.3f "$peak_prog / $peak_bare") x, $(calc %+.2f "($peak_prog - $peak_bare) / 1024") MiB |"

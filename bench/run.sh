#!/usr/bin/env bash
# Runs every benchmark in bench/ and prints one table.
#
#   bench/run.sh [BUILD_DIR]      (default: build/release)
#
# BENCH_STARTUP_RUNS (default 61) start-ups of each side, BENCH_CHECKS
# (default 325) checks for the answer latency, BENCH_ACTIONS (default 10000)
# actions of the long lesson, BENCH_DECODE_ROUNDS (default 200) rounds of
# the thirteen pictures. BENCH_CALLGRIND=0 leaves out the instruction count;
# BENCH_KEEP=1 keeps every run's raw figures (the folder is named at the end).
# The page's rows come from bench/web/run.py on the web build in
# BENCH_WEB_BUILD (default build/web; BENCH_WEB_LOADS, BENCH_WEB_CHECKS);
# where it is not built or there is no Chromium they say so; BENCH_WEB=0
# leaves them out.
#
# Every comparison is measured in this one invocation with the two sides
# alternating run by run, so that a busy spell of a shared machine falls on
# both; figures are medians. Start-up is a whole process each time, under an
# Xvfb of its own (-displayfd), from the shell's clock reading just before
# the exec to the first frame of the window. Nothing here fails on a slow
# machine: a missed target is shown in the table, and the exit status is 0.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
bench=$build/bench
runs=${BENCH_STARTUP_RUNS:-61}
checks=${BENCH_CHECKS:-325}
actions=${BENCH_ACTIONS:-10000}
rounds=${BENCH_DECODE_ROUNDS:-200}

for b in startup_program startup_bare answer_latency dialog_bare decode long_lesson; do
  if [ ! -x "$bench/bench_$b" ]; then
    echo "bench/run.sh: $bench/bench_$b is missing; build the release preset first" >&2
    exit 1
  fi
done

# Each Xvfb and the window manager come from the tests' X-session helper.
source testkit/xsession.sh
work=$(mktemp -d)
cleanup() {
  e2e_cleanup
  if [ -n "${BENCH_KEEP:-}" ]; then echo "bench/run.sh: raw figures kept in $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

# The same surroundings for every program: no session bus, no settings of
# the user's desktop, a runtime folder of our own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
# The benchmarks run with the pupils' regional settings (install-deps.sh
# generates the locale); this script's own tools with C's, for its figures.
export LC_ALL=C
pupil_locale=ru_RU.UTF-8
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
  QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY

# Runs a benchmark with its output in $work/NAME.out; says why if it fails.
run() {
  local name=$1
  shift
  if ! LC_ALL=$pupil_locale "$@" >"$work/$name.out" 2>"$work/$name.err"; then
    echo "bench/run.sh: $* failed:" >&2
    cat "$work/$name.err" >&2
    exit 1
  fi
}

# "key value" lines of a benchmark's output -> the value of one key. A Qt
# program prints its figures with the pupils' decimal comma.
field() { awk -v k="$1" '$1 == k { print $2 }' "$2" | tr , .; }

# Order statistics of a column of numbers on stdin, by nearest rank.
quantile() { sort -g | awk -v p="$1" '{ v[NR] = $1 } END { if (NR) { r = int(p * (NR - 1) + 0.5) + 1; print v[r] } }'; }
median() { quantile 0.5; }
calc() { awk "BEGIN { printf \"$1\", $2 }"; }
yes_no() { if awk "BEGIN { exit !($1) }"; then echo yes; else echo NO; fi; }

load() { cut -d' ' -f1-3 /proc/loadavg; }
load_before=$(load)

# 1, 2. Start-up and peak memory: the program and the bare window, each a
# whole process under a fresh Xvfb, alternating which goes first. The first
# pair warms the page cache and is not counted.
startup_once() {
  local side=$1 out=$work/startup.out
  # A subshell of its own: its Xvfb goes with it, however it ends.
  trap stop_xvfb EXIT
  start_xvfb
  # The clock is read in the subshell, right before it becomes the program.
  if ! (export LC_ALL=$pupil_locale; SREDNEE_BENCH_T0=$EPOCHREALTIME exec "$bench/bench_startup_$side") >"$out" \
    2>"$work/startup.err"; then
    echo "bench/run.sh: bench_startup_$side failed:" >&2
    cat "$work/startup.err" >&2
    exit 1
  fi
  stop_xvfb
  echo "$(field first_frame_ms "$out") $(field peak_kib "$out") $(field cpu_ms "$out")"
}
: >"$work/program.txt"
: >"$work/bare.txt"
for ((i = 0; i <= runs; i++)); do
  if ((i % 2 == 0)); then order="program bare"; else order="bare program"; fi
  for side in $order; do
    result=$(startup_once "$side")
    if ((i > 0)); then echo "$result" >>"$work/$side.txt"; fi
  done
done
start_prog=$(cut -d' ' -f1 "$work/program.txt" | median)
start_bare=$(cut -d' ' -f1 "$work/bare.txt" | median)
peak_prog=$(cut -d' ' -f2 "$work/program.txt" | median)
peak_bare=$(cut -d' ' -f2 "$work/bare.txt" | median)
start_ratio=$(calc %.3f "$start_prog / $start_bare")
# The middle half of the runs, to show how noisy the machine was.
spread() { echo "$(cut -d' ' -f"$2" "$1" | quantile 0.25)-$(cut -d' ' -f"$2" "$1" | quantile 0.75)"; }
start_prog_iqr=$(spread "$work/program.txt" 1)
start_bare_iqr=$(spread "$work/bare.txt" 1)
cpu_prog=$(cut -d' ' -f3 "$work/program.txt" | median)
cpu_bare=$(cut -d' ' -f3 "$work/bare.txt" | median)
cpu_ratio=$(calc %.3f "$cpu_prog / $cpu_bare")
peak_ratio=$(calc %.3f "$peak_prog / $peak_bare")
peak_diff=$(calc %.2f "($peak_prog - $peak_bare) / 1024")

# 3. Answer latency, in one process on the real window: on a bare X server,
# then again under a window manager (openbox), which maps, stacks and
# focuses the dialog as a pupil's desktop does. Each is followed by its
# floor: a bare window showing and closing a bare dialog of the same size.
start_xvfb
run latency "$bench/bench_answer_latency" $((checks * 4))
run latency_bare "$bench/bench_dialog_bare" "$checks"
start_window_manager openbox
run latency_wm "$bench/bench_answer_latency" $((checks * 4))
run latency_bare_wm "$bench/bench_dialog_bare" "$checks"
kill "$wm_pid" 2>/dev/null || true
wait "$wm_pid" 2>/dev/null || true
forget_pid "$wm_pid"
stop_xvfb
lat() { field "$1" "$work/latency.out"; }
latwm() { field "$1" "$work/latency_wm.out"; }
latb() { field "$1" "$work/latency_bare.out"; }
latbwm() { field "$1" "$work/latency_bare_wm.out"; }
# Our median over the bare dialog's.
lat_ratio() { calc %.2f "$1 / $2"; }

# 4. Decoding; no display needed.
run decode "$bench/bench_decode" "$rounds"
dec_ours=$(field decode_ours_ms "$work/decode.out")
dec_floor=$(field decode_floor_ms "$work/decode.out")
dec_ratio=$(calc %.3f "$dec_ours / $dec_floor")
dec_pictures=$(field decode_pictures "$work/decode.out")

# 5. The long lesson.
start_xvfb
run lesson "$bench/bench_long_lesson" "$actions"
stop_xvfb
les() { field "$1" "$work/lesson.out"; }
kib_diff() { calc %+.2f "($(les "$2") - $(les "$1")) / 1024"; }
les_growth=$(kib_diff first_round_rss_kib end_rss_kib)
les_all=$(kib_diff start_rss_kib end_rss_kib)
les_half=$(kib_diff half_rss_kib end_rss_kib)
les_anon=$(kib_diff first_round_anon_kib end_anon_kib)
les_heap=$(kib_diff first_round_heap_kib end_heap_kib)
les_heap_half=$(kib_diff half_heap_kib end_heap_kib)
les_fill=$(calc "%.2f MiB: %.2f anonymous, %.2f code and data files, %.2f shared" \
  "($(les first_round_rss_kib) - $(les start_rss_kib)) / 1024, ($(les first_round_anon_kib) - $(les start_anon_kib)) / 1024, ($(les first_round_file_kib) - $(les start_file_kib)) / 1024, ($(les first_round_shmem_kib) - $(les start_shmem_kib)) / 1024")

# 6. Instructions of start-up under callgrind, on the offscreen platform:
# the one figure that does not move with the machine's load.
ir_prog=- ir_bare=- ir_ratio=-
if [ "${BENCH_CALLGRIND:-1}" != 0 ]; then
  # Qt's offscreen screen is 800 x 800 unless told otherwise, and there the
  # drill would draw itself smaller (decoding and scaling its double-size
  # pictures): one as large as Xvfb's, where the other rows are measured.
  cat >"$work/offscreen.json" <<'JSON'
{"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
 "screens": [{"name": "", "x": 0, "y": 0, "width": 1280, "height": 1024,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]}
JSON
  instructions() {
    run "callgrind.$1" env QT_QPA_PLATFORM="offscreen:configfile=$work/offscreen.json" valgrind --tool=callgrind \
      --callgrind-out-file="$work/callgrind.$1" "$bench/bench_startup_$1"
    awk '/Collected :/ { print $NF }' "$work/callgrind.$1.err"
  }
  ir_prog=$(instructions program)
  ir_bare=$(instructions bare)
  ir_ratio=$(calc %.3f "$ir_prog / $ir_bare")
fi

# 7. The page in Debian's headless Chromium against its floor pages
# (bench/web/run.py, which alternates the sides itself). Not a reason to
# fail: without the web build or a browser the rows say why.
web_missing=
if [ "${BENCH_WEB:-1}" = 0 ]; then
  web_missing="left out (BENCH_WEB=0; ./dev.sh bench sets it when the page did not build)"
elif ! LC_ALL=$pupil_locale PYTHONPATH=$PWD/testkit /usr/bin/python3 bench/web/run.py --keys "${BENCH_WEB_BUILD:-build/web}" \
  >"$work/web.out" 2>"$work/web.err"; then
  web_missing="bench/web/run.py failed: $(grep . "$work/web.err" | tail -n1)"
else
  web_missing=$(sed -n 's/^missing //p' "$work/web.out")
fi
web() { field "$1" "$work/web.out"; }
kb() { calc %.1f "$1 / 1024"; }
# A load time's median and middle half, in ms.
web_load() { echo "$(calc %.1f "$(web "$1"_ms)") ms ($(calc %.1f "$(web "$1"_q1_ms)")-$(calc %.1f "$(web "$1"_q3_ms)"))"; }
web_rows() {
  local i ms=interactive_ slow_page slow_one
  if [ -n "$web_missing" ]; then
    for i in "wasm + glue, gzip'd" "navigation to interactive, folder form" \
      "navigation to interactive, the one file" "navigation to first contentful paint" \
      "navigation to core ready" \
      "check -> dialog painted" "bytes on the wire, gzip'd"; do
      echo "| The page: $i | not measured | | | | - |"
    done
    return
  fi
  local floor page_ratio one_ratio check_ratio
  floor="$(web_load ${ms}floor) (floor page)"
  page_ratio=$(calc %.3f "$(web ${ms}page_ms) / $(web ${ms}floor_ms)")
  one_ratio=$(calc %.3f "$(web ${ms}one_file_ms) / $(web ${ms}floor_ms)")
  check_ratio=$(calc %.2f "$(web check_ms) / $(web check_floor_ms)")
  echo "| The page, headless Chromium $(web chromium | cut -d. -f1): wasm + glue, gzip'd | $(kb "$(web core_gzip_bytes)") KB | | | <= 40 KB | $(yes_no "$(web core_gzip_bytes) <= 40 * 1024") |"
  echo "| The page: navigation to interactive, folder form over http, median of $(web loads) cold loads (middle half) | $(web_load ${ms}page) | $floor | ${page_ratio} x | <= 1.1 x | $(yes_no "$page_ratio <= 1.1") |"
  echo "| The page: navigation to interactive, the one file over http, same loads | $(web_load ${ms}one_file) | $floor | ${one_ratio} x | <= 1.1 x | $(yes_no "$one_ratio <= 1.1") |"
  echo "| The page: navigation to first contentful paint (the title screen's first frame), folder form / one file, same loads | $(web_load paint_page) / $(web_load paint_one_file) | $(web_load paint_floor) (floor page) | $(calc %.3f "$(web paint_page_ms) / $(web paint_floor_ms)") / $(calc %.3f "$(web paint_one_file_ms) / $(web paint_floor_ms)") x | | |"
  echo "| The page: navigation to core ready (wasm running, first counters), folder form / one file | $(calc %.1f "$(web ${ms}ready_page_ms)") / $(calc %.1f "$(web ${ms}ready_one_file_ms)") ms | | | | |"
  echo "| The page: check -> dialog painted, median / p95 of $(web checks) | $(calc %.1f "$(web check_ms)") / $(calc %.1f "$(web check_p95_ms)") ms | $(calc %.1f "$(web check_floor_ms)") / $(calc %.1f "$(web check_floor_p95_ms)") ms (bare dialog page) | ${check_ratio} x | <= 16 / 33 ms | $(yes_no "$(web check_ms) <= 16 && $(web check_p95_ms) <= 33") |"
  # The same two comparisons in Firefox and WebKit (no goal of their own:
  # the goals are Chromium's), made cold by a server that stores nothing.
  local engine name
  for engine in firefox webkit; do
    if [ "$engine" = firefox ]; then name="Firefox ESR"; else name=WebKitGTK; fi
    if [ -n "$(web ${engine}_missing)" ] || [ -z "$(web ${engine}_check_ms)" ]; then
      echo "| The page in $name: navigation to interactive; check -> dialog painted | not measured | | | | - |"
      continue
    fi
    echo "| The page in $name $(web ${engine}_version | sed 's|.*/||'): navigation to interactive, folder form over http, median of $(web loads) cold loads | $(calc %.1f "$(web ${engine}_interactive_page_ms)") ms | $(calc %.1f "$(web ${engine}_interactive_floor_ms)") ms (floor page) | $(calc %.3f "$(web ${engine}_interactive_page_ms) / $(web ${engine}_interactive_floor_ms)") x | | |"
    echo "| The page in $name: check -> dialog painted, median / p95 of $(web checks) | $(calc %.1f "$(web ${engine}_check_ms)") / $(calc %.1f "$(web ${engine}_check_p95_ms)") ms | $(calc %.1f "$(web ${engine}_check_floor_ms)") / $(calc %.1f "$(web ${engine}_check_floor_p95_ms)") ms (bare dialog page) | $(calc %.2f "$(web ${engine}_check_ms) / $(web ${engine}_check_floor_ms)") x | | |"
  done
  echo "| The page: bytes on the wire, gzip'd: folder form's first visit (every file) / the one file | $(kb "$(web site_gzip_bytes)") / $(kb "$(web one_file_gzip_bytes)") KB | $(kb "$(web floor_gzip_bytes)") KB (floor page's files) | +$(kb "$(($(web site_gzip_bytes) - $(web floor_gzip_bytes)))") / +$(kb "$(($(web one_file_gzip_bytes) - $(web floor_gzip_bytes)))") KB | | |"
  echo "| The page: the folder form's first visit (every file, what the offline store takes), gzip'd | $(kb "$(web site_gzip_bytes)") KB | | | <= 64 KB | $(yes_no "$(web site_gzip_bytes) <= 64 * 1024") |"
  echo "| The page: the one file, as it is | $(kb "$(web one_file_bytes)") KB | | | <= 100 KB | $(yes_no "$(web one_file_bytes) <= 100 * 1024") |"
  slow_page=$(calc %.2f "$(web slow_ready_page_ms) / $(web slow_load_floor_ms)")
  slow_one=$(calc %.2f "$(web slow_ready_one_file_ms) / $(web slow_load_floor_ms)")
  echo "| The page on DevTools' Slow 3G: navigation to core ready, folder form / one file, against the floor page's load event | $(calc %.0f "$(web slow_ready_page_ms)") / $(calc %.0f "$(web slow_ready_one_file_ms)") ms | $(calc %.0f "$(web slow_load_floor_ms)") ms (floor page loaded) | ${slow_page} / ${slow_one} x | <= 1.5 x | $(yes_no "$slow_page <= 1.5 && $slow_one <= 1.5") |"
  echo "| The page: a 1 MB paste into the answer field, filtered, median of 5 | $(calc %.1f "$(web paste_1mb_ms)") ms | | | <= 250 ms | $(yes_no "$(web paste_1mb_ms) >= 0 && $(web paste_1mb_ms) <= 250") |"
  echo "| The page: Lighthouse's scores, folder form over http, mobile / desktop profile: performance, accessibility, best practices, SEO | $(web lighthouse_mobile_performance) $(web lighthouse_mobile_accessibility) $(web lighthouse_mobile_best_practices) $(web lighthouse_mobile_seo) / $(web lighthouse_desktop_performance) $(web lighthouse_desktop_accessibility) $(web lighthouse_desktop_best_practices) $(web lighthouse_desktop_seo) | | | | |"
}

load_after=$(load)

mib() { calc %.1f "$1 / 1024"; }
mi() { calc %.1f "$1 / 1e6"; }

cat <<EOF

Srednee benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC')
Machine: $(lscpu | sed -n 's/^Model name: *//p' | head -n1), $(nproc) CPUs, $(awk '/^MemTotal:/ { printf "%d", $2 / 1024 }' /proc/meminfo) MiB; load average $load_before before, $load_after after

| Measure | Srednee | Floor | Ratio / difference | Target | Met |
|---|---|---|---|---|---|
| Start-up to first frame, Xvfb, median of $runs (middle half) | $(calc %.1f "$start_prog") ms ($start_prog_iqr) | $(calc %.1f "$start_bare") ms ($start_bare_iqr) (bare window) | ${start_ratio} x | <= 1.15 x | $(yes_no "$start_ratio <= 1.15") |
| CPU time to first frame (all threads), median | $(calc %.1f "$cpu_prog") ms | $(calc %.1f "$cpu_bare") ms (bare window) | ${cpu_ratio} x | | |
| Peak memory (VmHWM) at first frame, median | $(mib "$peak_prog") MiB | $(mib "$peak_bare") MiB (bare window) | ${peak_ratio} x, +${peak_diff} MiB | <= bare + 6 MiB | $(yes_no "$peak_diff <= 6") |
| Check -> dialog painted, median / p95 of $(lat checks) | $(lat dialog_median_ms) / $(lat dialog_p95_ms) ms | $(latb dialog_median_ms) / $(latb dialog_p95_ms) ms (bare dialog) | $(lat_ratio "$(lat dialog_median_ms)" "$(latb dialog_median_ms)") x | <= 16 / 33 ms | $(yes_no "$(lat dialog_median_ms) <= 16 && $(lat dialog_p95_ms) <= 33") |
| "Ok" -> main window painted, median / p95 | $(lat window_median_ms) / $(lat window_p95_ms) ms | $(latb window_median_ms) / $(latb window_p95_ms) ms (bare dialog) | $(lat_ratio "$(lat window_median_ms)" "$(latb window_median_ms)") x | <= 1.5 ms | $(yes_no "$(lat window_median_ms) <= 1.5") |
| The same under openbox: check -> dialog, median / p95 | $(latwm dialog_median_ms) / $(latwm dialog_p95_ms) ms | $(latbwm dialog_median_ms) / $(latbwm dialog_p95_ms) ms (bare dialog) | $(lat_ratio "$(latwm dialog_median_ms)" "$(latbwm dialog_median_ms)") x | <= 8 / 33 ms | $(yes_no "$(latwm dialog_median_ms) <= 8 && $(latwm dialog_p95_ms) <= 33") |
| The same under openbox: "Ok" -> main window, median / p95 | $(latwm window_median_ms) / $(latwm window_p95_ms) ms | $(latbwm window_median_ms) / $(latbwm window_p95_ms) ms (bare dialog) | $(lat_ratio "$(latwm window_median_ms)" "$(latbwm window_median_ms)") x | <= 2 ms | $(yes_no "$(latwm window_median_ms) <= 2") |
| Decoding the $dec_pictures pictures, median of $rounds | ${dec_ours} ms | ${dec_floor} ms (plain libjpeg) | ${dec_ratio} x | <= 1.2 x | $(yes_no "$dec_ratio <= 1.2") |
| Long lesson, $(les actions) actions ($(les checks) checks): resident memory after the 1st round -> half-way -> end | $(mib "$(les first_round_rss_kib)") -> $(mib "$(les half_rss_kib)") -> $(mib "$(les end_rss_kib)") MiB | | ${les_growth} MiB (anonymous ${les_anon}); second half ${les_half} | < 1 MiB | $(yes_no "${les_growth#+} < 1") |
| Long lesson: heap in use, same points | $(mib "$(les first_round_heap_kib)") -> $(mib "$(les half_heap_kib)") -> $(mib "$(les end_heap_kib)") MiB | | ${les_heap} MiB; second half ${les_heap_half} | | |
| Long lesson: first frame -> end of the 1st round (filled once) | $(mib "$(les start_rss_kib)") -> $(mib "$(les first_round_rss_kib)") MiB | | +${les_fill}; first frame -> end ${les_all} MiB | | |
| Start-up instructions, callgrind, offscreen | $( [ "$ir_prog" = - ] && echo - || echo "$(mi "$ir_prog") M") | $( [ "$ir_bare" = - ] && echo - || echo "$(mi "$ir_bare") M") (bare window) | ${ir_ratio} x | <= 1.3 x | $( [ "$ir_ratio" = - ] && echo - || yes_no "$ir_ratio <= 1.3") |
$(web_rows)
EOF
if [ -n "$web_missing" ]; then
  echo
  echo "The page's rows were not measured: $web_missing."
elif (($(web check_missed) > 0)); then
  echo
  echo "$(web check_missed) of the page's checks found no dialog open a frame after the click."
fi
missed=$(($(lat missed_frames) + $(latwm missed_frames) + $(latb missed_frames) + $(latbwm missed_frames) + $(les missed_frames)))
if ((missed > 0)); then
  echo
  echo "$missed frames never came within a second (answer latency: $(lat missed_frames)," \
    "under openbox: $(latwm missed_frames), bare dialog: $(latb missed_frames)," \
    "under openbox: $(latbwm missed_frames), long lesson: $(les missed_frames))."
fi

#!/usr/bin/env bash
# Memory through a long game: our client logs in by itself (the frame login) onto the heavy canvas
# scene (canvas_scene.sh) on two cores (BENCH_CORES, default 0,1; see bench_harness.sh), and every
# SAMPLE_SECONDS (default 30) for SOAK_MINUTES (default 20) from the game's load the bench reads
# the PSS of each of its processes, told apart by their command lines: the launcher, the game host,
# the engine's web processes (WebKitWebProcess) and network process (WebKitNetworkProcess), and
# the sandbox's helpers (bwrap, xdg-dbus-proxy). CHROMIUM=1 runs `chromium --app` on the same scene
# beside it, on the same cores, for a page that grows by itself in both. The X server's own PSS is
# shown apart (it holds the windows' pixmaps; shared with chromium when it runs).
#
# Prints the table of the samples (MB; "cpu" is the share of one core our processes used since the
# sample before, to show the scene kept running) and each process's growth from minute 5 to the end,
# in MB and per cent, with what kind of memory grew: anonymous (heap, the JavaScript heap, the
# engine's own allocator), file-backed (libraries, caches on disk) and shared memory (the buffers
# the engine's processes draw into and hand to each other). A web process's garbage collector and
# allocators swing its memory by tens of megabytes within a minute or two, so the growth to read is
# the line fitted through every sample, not the difference of two. GROWTH_FROM_MINUTE (default 5)
# moves the start of the growth; SOAK_SAMPLES=FILE keeps every sample, one line a process.
#
#   tests/mainwindow/bench/memory_soak_bench.sh [BUILD_FOLDER]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
build=${1:-$source_dir/build}
minutes=${SOAK_MINUTES:-20}
interval=${SAMPLE_SECONDS:-30}
growth_from=${GROWTH_FROM_MINUTE:-5}
cmake --build "$build" --target veltrisk-program veltrisk-res -j2 >/dev/null

source "$here/bench_harness.sh"
source "$here/canvas_scene.sh"
ready_phaser
if [[ ${CHROMIUM:-0} == 1 ]]; then need_debian_package chromium chromium; fi
xserver=${pids[0]}
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); programs on cores $bench_cores"
echo "engine: $PHASER_JS; $minutes minutes, a sample every $interval s"

# What process `$2` of the program whose first process is `$1` is, by its command line.
process_kind() {
  local argv0 arguments
  arguments=$(tr '\0' ' ' <"/proc/$2/cmdline" 2>/dev/null) || { echo ended; return; }
  argv0=${arguments%% *}
  if [[ $2 == "$1" ]]; then
    echo launcher
  elif [[ $argv0 == */WebKitWebProcess ]]; then
    echo web
  elif [[ $argv0 == */WebKitNetworkProcess ]]; then
    echo network
  elif [[ $arguments == *" -standbyHost"* || $arguments == *" -frameWnd="* ]]; then
    echo game-host
  else
    echo helpers
  fi
}
# The same for chromium's processes: its own, its renderers, its GPU process and the rest.
chromium_kind() {
  local arguments
  arguments=$(tr '\0' ' ' <"/proc/$2/cmdline" 2>/dev/null) || { echo ended; return; }
  case $arguments in
    *--type=renderer*) echo c-renderer ;;
    *--type=gpu-process*) echo c-gpu ;;
    *--type=*) echo c-helpers ;;
    *) if [[ $2 == "$1" ]]; then echo c-browser; else echo c-helpers; fi ;;
  esac
}
# CPU ticks (1/100 s) that process `$1` has used.
process_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  set -- ${stat##*) }
  echo $((${12} + ${13}))
}

# One sample at `$1` seconds: a line "t side kind pid pss anon file shmem kernel-pss ticks" per
# process (program_pss.py).
sample() {
  local t=$1 pid memory
  while read -r pid memory; do
    echo "$t ours $(process_kind "$launcher" "$pid") $pid $memory $(process_ticks "$pid")"
  done < <(python3 "$here/program_pss.py" $(HOME=$our_home program_pids "$launcher"))
  if [[ -n ${browser:-} ]]; then
    while read -r pid memory; do
      echo "$t chromium $(chromium_kind "$browser" "$pid") $pid $memory $(process_ticks "$pid")"
    done < <(python3 "$here/program_pss.py" $(HOME=$chromium_home program_pids "$browser"))
  fi
  echo "$t x Xvfb $xserver $(python3 "$here/program_pss.py" "$xserver" | cut -d' ' -f2-) $(process_ticks "$xserver")"
}

fresh_home
start_canvas_simulator --login-variant frame --game-without-session
prepare_copy
started=$(now)
start_ours
loaded=$(log_time "GET /game-loaded" "$started" 120)
our_home=$HOME
if [[ ${CHROMIUM:-0} == 1 ]]; then
  # A HOME of its own, so that each program's processes are told apart by it.
  fresh_home
  chromium_home=$HOME
  start_chromium "$base/play_gamecode/veltris/?sid=1&svname=S1"
  log_time "GET /game-loaded" "$(now)" 120 >/dev/null
fi
samples=$work/samples
: >"$samples"
for ((step = 0; step * interval <= minutes * 60; step++)); do
  sleep "$(awk -v at=$((step * interval)) -v loaded="$loaded" -v now="$(now)" \
    'BEGIN { d = loaded + at - now; printf "%.3f", (d > 0 ? d : 0) }')"
  sample $((step * interval)) >>"$samples"
  if ! kill -0 "$launcher" 2>/dev/null; then
    echo "our launcher ended at $((step * interval)) s" >&2
    break
  fi
done
fps=$(grep "GET /canvas/fps" "$sim_log" | sed -n 's/.*[?&]fps=\([0-9.]*\).*renderer=\([a-z]*\).*/\1 fps (\2)/p' | tr '\n' ' ')
echo "frame rates the scene reported after its warm-up (ours first): ${fps:-none}"

# Sums each kind's processes, per sample: field 5 (the program's own PSS), its parts 6 to 8, 9 the
# kernel's PSS, 10 the CPU ticks.
awk -v from=$((growth_from * 60)) -v cores="$bench_cores" '
  function mb(kb) { return kb / 1024 }
  function add(key, pid) {
    own[key] += $5; part["anon", key] += $6; part["file", key] += $7; part["shmem", key] += $8
    kernel[key] += $9; pids_of[key] = pids_of[key] " " pid
  }
  # The least-squares line through the values of `values` of kind `k` from sample `first` on: its
  # rise from the time of that sample to the last. Less moved by a garbage collection just before
  # a sample than the two samples themselves.
  function trend(values, prefix, k,    i, mt, mv, st, stv) {
    for (i = first; i <= n; i++) { mt += order[i]; mv += values[prefix order[i], k] }
    mt /= n - first + 1; mv /= n - first + 1
    for (i = first; i <= n; i++) {
      st += (order[i] - mt) ^ 2; stv += (order[i] - mt) * (values[prefix order[i], k] - mv)
    }
    return stv / st * (order[n] - order[first])
  }
  {
    if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 + 0 }
    add($1 SUBSEP $3, $4)
    kinds[$3] = 1
    if ($2 == "ours") { add($1 SUBSEP "total", $4); ticks[$1] += $10 }
    if ($2 == "chromium") { add($1 SUBSEP "chromium", $4); kinds["chromium"] = 1 }
  }
  END {
    split("launcher game-host web network helpers total", column, " ")
    printf "PSS in MB (own: each library shared out among the program'"'"'s processes alone), programs on cores %s:\n", cores
    printf "%6s %9s %9s %9s %9s %9s %9s %9s", "min", column[1], column[2], column[3], column[4], column[5], "total", "kernel"
    if ("chromium" in kinds) printf " %9s", "chromium"
    printf " %9s %5s\n", "Xvfb", "cpu"
    for (i = 1; i <= n; i++) {
      t = order[i]
      printf "%6.1f", t / 60
      for (c = 1; c <= 6; c++) printf " %9.1f", mb(own[t, column[c]])
      printf " %9.1f", mb(kernel[t, "total"])
      if ("chromium" in kinds) printf " %9.1f", mb(own[t, "chromium"])
      printf " %9.1f", mb(own[t, "Xvfb"])
      if (i > 1) printf " %4d%%", (ticks[t] - ticks[order[i - 1]]) / (t - order[i - 1])
      printf "\n"
    }
    for (first = 1; first <= n && order[first] < from; first++);
    if (first >= n) { print "too short a run for the growth after minute " from / 60; exit }
    a = order[first]; b = order[n]
    printf "growth from minute %.1f to %.1f, own PSS in MB: the two samples, the change between them, the\n", a / 60, b / 60
    printf "fitted rise over the samples in between, and that rise in anonymous, file-backed and shared memory:\n"
    split("launcher game-host web network helpers total c-browser c-renderer c-gpu c-helpers chromium Xvfb", row, " ")
    for (r = 1; r in row; r++) {
      k = row[r]
      if (!(k in kinds) && k != "total") continue
      note = ""
      for (i = first; i <= n; i++) if (pids_of[order[i], k] != pids_of[a, k]) { note = sprintf("  (its processes changed at minute %.1f)", order[i] / 60); break }
      before = own[a, k]; rise = trend(own, "", k)
      printf "  %-10s %7.1f -> %7.1f  %+6.1f   fitted %+6.1f MB %+6.2f %%   anon %+6.1f  file %+6.1f  shmem %+6.1f%s\n", k,
        mb(before), mb(own[b, k]), mb(own[b, k] - before), mb(rise), (before > 0 ? 100 * rise / before : 0),
        mb(trend(part, "anon" SUBSEP, k)), mb(trend(part, "file" SUBSEP, k)), mb(trend(part, "shmem" SUBSEP, k)), note
      if (k == "total") {
        rise = trend(kernel, "", k)
        printf "  %-10s %7.1f -> %7.1f  %+6.1f   fitted %+6.1f MB %+6.2f %%   (the kernel'"'"'s PSS, moved by other programs)\n", "kernel",
          mb(kernel[a, k]), mb(kernel[b, k]), mb(kernel[b, k] - kernel[a, k]), mb(rise), 100 * rise / kernel[a, k]
      }
    }
    print "target: the total grows by less than 1 % after minute 5"
  }' "$samples"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ -n ${SOAK_SAMPLES:-} ]]; then cp "$samples" "$SOAK_SAMPLES"; fi

#!/usr/bin/env bash
# The front end against two plain browsers, surf and `chromium --app`, in a private X server, all of
# it on two cores (BENCH_CORES, default 0,1; see bench_harness.sh). Times are read from the
# simulator's log, whose lines end in their wall-clock time (the game page reports its `load` event
# there as GET /game-loaded, the frame login its own as GET /login-loaded), and from the X server:
# the moment it maps a program's first window. No figure depends on what is painted.
# From the program's start, with the login page that logs in by itself 50 ms after its load
# (--login-variant frame --login-delay 50):
#   first window    the login panel mapped; a browser: its window mapped, started on the login page
#   login requested the login page's GET; a browser: the same page's GET
#   loaded -> game  the login page's load to the game page's GET (the 50 ms wait, the login's POST
#                   and the hand-over to the standby game host)
#   POST -> game    the login's POST to the game page's GET: the hand-over alone
#   game -> load    the game page's GET to its load event; a browser: the same on its cold start
#   start -> load   the program's start to the game page's load event; a browser: its start on the
#                   game page (a new process with an empty profile; surf is given the session
#                   cookie, chromium takes none from outside, so the game page opens without one:
#                   --game-without-session) to that event
# And:
#   login -> game   from the login's last navigation (the form's POST) to the game page's load
#                   event, the player typing on the simulator's login form
#   memory          proportional set size (PSS) of every process together with the game running:
#                   launcher, game host and their web processes, against each browser and its own
#                   helpers; and how many processes each has
#   idle cpu        CPU time (ticks of 1/100 s) of every process over 15 s with the game on screen
#                   and no input (first run only); and of the standby game host while the login waits
# GAME_PAGE=still shows a game that waits for the player with nothing moving (what "idle" means to a
# player); the default game animates every frame, as most games do even when nobody plays.
# Each figure is the median of RUNS runs (default 7), each a cold start in a fresh HOME. Prints every
# run and a table of the medians: ours, surf's, chromium's and our ratio (targets: first window at
# most 0.8 of surf's, login requested at most 0.9 of surf's, POST -> game at most 50 ms, start ->
# load at most 1.2 of the faster browser's, login -> game at most 0.35 of surf's start -> load,
# memory at most 0.7 of surf's, the launcher and the game host idle together at most surf's own
# process). Installs surf and chromium from Debian when they are missing.
#
#   tests/mainwindow/bench/front_bench.sh [BUILD_FOLDER] [RUNS]     (RUNS also from the environment)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
build=${1:-$source_dir/build}
runs=${2:-${RUNS:-7}}
watch=$build/tests/mainwindow/bench/veltrisk-front-watch
cmake --build "$build" --target veltrisk-program veltrisk-res veltrisk-front-watch -j2 >/dev/null
source "$here/bench_harness.sh"
need_debian_package surf surf
need_debian_package chromium chromium
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); programs on cores $bench_cores"

# Starts the map watcher, ready for the next program's first window; read it with `first_map`.
watch_maps() {
  : >"$work/map"
  "$watch" map >"$work/map" &
  pids+=($!)
  until grep -q ready "$work/map"; do sleep 0.01; done
}
# The time (seconds since the epoch) the X server mapped that window; waits up to 60 s for it.
first_map() {
  local ns
  for _ in $(seq 1200); do
    ns=$(sed -n 2p "$work/map")
    if [[ -n $ns ]]; then awk -v ns="$ns" 'BEGIN { printf "%.6f", ns / 1e9 }'; return; fi
    sleep 0.05
  done
  echo "no window mapped" >&2
  exit 1
}

# The PSS of every process of the program `$1` added up, in MB.
tree_pss_mb() {
  local kb=0
  for pid in $(program_pids "$1"); do
    kb=$((kb + $(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)))
  done
  awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }'
}
# "pid name ticks" for every process of the program `$1`: user and system CPU time so far.
tree_ticks() {
  local pid stat name
  for pid in $(program_pids "$1"); do
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
    name=${stat#*(}
    name=${name%)*}
    # After the name: state is the first field, utime the 12th and stime the 13th.
    set -- ${stat##*) }
    echo "$pid ${name// /_} $((${12} + ${13}))"
  done
}
# CPU ticks each process of the tree used over `$2` seconds, one "name ticks" line per process.
idle_ticks() {
  local before after
  before=$(tree_ticks "$1")
  sleep "$2"
  after=$(tree_ticks "$1")
  awk 'NR == FNR { start[$1] = $3; next } { print $2, $3 - ($1 in start ? start[$1] : 0) }' \
    <(echo "$before") <(echo "$after")
}
idle_seconds=15
settle() { sleep 5; }  # both runs measured after the same quiet time

# With the game running: the memory and the number of processes of the tree of `$1` into the runs
# of `$2`_mb and `$2`_processes; with `$3` also its idle CPU, into `$2`_idle.
measure_game_state() {
  settle
  runs_of[${2}_mb]+=" $(tree_pss_mb "$1")"
  runs_of[${2}_processes]+=" $(program_pids "$1" | wc -w)"
  if (($3)); then printf -v "${2}_idle" '%s' "$(idle_ticks "$1" "$idle_seconds")"; fi
}
# --- ours, login on the form: the login's last navigation to the game's load ---
# With the game running, the memory; `measure_idle`: also the idle CPU (once, in the first run).
login_to_game() {
  local measure_idle=$1 standby posted loaded
  fresh_home
  start_simulator
  prepare_copy
  start_ours
  # The login panel is centred on the 1600 x 900 screen; its page starts at (337, 175) in it.
  "$watch" login $((0 + 337 + 20)) $((50 + 175 + 20)) >/dev/null
  # A player reads and types for longer than this.
  sleep 3
  if ((measure_idle)); then
    standby=$(pgrep -P "$launcher" -f -- "-standbyHost" | head -1 || true)
    standby_idle=$([[ -n $standby ]] && idle_ticks "$standby" 5 || echo "no standby")
  fi
  xdotool mousemove $((337 + 790)) $((50 + 175 + 119)) click 1
  xdotool type --delay 20 player1
  xdotool key Tab
  xdotool type --delay 20 secret
  local typed
  typed=$(now)
  xdotool key Return
  loaded=$(log_time "GET /game-loaded" "$typed")
  posted=$(last_log_time_before "POST /client/gamecode/veltris/login" "$loaded")
  record login "$posted" "$loaded"
  measure_game_state "$launcher" ours "$measure_idle"
  end_run "$launcher"
}

# --- ours, a login page that logs in by itself: every moment from the program's start ---
start_to_game() {
  local started login_loaded posted requested loaded
  fresh_home
  start_simulator --login-variant frame --login-delay 50
  prepare_copy
  watch_maps
  started=$(now)
  start_ours
  loaded=$(log_time "GET /game-loaded" "$started")
  login_loaded=$(log_time "GET /login-loaded" "$started")
  posted=$(log_time "POST /client/gamecode/veltris/login" "$login_loaded")
  requested=$(log_time "GET /play_gamecode/veltris/" "$posted")
  record window "$started" "$(first_map)"
  record login_requested "$started" "$(log_time "GET /client/gamecode/veltris/" "$started")"
  record loaded_to_game "$login_loaded" "$requested"
  record post_to_game "$posted" "$requested"
  record game_to_load "$requested" "$loaded"
  record start "$started" "$loaded"
  end_run "$launcher"
}

# Starts surf cold on `$1` with the session cookie a login sets; sets `browser`.
start_surf() {
  printf '127.0.0.1\tFALSE\t/\tFALSE\t%s\tnurvo_session\tbench\n' $(($(date +%s) + 86400)) >"$HOME/cookies.txt"
  "${pinned[@]}" surf -c "$HOME/cookies.txt" "$1" >/dev/null 2>&1 &
  browser=$!
  pids+=($browser)
}

# --- a browser (`$1`: surf or chromium), cold, on the login page: its window and the page's request ---
browser_to_login() {
  local name=$1 started
  fresh_home
  start_simulator
  watch_maps
  started=$(now)
  "start_$name" "$base/client/gamecode/veltris/"
  record "${name}_login_requested" "$started" "$(log_time "GET /client/gamecode/veltris/" "$started")"
  record "${name}_window" "$started" "$(first_map)"
  end_run "$browser"
}

# --- a browser, cold, on the same game page; with `$2`, also its idle CPU ---
browser_to_game() {
  local name=$1 measure_idle=$2 started requested loaded
  fresh_home
  start_simulator --game-without-session
  started=$(now)
  "start_$name" "$base/play_gamecode/veltris/?sid=1&svname=S1"
  loaded=$(log_time "GET /game-loaded" "$started")
  requested=$(last_log_time_before "GET /play_gamecode/veltris/" "$loaded")
  record "${name}_game_to_load" "$requested" "$loaded"
  record "$name" "$started" "$loaded"
  measure_game_state "$browser" "$name" "$measure_idle"
  end_run "$browser"
}

# Once unmeasured each, so that the system's file cache holds the programs and the engines alike.
start_to_game
for browser_name in surf chromium; do
  browser_to_login $browser_name
  browser_to_game $browser_name 0
done
runs_of=()
for run in $(seq "$runs"); do
  for browser_name in surf chromium; do
    browser_to_login $browser_name
    browser_to_game $browser_name $((run == 1))
  done
  login_to_game $((run == 1))
  start_to_game
done

declare -A median_of
echo "runs (ms, MB, processes), from the program's start unless said:"
for figure in window surf_window chromium_window login_requested surf_login_requested \
  chromium_login_requested loaded_to_game post_to_game game_to_load surf_game_to_load \
  chromium_game_to_load start surf chromium login ours_mb surf_mb chromium_mb ours_processes \
  surf_processes chromium_processes; do
  printf '  %-25s%s\n' "$figure" "${runs_of[$figure]}"
  median_of[$figure]=$(echo "${runs_of[$figure]}" | median)
done
echo "medians of $runs runs, programs on cores $bench_cores:"
# One line of the table: its name, the unit, the keys of ours, surf's and chromium's figures (empty
# where a browser has no such moment), what ours is held against (surf, faster: the faster
# browser, or ms: the figure itself) and the target.
row() {
  awk -v name="$1" -v unit="$2" -v ours="${median_of[$3]}" -v surf="${4:+${median_of[$4]}}" \
    -v chromium="${5:+${median_of[$5]}}" -v against="$6" -v target="$7" 'BEGIN {
    cell = unit == "MB" ? "%7.1f" : "%7d"
    line = sprintf("%-31s " cell, name, ours)
    line = line (surf == "" ? sprintf("%8s", "") : sprintf(" " cell, surf))
    line = line (chromium == "" ? sprintf("%8s", "") : sprintf(" " cell, chromium))
    line = line sprintf("  %-3s", unit)
    if (against == "surf") line = line sprintf("  %.2f of surf", ours / surf)
    if (against == "faster") {
      faster = surf + 0 < chromium + 0 ? "surf" : "chromium"
      line = line sprintf("  %.2f of %s", ours / (faster == "surf" ? surf : chromium), faster)
    }
    if (against == "ms") line = line sprintf("  %d ms", ours)
    if (target != "") line = line " (target " target ")"
    print line
  }'
}
printf '%-31s %7s %7s %8s\n' "" ours surf chromium
row "first window mapped" ms window surf_window chromium_window surf "<= 0.80"
row "login page requested" ms login_requested surf_login_requested chromium_login_requested surf "<= 0.90"
row "login loaded -> game requested" ms loaded_to_game "" "" "" ""
row "login POST -> game requested" ms post_to_game "" "" ms "<= 50 ms"
row "game requested -> load" ms game_to_load surf_game_to_load chromium_game_to_load "" ""
row "start -> game load" ms start surf chromium faster "<= 1.20"
row "login -> game (typed)" ms login surf "" surf "<= 0.35"
row "memory, game running" MB ours_mb surf_mb chromium_mb surf "<= 0.70"
row "processes, game running" n ours_processes surf_processes chromium_processes "" ""
# The engine's helpers are WebKit*; the rest are the browsers' own processes.
echo "idle cpu over ${idle_seconds} s, ticks of 1/100 s:"
echo "  ours: $(echo "$ours_idle" | tr '\n' ' ')"
echo "  surf: $(echo "$surf_idle" | tr '\n' ' ')"
echo "  chromium: $(echo "$chromium_idle" | tr '\n' ' ')"
echo "  standby game host while the login waits, over 5 s: $(echo "$standby_idle" | tr '\n' ' ')"
awk -v ours="$ours_idle" -v surf="$surf_idle" -v chromium="$chromium_idle" 'function sum(text, own,    n, i, f, total) {
    n = split(text, lines, "\n")
    for (i = 1; i <= n; i++) {
      split(lines[i], f, " ")
      if (f[1] == "") continue
      if (!own || f[1] !~ /^WebKit/) total += f[2]
    }
    return total
  }
  function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : (a > 0 ? "inf" : "1.00") }
  BEGIN {
    oo = sum(ours, 1); so = sum(surf, 1); oa = sum(ours, 0); sa = sum(surf, 0); ca = sum(chromium, 0)
    printf "idle    ours %6d ticks  surf %6d ticks  ratio %s (launcher + game host / surf; target <= 1)\n", oo, so, ratio(oo, so)
    printf "idle    ours %6d ticks  surf %6d ticks  ratio %s (every process with the engine helpers)\n", oa, sa, ratio(oa, sa)
    printf "idle    ours %6d ticks  chromium %6d ticks  ratio %s (every process)\n", oa, ca, ratio(oa, ca)
  }'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

#!/usr/bin/env bash
# The front end against a plain browser (surf), in a private X server. Times are read from the
# simulator's log, whose lines end in their wall-clock time (the game page reports its `load` event
# there as GET /game-loaded, the frame login its own as GET /login-loaded), and from the X server:
# the moment it maps a program's first window. No figure depends on what is painted.
# From the program's start, with the login page that logs in by itself 50 ms after its load
# (--login-variant frame --login-delay 50):
#   first window    the login panel mapped; surf: its window mapped, started on the login page
#   login requested the login page's GET; surf: the same page's GET
#   loaded -> game  the login page's load to the game page's GET (the 50 ms wait, the login's POST
#                   and the hand-over to the standby game host)
#   POST -> game    the login's POST to the game page's GET: the hand-over alone
#   game -> load    the game page's GET to its load event; surf: the same on its cold start
#   start -> load   the program's start to the game page's load event; surf: its start on the game
#                   page (a new process with an empty profile, the session cookie given) to that event
# And:
#   login -> game   from the login's last navigation (the form's POST) to the game page's load
#                   event, the player typing on the simulator's login form
#   memory          proportional set size (PSS) of every process together with the game running:
#                   launcher, game host and their web processes, against surf and its web processes
#   idle cpu        CPU time (ticks of 1/100 s) of every process over 15 s with the game on screen
#                   and no input; and of the standby game host while the login waits
# GAME_PAGE=still shows a game that waits for the player with nothing moving (what "idle" means to a
# player); the default game animates every frame, as most games do even when nobody plays.
# Each time is the median of RUNS runs (default 5), each in a fresh HOME. Prints every run, the
# medians and the ratios against surf (targets: first window and login requested at most 1.0,
# POST -> game at most 50 ms, start -> load at most 1.2, login -> game at most 0.35, memory at most
# 0.9, the launcher and the game host idle together at most surf's own process).
#
#   tests/mainwindow/bench/front_bench.sh [BUILD_FOLDER] [RUNS]     (RUNS also from the environment)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
build=${1:-$source_dir/build}
runs=${2:-${RUNS:-5}}
watch=$build/tests/mainwindow/bench/veltrisk-front-watch
cmake --build "$build" --target veltrisk-program veltrisk-res veltrisk-front-watch -j2 >/dev/null
if ! command -v surf >/dev/null; then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends surf >/dev/null
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 -- "-$pid" 2>/dev/null || kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# Every process started here gets a process group of its own, so it ends with all it started.
set -m
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 3>"$work/display" &
pids+=($!)
read -r -t 20 number <"$work/display"
export DISPLAY=:$number
unset WAYLAND_DISPLAY

# A fresh private HOME for each run: nothing cached from the one before.
run_number=0
fresh_home() {
  run_number=$((run_number + 1))
  export HOME=$work/home$run_number XDG_DATA_HOME=$work/home$run_number/data
  export XDG_CONFIG_HOME=$HOME/config XDG_CACHE_HOME=$HOME/cache XDG_CONFIG_DIRS=$HOME/etc-xdg TMPDIR=$HOME/tmp
  mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_DIRS" "$TMPDIR" "$HOME/Desktop"
}

# Starts a simulator with `$@`; sets `base` and `sim_log`.
simulator=0
start_simulator() {
  sim_log=$work/sim$run_number.err
  : >"$work/sim.out"
  python3 "$source_dir/demo/nurvo_sim.py" --port 0 --game-page "${GAME_PAGE:-game}" "$@" >"$work/sim.out" 2>"$sim_log" &
  simulator=$!
  pids+=($simulator)
  until grep -q "listening on" "$work/sim.out"; do sleep 0.05; done
  base=$(grep -o 'http://[0-9.:]*' "$work/sim.out" | head -1)
}
stop_simulator() { kill "$simulator" 2>/dev/null || true; }

# The time (seconds since the epoch) of the first log line after `$2` seconds that holds `$1`;
# waits up to 60 s for it.
log_time() {
  local text=$1 after=$2 found
  for _ in $(seq 1200); do
    found=$(awk -v text="$text" -v after="$after" 'index($0, text) && $NF ~ /^@/ {
        t = substr($NF, 2); if (t + 0 >= after + 0) { print t; exit } }' "$sim_log")
    if [[ -n $found ]]; then echo "$found"; return; fi
    sleep 0.05
  done
  echo "no '$text' in the simulator's log" >&2
  exit 1
}
# The time of the last log line up to `$2` that holds `$1`.
last_log_time_before() {
  awk -v text="$1" -v before="$2" 'index($0, text) && $NF ~ /^@/ { t = substr($NF, 2); if (t + 0 <= before + 0) last = t }
    END { print last }' "$sim_log"
}
now() { echo "$EPOCHREALTIME"; }
# Appends the milliseconds from `$2` to `$3` to the runs of the figure `$1`.
declare -A runs_of
record() { runs_of[$1]+=" $(ms_between "$2" "$3")"; }
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d", (b - a) * 1000 + 0.5 }'; }
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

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

# Every process started from `root` and below, the root included.
tree_pids() {
  local all=" $1 " changed=1
  while ((changed)); do
    changed=0
    for stat in /proc/[0-9]*/stat; do
      { read -r pid _ _ ppid _ <"$stat"; } 2>/dev/null || continue
      if [[ $all == *" $ppid "* && $all != *" $pid "* ]]; then all+="$pid "; changed=1; fi
    done
  done
  echo $all
}
# Their PSS added up, in MB.
tree_pss_mb() {
  local kb=0
  for pid in $(tree_pids "$1"); do
    kb=$((kb + $(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)))
  done
  awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }'
}
# "pid name ticks" for every process of the tree: user and system CPU time so far.
tree_ticks() {
  local pid stat name
  for pid in $(tree_pids "$1"); do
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

# A copy of the build pointed at the running simulator; sets `copy`.
prepare_copy() {
  copy=$HOME/veltrisk
  cp "$build/veltrisk" "$copy"
  "$build/tools/veltrisk-res" set-string "$copy" 114 "$base/client/gamecode/veltris/" >/dev/null
  "$build/tools/veltrisk-res" set-string "$copy" 191 "$base" >/dev/null
}
# With the game running: the memory and the idle CPU of the tree of `$1`, into `$2`_mb and `$2`_idle.
measure_game_state() {
  settle
  printf -v "${2}_mb" '%s' "$(tree_pss_mb "$1")"
  printf -v "${2}_idle" '%s' "$(idle_ticks "$1" "$idle_seconds")"
}
# Ends a run: the tree of `$1`, then the simulator.
end_run() {
  kill -9 -- "-$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  stop_simulator
  sleep 1
}

# --- ours, login on the form: the login's last navigation to the game's load ---
# `measure_extras`: also the memory and the idle CPU (once, in the first run).
login_to_game() {
  local measure_extras=$1 launcher standby posted loaded
  fresh_home
  start_simulator
  prepare_copy
  "$copy" >/dev/null 2>"$HOME/launcher.err" &
  launcher=$!
  pids+=($launcher)
  # The login panel is centred on the 1600 x 900 screen; its page starts at (337, 175) in it.
  "$watch" login $((0 + 337 + 20)) $((50 + 175 + 20)) >/dev/null
  # A player reads and types for longer than this.
  sleep 3
  if ((measure_extras)); then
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
  if ((measure_extras)); then measure_game_state "$launcher" ours; fi
  end_run "$launcher"
}

# --- ours, a login page that logs in by itself: every moment from the program's start ---
start_to_game() {
  local launcher started login_loaded posted requested loaded
  fresh_home
  start_simulator --login-variant frame --login-delay 50
  prepare_copy
  watch_maps
  started=$(now)
  "$copy" >/dev/null 2>"$HOME/launcher.err" &
  launcher=$!
  pids+=($launcher)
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

# --- surf, cold, on the login page: its window and the page's request ---
surf_to_login() {
  local browser started
  fresh_home
  start_simulator
  watch_maps
  started=$(now)
  surf "$base/client/gamecode/veltris/" >/dev/null 2>&1 &
  browser=$!
  pids+=($browser)
  record surf_login_requested "$started" "$(log_time "GET /client/gamecode/veltris/" "$started")"
  record surf_window "$started" "$(first_map)"
  end_run "$browser"
}

# --- surf, cold, on the same game page with the session cookie a login sets ---
surf_to_game() {
  local measure_extras=$1 browser started requested loaded
  fresh_home
  start_simulator
  printf '127.0.0.1\tFALSE\t/\tFALSE\t%s\tnurvo_session\tbench\n' $(($(date +%s) + 86400)) >"$HOME/cookies.txt"
  started=$(now)
  surf -c "$HOME/cookies.txt" "$base/play_gamecode/veltris/?sid=1&svname=S1" >/dev/null 2>&1 &
  browser=$!
  pids+=($browser)
  loaded=$(log_time "GET /game-loaded" "$started")
  requested=$(last_log_time_before "GET /play_gamecode/veltris/" "$loaded")
  record surf_game_to_load "$requested" "$loaded"
  record surf "$started" "$loaded"
  if ((measure_extras)); then measure_game_state "$browser" surf; fi
  end_run "$browser"
}

# Once unmeasured each, so that the system's file cache holds the programs and the engine alike.
start_to_game
surf_to_login
surf_to_game 0
runs_of=()
for run in $(seq "$runs"); do
  surf_to_login
  surf_to_game $((run == 1))
  login_to_game $((run == 1))
  start_to_game
done

declare -A median_of
echo "runs (ms), from the program's start unless said:"
for figure in window surf_window login_requested surf_login_requested loaded_to_game post_to_game \
  game_to_load surf_game_to_load start surf login; do
  printf '  %-21s%s\n' "$figure" "${runs_of[$figure]}"
  median_of[$figure]=$(echo "${runs_of[$figure]}" | median)
done
echo "medians of $runs runs:"
# One line: its name, ours and surf's figure (surf's empty where surf has no such moment), the target.
row() {
  awk -v name="$1" -v ours="${median_of[$2]}" -v surf="${3:+${median_of[$3]}}" -v target="$4" 'BEGIN {
    line = sprintf("%-31s ours %6d ms", name, ours)
    if (surf != "") line = line sprintf("  surf %6d ms  ratio %.2f", surf, ours / surf)
    else line = line sprintf("  %-24s", "")
    line = line (target == "" ? "" : " (target " target ")")
    sub(/ +$/, "", line)
    print line
  }'
}
row "first window mapped" window surf_window "<= 1.00"
row "login page requested" login_requested surf_login_requested "<= 1.00"
row "login loaded -> game requested" loaded_to_game "" ""
row "login POST -> game requested" post_to_game "" "<= 50 ms"
row "game requested -> load" game_to_load surf_game_to_load ""
row "start -> game load" start surf "<= 1.20"
row "login -> game (typed)" login surf "<= 0.35"
awk -v omb="$ours_mb" -v smb="$surf_mb" 'BEGIN {
  printf "%-31s ours %6.1f MB  surf %6.1f MB  ratio %.2f (target <= 0.90)\n", "memory, game running", omb, smb, omb / smb
}'
# The engine's helpers are WebKit*; the rest are the browsers' own processes.
echo "idle cpu over ${idle_seconds} s, ticks of 1/100 s:"
echo "  ours: $(echo "$ours_idle" | tr '\n' ' ')"
echo "  surf: $(echo "$surf_idle" | tr '\n' ' ')"
echo "  standby game host while the login waits, over 5 s: $(echo "$standby_idle" | tr '\n' ' ')"
awk -v ours="$ours_idle" -v surf="$surf_idle" 'function sum(text, own,    n, i, f, total) {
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
    oo = sum(ours, 1); so = sum(surf, 1); oa = sum(ours, 0); sa = sum(surf, 0)
    printf "idle    ours %6d ticks  surf %6d ticks  ratio %s (launcher + game host / surf; target <= 1)\n", oo, so, ratio(oo, so)
    printf "idle    ours %6d ticks  surf %6d ticks  ratio %s (every process with the engine helpers)\n", oa, sa, ratio(oa, sa)
  }'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

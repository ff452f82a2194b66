#!/usr/bin/env bash
# The front end against a plain browser (surf), in a private X server. Every time is read from the
# simulator's log, whose lines end in their wall-clock time; the game page reports its `load` event
# there as GET /game-loaded, so no figure depends on what happens to be on the screen.
#   login -> game   from the login's last navigation (the form's POST) to the game page's load
#                   event, the player typing on the simulator's login form
#   start -> game   from the program's start to the game page's load event, with the login page
#                   that logs in by itself (--login-variant frame)
#   surf            from surf's start on the game page (a new process with an empty profile, the
#                   session cookie given) to that page's load event: the reference for both
#   memory          proportional set size (PSS) of every process together with the game running:
#                   launcher, game host and their web processes, against surf and its web processes
#   idle cpu        CPU time (ticks of 1/100 s) of every process over 15 s with the game on screen
#                   and no input; and of the standby game host while the login waits
# GAME_PAGE=still shows a game that waits for the player with nothing moving (what "idle" means to a
# player); the default game animates every frame, as most games do even when nobody plays.
# Each time is the median of RUNS runs (default 3), each in a fresh HOME. Prints the figures and
# the ratios against surf (targets: login -> game at most 0.35, start -> game at most 1.3, memory
# at most 1.0, the launcher and the game host idle together at most surf's own process).
#
#   tests/mainwindow/bench/front_bench.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
build=${1:-$source_dir/build}
runs=${2:-3}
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
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d", (b - a) * 1000 + 0.5 }'; }
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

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
  login_ms+=" $(ms_between "$posted" "$loaded")"
  if ((measure_extras)); then measure_game_state "$launcher" ours; fi
  end_run "$launcher"
}

# --- ours, a login page that logs in by itself: the program's start to the game's load ---
start_to_game() {
  local launcher started loaded
  fresh_home
  start_simulator --login-variant frame
  prepare_copy
  started=$(now)
  "$copy" >/dev/null 2>"$HOME/launcher.err" &
  launcher=$!
  pids+=($launcher)
  loaded=$(log_time "GET /game-loaded" "$started")
  start_ms+=" $(ms_between "$started" "$loaded")"
  end_run "$launcher"
}

# --- surf, cold, on the same game page with the session cookie a login sets ---
surf_to_game() {
  local measure_extras=$1 browser started loaded
  fresh_home
  start_simulator
  printf '127.0.0.1\tFALSE\t/\tFALSE\t%s\tnurvo_session\tbench\n' $(($(date +%s) + 86400)) >"$HOME/cookies.txt"
  started=$(now)
  surf -c "$HOME/cookies.txt" "$base/play_gamecode/veltris/?sid=1&svname=S1" >/dev/null 2>&1 &
  browser=$!
  pids+=($browser)
  loaded=$(log_time "GET /game-loaded" "$started")
  surf_ms+=" $(ms_between "$started" "$loaded")"
  if ((measure_extras)); then measure_game_state "$browser" surf; fi
  end_run "$browser"
}

# Once unmeasured each, so that the system's file cache holds the programs and the engine alike.
login_ms="" start_ms="" surf_ms=""
start_to_game
surf_to_game 0
login_ms="" start_ms="" surf_ms=""
for run in $(seq "$runs"); do
  surf_to_game $((run == 1))
  login_to_game $((run == 1))
  start_to_game
done

login=$(echo "$login_ms" | median)
start=$(echo "$start_ms" | median)
surf=$(echo "$surf_ms" | median)
echo "runs (ms): login -> game:$login_ms   start -> game:$start_ms   surf:$surf_ms"
awk -v l="$login" -v st="$start" -v s="$surf" -v omb="$ours_mb" -v smb="$surf_mb" 'BEGIN {
  printf "login -> game  ours %6d ms    surf %6d ms    ratio %.2f (target <= 0.35)\n", l, s, l / s
  printf "start -> game  ours %6d ms    surf %6d ms    ratio %.2f (target <= 1.30)\n", st, s, st / s
  printf "memory         ours %6.1f MB    surf %6.1f MB    ratio %.2f (target <= 1.00)\n", omb, smb, omb / smb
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

# What the front-end benches share, sourced by them after they set `source_dir` and `build`: a
# private X server, a fresh HOME per run, the simulator and its log, the programs started pinned to
# the cores of a small machine, and the measures of a process tree. Every process started here gets
# a process group of its own (set -m), so a run ends with all it started; the script's exit ends
# them all and removes the work folder.
#
# BENCH_CORES (default 0,1): the cores (taskset -c) the X server, the simulator, our program and the
# browsers share, so that a bench measures a two-core machine. The bench itself (its polling, the
# window watcher, xdotool) runs beside them.

bench_cores=${BENCH_CORES:-0,1}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 -- "-$pid" 2>/dev/null || kill -9 "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Installs a Debian package when its command is missing.
need_debian_package() {
  local command=$1 package=$2 sudo_cmd=()
  command -v "$command" >/dev/null && return
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "$package" >/dev/null
}

# Put before a command, runs it on the bench's cores; taskset execs the command, so `$!` is the
# program's own process.
pinned=(taskset -c "$bench_cores")

set -m
mkfifo "$work/display"
"${pinned[@]}" Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 3>"$work/display" &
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
  "${pinned[@]}" python3 "$source_dir/demo/nurvo_sim.py" --port 0 --game-page "${GAME_PAGE:-game}" "$@" >"$work/sim.out" 2>"$sim_log" &
  simulator=$!
  pids+=($simulator)
  until grep -q "listening on" "$work/sim.out"; do sleep 0.05; done
  base=$(grep -o 'http://[0-9.:]*' "$work/sim.out" | head -1)
}
stop_simulator() {
  kill "$simulator" 2>/dev/null || true
  wait "$simulator" 2>/dev/null || true
}

# The time (seconds since the epoch) of the first log line after `$2` seconds that holds `$1`;
# waits up to `$3` seconds (default 60) for it.
log_time() {
  local text=$1 after=$2 found
  for _ in $(seq $((${3:-60} * 20))); do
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

# Every process of the program `root` started: its tree, and those that left it (chromium's crash
# handlers start as daemons) but carry the run's private HOME in an argument.
program_pids() {
  local all
  all=" $(tree_pids "$1") "
  for pid in $(pgrep -f -- "=$HOME/"); do
    if [[ $all != *" $pid "* ]]; then all+="$pid "; fi
  done
  echo $all
}

# A copy of the build pointed at the running simulator; sets `copy`.
prepare_copy() {
  copy=$HOME/veltrisk
  cp "$build/veltrisk" "$copy"
  "$build/tools/veltrisk-res" set-string "$copy" 114 "$base/client/gamecode/veltris/" >/dev/null
  "$build/tools/veltrisk-res" set-string "$copy" 191 "$base" >/dev/null
}
# Starts that copy on the bench's cores; sets `launcher`.
start_ours() {
  "${pinned[@]}" "$copy" >/dev/null 2>"$HOME/launcher.err" &
  launcher=$!
  pids+=($launcher)
}

# Starts chromium cold as an app window (no tabs, no address bar) on `$1`: a new profile each
# time, and none of its calls home (this machine's network is closed, and those calls would cost
# it time a player's machine spends elsewhere). As root it runs only without its sandbox. Sets
# `browser`.
start_chromium() {
  local as_root=()
  if [[ $(id -u) -eq 0 ]]; then as_root=(--no-sandbox); fi
  "${pinned[@]}" chromium --app="$1" --user-data-dir="$HOME/chromium-profile" "${as_root[@]}" \
    --no-first-run --no-default-browser-check --disable-background-networking --disable-component-update \
    --disable-sync --disable-quic --password-store=basic >/dev/null 2>"$HOME/chromium.err" &
  browser=$!
  pids+=($browser)
}

# Ends a run: the tree of `$1`, then the simulator.
end_run() {
  local stragglers
  stragglers=$(program_pids "$1")
  kill -9 -- "-$1" 2>/dev/null || true
  kill -9 $stragglers 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  stop_simulator
  sleep 1
}

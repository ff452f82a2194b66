#!/usr/bin/env bash
# The front end against a plain browser, from one run each in a private X server:
#   time     from the login's submit to the game page painted in the launcher's main window,
#            against surf started on the same game page, to its page painted
#   memory   proportional set size (PSS) of every process together once the game runs: launcher,
#            game host and their web processes, against surf and its web processes
#   idle cpu CPU time (ticks of 1/100 s) of every process over the same 15 s with the game on screen
#            and no input: launcher and game host against surf's own process, and every process
#            with the engine's helpers against surf with its helpers
# Prints the figures and the ratios ours / surf (targets: time at most 1.25, memory at most 1.3,
# the launcher and the game host together at most surf's own process).
#
#   tests/mainwindow/bench/front_bench.sh [BUILD_FOLDER]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
build=${1:-$source_dir/build}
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

# A private HOME and X server.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_CACHE_HOME=$work/home/cache XDG_CONFIG_DIRS=$work/home/etc-xdg TMPDIR=$work/home/tmp
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_DIRS" "$TMPDIR" "$HOME/Desktop"
# Every process started here gets a process group of its own, so it ends with all it started.
set -m
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 3>"$work/display" &
pids+=($!)
read -r -t 20 number <"$work/display"
export DISPLAY=:$number
unset WAYLAND_DISPLAY

python3 "$source_dir/demo/nurvo_sim.py" --port 0 >"$work/sim.out" 2>"$work/sim.err" &
pids+=($!)
until grep -q "listening on" "$work/sim.out"; do sleep 0.05; done
base=$(grep -o 'http://[0-9.:]*' "$work/sim.out" | head -1)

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
idle_seconds=15
# CPU ticks each process of the tree used over `idle_seconds`, one "name ticks" line per process.
idle_ticks() {
  local before after
  before=$(tree_ticks "$1")
  sleep "$idle_seconds"
  after=$(tree_ticks "$1")
  awk 'NR == FNR { start[$1] = $3; next } { print $2, $3 - ($1 in start ? start[$1] : 0) }' \
    <(echo "$before") <(echo "$after")
}
now_ns() { date +%s%N; }
settle() { sleep 5; }  # both runs measured after the same quiet time

# --- ours: log in, then the game in the main window ---
copy=$work/veltrisk
cp "$build/veltrisk" "$copy"
"$build/tools/veltrisk-res" set-string "$copy" 114 "$base/client/gamecode/veltris/" >/dev/null
"$build/tools/veltrisk-res" set-string "$copy" 191 "$base" >/dev/null
"$copy" >/dev/null 2>"$work/launcher.err" &
launcher=$!
pids+=($launcher)
# The login panel is centred on the 1600 x 900 screen; its page starts at (337, 175) in it.
"$watch" login $((0 + 337 + 20)) $((50 + 175 + 20)) >/dev/null
xdotool mousemove $((337 + 790)) $((50 + 175 + 119)) click 1
xdotool type --delay 20 player1
xdotool key Tab
xdotool type --delay 20 secret
start=$(now_ns)
xdotool key Return
# No window manager and no panel: the main window covers the screen, the page starts below the
# 30-pixel title strip.
painted=$("$watch" game 0 30 1600)
ours_ms=$(((painted - start) / 1000000))
settle
ours_mb=$(tree_pss_mb "$launcher")
ours_idle=$(idle_ticks "$launcher")
kill -9 -- "-$launcher" 2>/dev/null || true
sleep 1

# --- surf: the same game page, with the session cookie a login sets ---
printf '127.0.0.1\tFALSE\t/\tFALSE\t%s\tnurvo_session\tbench\n' $(($(date +%s) + 86400)) >"$work/cookies.txt"
# Once unmeasured, so that surf starts as warm as the game host does after the login.
surf -c "$work/cookies.txt" "$base/play_gamecode/veltris/?sid=1&svname=S1" >/dev/null 2>&1 &
browser=$!
pids+=($browser)
"$watch" game 0 0 1600 >/dev/null
kill -9 -- "-$browser" 2>/dev/null || true
sleep 1
start=$(now_ns)
surf -c "$work/cookies.txt" "$base/play_gamecode/veltris/?sid=1&svname=S1" >/dev/null 2>&1 &
browser=$!
pids+=($browser)
painted=$("$watch" game 0 0 1600)
surf_ms=$(((painted - start) / 1000000))
settle
surf_mb=$(tree_pss_mb "$browser")
surf_idle=$(idle_ticks "$browser")

awk -v om="$ours_ms" -v sm="$surf_ms" -v omb="$ours_mb" -v smb="$surf_mb" 'BEGIN {
  printf "time    ours %6d ms    surf %6d ms    ratio %.2f (target <= 1.25)\n", om, sm, om / sm
  printf "memory  ours %6.1f MB    surf %6.1f MB    ratio %.2f (target <= 1.30)\n", omb, smb, omb / smb
}'
# The engine's helpers are WebKit*; the rest are the browsers' own processes.
echo "idle cpu over ${idle_seconds} s, ticks of 1/100 s:"
echo "  ours: $(echo "$ours_idle" | tr '\n' ' ')"
echo "  surf: $(echo "$surf_idle" | tr '\n' ' ')"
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

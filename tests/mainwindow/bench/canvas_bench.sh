#!/usr/bin/env bash
# Frames per second of a heavy canvas game (Phaser, 4000 turning, bouncing sprites on a fixed
# 1024 x 640 stage: the simulator's --game-page canvas) in our game window against
# `chromium --app`, both on two cores (BENCH_CORES, default 0,1; see bench_harness.sh) in a private
# X server. The page counts the frames requestAnimationFrame gives it over 20 s after a 5 s warm-up
# and reports them to the simulator as GET /canvas/fps?fps=…&renderer=…; ours logs in by itself
# (the frame login) and the game page follows, chromium starts on the game page (open without a
# session). Prints every run, the medians of RUNS runs (default 3) and our ratio.
#
# RENDERER and where Phaser comes from: see canvas_scene.sh.
#
#   tests/mainwindow/bench/canvas_bench.sh [BUILD_FOLDER] [RUNS]     (RUNS also from the environment)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
build=${1:-$source_dir/build}
runs=${2:-${RUNS:-3}}
cmake --build "$build" --target veltrisk-program veltrisk-res -j2 >/dev/null

source "$here/bench_harness.sh"
source "$here/canvas_scene.sh"
ready_phaser
need_debian_package chromium chromium
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); programs on cores $bench_cores"
echo "engine: $PHASER_JS"

# The frame rate the page reported after `$1`, and which renderer the engine chose.
reported_fps() {
  local line
  log_time "GET /canvas/fps" "$1" 120 >/dev/null
  line=$(grep "GET /canvas/fps" "$sim_log" | tail -1)
  fps_of_run=$(sed -n 's/.*[?&]fps=\([0-9.]*\).*/\1/p' <<<"$line")
  renderer_of_run=$(sed -n 's/.*[?&]renderer=\([a-z]*\).*/\1/p' <<<"$line")
}

ours_fps() {
  local started
  fresh_home
  start_canvas_simulator --login-variant frame
  prepare_copy
  started=$(now)
  start_ours
  reported_fps "$started"
  runs_of[ours]+=" $fps_of_run"
  ours_renderer=$renderer_of_run
  end_run "$launcher"
}

chromium_fps() {
  local started
  fresh_home
  start_canvas_simulator --game-without-session
  started=$(now)
  start_chromium "$base/play_gamecode/veltris/?sid=1&svname=S1"
  reported_fps "$started"
  runs_of[chromium]+=" $fps_of_run"
  chromium_renderer=$renderer_of_run
  end_run "$browser"
}

for _ in $(seq "$runs"); do
  ours_fps
  chromium_fps
done
echo "runs (frames per second):"
echo "  ours    ${runs_of[ours]}"
echo "  chromium${runs_of[chromium]}"
awk -v ours="$(echo "${runs_of[ours]}" | median)" -v chromium="$(echo "${runs_of[chromium]}" | median)" \
  -v our_renderer="$ours_renderer" -v chromium_renderer="$chromium_renderer" -v runs="$runs" -v asked="$renderer" -v cores="$bench_cores" 'BEGIN {
  printf "medians of %d runs, programs on cores %s, renderer asked: %s:\n", runs, cores, asked
  printf "4000 sprites    ours %5.1f fps (%s)  chromium %5.1f fps (%s)  ratio %.2f\n", ours, our_renderer, chromium, chromium_renderer, ours / chromium
}'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

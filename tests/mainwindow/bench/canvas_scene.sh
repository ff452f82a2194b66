# The heavy canvas scene the canvas and memory benches run (the simulator's --game-page canvas: 4000
# Phaser sprites that turn and bounce on a fixed 1024 x 640 stage), sourced after bench_harness.sh.
# Phaser comes from npm into a cache outside the repository (BENCH_CACHE, default
# ~/.cache/veltrisk-bench); PHASER_JS=/path/to/phaser.min.js uses a local copy instead. RENDERER
# (canvas, webgl, default auto: what the engine picks) is what it draws with.

export GAME_PAGE=canvas
renderer=${RENDERER:-auto}
phaser_version=3.90.0

# Sets PHASER_JS, fetching Phaser into the cache when it is not there yet.
ready_phaser() {
  local cache
  if [[ -z ${PHASER_JS:-} ]]; then
    cache=${BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltrisk-bench}/phaser-$phaser_version
    PHASER_JS=$cache/node_modules/phaser/dist/phaser.min.js
    if [[ ! -f $PHASER_JS ]] &&
      ! npm install --prefix "$cache" --no-save --no-audit --no-fund "phaser@$phaser_version" >/dev/null; then
      echo "npm could not fetch phaser@$phaser_version; give a local one: PHASER_JS=/path/to/phaser.min.js $0" >&2
      exit 1
    fi
  fi
  PHASER_JS=$(realpath "$PHASER_JS")
}

# Starts a simulator on the scene, with `$@` beside.
start_canvas_simulator() {
  start_simulator --phaser-js "$PHASER_JS" --canvas-renderer "$renderer" "$@"
}

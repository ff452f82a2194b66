#!/usr/bin/env bash
# Sets everything up, builds the client, starts the bundled platform simulator in the background
# and the client against it. The simulator stops when the client has ended (with any launcher it
# started again for a server re-selection).
#
#   tools/run-client.sh                 # build in build/
#   BUILD=build-debug tools/run-client.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}

tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the program: the tests are built by tests/run-all.sh.
cmake --build "$build" --target veltrisk-program -j"$(nproc)"

# The client's platform addresses point at the simulator's default port, 18080.
demo/nurvo_sim.py >"$build/simulator.log" 2>&1 &
simulator=$!
client=
stop() {
  if [[ -n "$client" ]]; then kill -- "-$client" 2>/dev/null || true; fi
  kill "$simulator" 2>/dev/null || true
  wait "$simulator" 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT TERM
until grep -q "listening on" "$build/simulator.log"; do
  if ! kill -0 "$simulator" 2>/dev/null; then
    echo "The platform simulator did not start:" >&2
    cat "$build/simulator.log" >&2
    exit 1
  fi
  sleep 0.1
done
echo "Platform simulator: $(grep -o 'http://[0-9.:]*' "$build/simulator.log" | head -1) (log: $build/simulator.log)"

# A process group of its own: a launcher restarted by a server re-selection stays in it.
set -m
"$build/veltrisk" "$@" &
client=$!
set +m
wait "$client" || true
while kill -0 -- "-$client" 2>/dev/null; do sleep 1; done
client=

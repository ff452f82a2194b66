#!/usr/bin/env bash
# Throughput of the update's heavy steps against the reference tools, on one 200 MB file:
#   digest        FileMd5Hex             vs md5sum
#   signature     the download's check   vs openssl pkeyutl -verify, md5sum and sha512sum
#   download      the update's transfer  vs curl, both from the platform simulator on loopback
# Prints each time and the ratio reference time / our time (1.0 = as fast, above 1 = faster).
#
#   tests/bench/update_bench.sh [BUILD_FOLDER] [SIZE_MB]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${1:-$source_dir/build}
size_mb=${2:-200}
bench=$build/tests/bench/veltrisk-update-bench
sign=$build/tools/signer/veltrisk-sign
cmake --build "$build" --target veltrisk-update-bench veltrisk-sign -j2 >/dev/null

work=$(mktemp -d)
sim_pid=
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

seconds() {  # runs a command, prints its wall-clock seconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}

report() {  # name, our seconds, reference name, reference seconds
  awk -v name="$1" -v ours="$2" -v tool="$3" -v reference="$4" -v mb="$size_mb" 'BEGIN {
    printf "%-10s ours %7.3f s (%5.0f MB/s)   %-16s %7.3f s (%5.0f MB/s)   ratio %.2f\n",
           name, ours, mb / ours, tool, reference, mb / reference, reference / ours }'
}

echo "making a signed ${size_mb} MB build in $work"
head -c "$((size_mb * 1024 * 1024))" /dev/urandom >"$work/build.bin"
"$sign" keygen "$work/key.pem" "$work/key.pub" >/dev/null
"$sign" sign "$work/key.pem" "$work/build.bin"
# The same signature detached, for openssl: the block is tag (16), key (32), signature (64).
total=$(stat -c %s "$work/build.bin")
head -c "$((total - 112))" "$work/build.bin" >"$work/content.bin"
tail -c 64 "$work/build.bin" >"$work/signature.bin"
cat "$work/build.bin" "$work/content.bin" >/dev/null  # both in the page cache

ours=$(seconds "$bench" md5 "$work/build.bin")
reference=$(seconds md5sum "$work/build.bin")
report digest "$ours" md5sum "$reference"

ours=$(seconds "$bench" verify "$work/build.bin")
reference=$(seconds openssl pkeyutl -verify -pubin -inkey "$work/key.pub" -rawin \
  -in "$work/content.bin" -sigfile "$work/signature.bin")
report signature "$ours" "openssl pkeyutl" "$reference"
report signature "$ours" md5sum "$(seconds md5sum "$work/build.bin")"
# Ed25519 hashes the whole message once with SHA-512: this is the floor of any such check.
report signature "$ours" sha512sum "$(seconds sha512sum "$work/build.bin")"

python3 "$source_dir/demo/nurvo_sim.py" --port 0 --offer "$work/build.bin" --offer-version 9.0.0.0 \
  >"$work/sim.out" 2>/dev/null &
sim_pid=$!
for _ in $(seq 100); do grep -q listening "$work/sim.out" && break; sleep 0.1; done
url="$(sed -n 's/^nurvo-sim listening on //p' "$work/sim.out")/builds/build.bin"
seconds curl -s -o "$work/warm.bin" "$url" >/dev/null  # first contact, not measured
rm -f "$work/warm.bin"
ours=$(seconds "$bench" download "$url" "$work/ours.bin")
reference=$(seconds curl -sS -o "$work/curl.bin" "$url")
cmp "$work/ours.bin" "$work/build.bin"
cmp "$work/curl.bin" "$work/build.bin"
report download "$ours" curl "$reference"

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds (default 60).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}

tools/install-deps.sh --fuzz
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)"
for target in fuzz_launch_arguments fuzz_profile_reader; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  echo "== $target for ${seconds}s =="
  build-fuzz/$target -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus"
done

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs
# each for the given number of executions (default one million), starting from its seed corpus in
# tests/fuzz/corpus/<target>. New inputs go to build-fuzz/corpus/<target>; a finding stops the run
# with the crashing input written to build-fuzz/.
#   tests/fuzz/run.sh [executions] [target...]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-1000000}
shift || true

tools/install-deps.sh --fuzz
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)"
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(fuzz_launch_arguments fuzz_profile_reader fuzz_hotkey_text fuzz_server_name fuzz_zip_entry_name
           fuzz_version_resource fuzz_signature_block fuzz_resource_section fuzz_sync_file_line
           fuzz_content_length fuzz_http_answer fuzz_version_reply)
fi
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  seeds=tests/fuzz/corpus/$target
  mkdir -p "$corpus" "$seeds"
  echo "== $target: $runs executions =="
  build-fuzz/"$target" -runs="$runs" -max_len=4096 -print_final_stats=1 -artifact_prefix=build-fuzz/"$target"- \
    "$corpus" "$seeds"
done

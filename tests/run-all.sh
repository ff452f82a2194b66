#!/usr/bin/env bash
# Sets everything up and runs every test: the normal build, then the address and
# undefined-behaviour sanitizer build. Each test starts its own X server, simulator and files in a
# temporary HOME, so nothing else needs to be running.
set -uo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh || exit 1
jobs=$(nproc)

status=0
# run_suite FOLDER GUI_JOBS [CMAKE_OPTION...]
run_suite() {
  local folder=$1 gui_jobs=$2; shift 2
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
  cmake --build "$folder" -j"$jobs" || return 1
  # The fast tests first, so a plain fault shows within minutes; then all the others.
  (cd "$folder" || exit 1
   ctest -j"$jobs" --output-on-failure --timeout 900 -L fast; fast=$?
   ctest -j"$gui_jobs" --output-on-failure --timeout 900 -LE fast && exit $fast)
}

echo "== tests: normal build =="
run_suite build "$jobs" || status=1
echo "== tests: sanitizer build (address, undefined behaviour) =="
# A sanitized gui test counts as two processors (tests/CMakeLists.txt): on a machine of two or three
# cores two of them still run side by side, as they always have there.
run_suite build-asan "$((jobs < 4 ? 4 : jobs))" -DVELTRISK_SANITIZE=ON || status=1
exit $status

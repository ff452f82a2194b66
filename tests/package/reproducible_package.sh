#!/usr/bin/env bash
# Builds the program and its package a second time, from the same sources, in another folder, at
# another time, in another time zone and with another umask, and compares the two byte for byte.
# Only what the package needs is built the second time (the libraries, the program, its resource
# tool), without the tests.
#   reproducible_package.sh SOURCE-DIR FIRST-BUILD-DIR FIRST-DEB SECOND-BUILD-DIR [CMAKE-ARGUMENT...]
set -uo pipefail
source_dir=$1 first=$2 first_deb=$3 second=$4
shift 4

start=$(date +%s)
(
  umask 027
  export TZ=Pacific/Kiritimati
  cmake -S "$source_dir" -B "$second" -DVELTRISK_TESTS=OFF -DVELTRISK_SANITIZE=OFF "$@" >/dev/null &&
    cmake --build "$second" -j"$(nproc)" --target deb >"$second.log" 2>&1
) || { echo "FAIL the second build (its log: $second.log)"; tail -30 "$second.log"; exit 1; }
echo "second build: $(($(date +%s) - start)) s in $second"

status=0
compare() {  # compare WHAT FIRST SECOND
  if cmp -s "$2" "$3"; then
    echo "ok   $1 identical: $(stat -c %s "$2") bytes, sha256 $(sha256sum <"$2" | cut -c1-16)…"
  else
    echo "FAIL $1 differ: $2 $3"
    cmp "$2" "$3" | head -3
    status=1
  fi
}
compare "programs as built (debug information included)" "$first/veltrisk" "$second/veltrisk"
compare "packages" "$first_deb" "$second/$(basename "$first_deb")"
exit $status

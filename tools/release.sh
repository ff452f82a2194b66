#!/usr/bin/env bash
# Makes a release in one command: builds the program for the platform's addresses, gives it the
# release's version, signs it and packages it (README, "Publishing an update").
#
#   tools/release.sh --version 1.0.2.0 --key publisher.pem \
#       --game-page https://nurvo.example/client/gamecode/veltris/ \
#       --version-service https://nurvo.example \
#       --game-site https://nurvo.example/ \
#       --download-url https://downloads.nurvo.example/veltrisk-1.0.2.0 \
#       [--previous PREVIOUS-RELEASE/veltrisk] [--next-key NEXT.pub] [--output DIR] [--build-dir DIR]
#       [--test-release]
#
# Writes into DIR (default release-<version>): veltrisk (the signed program, to be put at the
# download address), veltrisk_<version>_amd64.deb, screenshot.png (for the address the package's
# metadata names), SHA256SUMS, and version-service-reply.txt, the exact text the version service
# answers to clients older than this release. With --next-key (the public key file veltrisk-sign
# keygen writes), the program names that key as the one the next releases are signed with.
# Refuses, with one line saying why, a version that is not four numbers, an address that is not
# http(s) or is on loopback (the simulator's; allowed with --test-release), a key it cannot sign
# with, a key file inside the source tree or open to its group or others, and, given the previous
# release's program, a version that is not newer than it or a key that is neither the one that
# signed it nor the next key it names: older clients would refuse the update.
set -euo pipefail
export LC_ALL=C

source_dir=$(cd "$(dirname "$0")/.." && pwd -P)

refuse() { echo "release: $*" >&2; exit 1; }
# The string that names the next signing key (string_id::kNextSignerKey).
next_key_string=126

version= key= game_page= version_service= game_site= download_url= previous= next_key= output= build_dir= test_release=
while (($#)); do
  case $1 in
    --version) version=${2-}; shift 2 ;;
    --key) key=${2-}; shift 2 ;;
    --game-page) game_page=${2-}; shift 2 ;;
    --version-service) version_service=${2-}; shift 2 ;;
    --game-site) game_site=${2-}; shift 2 ;;
    --download-url) download_url=${2-}; shift 2 ;;
    --previous) previous=${2-}; shift 2 ;;
    --next-key) next_key=${2-}; shift 2 ;;
    --output) output=${2-}; shift 2 ;;
    --build-dir) build_dir=${2-}; shift 2 ;;
    --test-release) test_release=1; shift ;;
    *) refuse "unknown argument '$1' (the usage is at the head of $0)" ;;
  esac
done

# The versions' own numbers, compared one by one as the launcher compares them.
is_four_numbers() {
  [[ $1 =~ ^[0-9]{1,10}\.[0-9]{1,10}\.[0-9]{1,10}\.[0-9]{1,10}$ ]] || return 1
  local number
  for number in ${1//./ }; do ((10#$number <= 4294967295)) || return 1; done
}
is_newer() {  # is_newer NEW OLD
  local -a new old
  IFS=. read -ra new <<<"$1"
  IFS=. read -ra old <<<"$2"
  local i
  for i in 0 1 2 3; do
    if ((10#${new[i]} != 10#${old[i]})); then ((10#${new[i]} > 10#${old[i]})); return; fi
  done
  return 1
}
check_address() {  # check_address OPTION VALUE ENDING  (ENDING: slash, no-slash or any)
  local option=$1 address=$2 ending=$3
  [[ -n $address ]] || refuse "$option is missing"
  [[ $address =~ ^https?://([^/:?#]+|\[[0-9a-fA-F:.]+\])(:[0-9]+)?(/[^[:space:]]*)?$ ]] ||
    refuse "$option '$address' is no http or https address"
  local host=${BASH_REMATCH[1],,}
  if [[ -z $test_release && ($host == localhost || $host =~ ^127\. || $host == "[::1]" || $host == 0.0.0.0) ]]; then
    refuse "$option '$address' is on loopback (the simulator's); a release for players needs the platform's address (or --test-release)"
  fi
  if [[ $ending == slash && $address != */ ]]; then refuse "$option '$address' must end in '/'"; fi
  if [[ $ending == no-slash && $address == */ ]]; then refuse "$option '$address' must not end in '/'"; fi
}

[[ -n $version ]] || refuse "--version is missing"
is_four_numbers "$version" || refuse "version '$version' is not four numbers (such as 1.0.2.0)"
[[ -n $key ]] || refuse "--key is missing"
[[ -f $key && -r $key ]] || refuse "key file '$key' cannot be read"
# A private key is its owner's alone, and never lives in the repository.
case $(realpath "$key") in
  "$source_dir"/*) refuse "key file '$key' is inside the source tree: keep private keys out of the repository" ;;
esac
key_mode=$(stat -c %a "$key")
(((8#$key_mode & 8#077) == 0)) ||
  refuse "key file '$key' is open to its group or others (mode $key_mode): a private key must be its owner's alone (chmod 600)"
if [[ -n $next_key && ! (-f $next_key && -r $next_key) ]]; then refuse "next key file '$next_key' cannot be read"; fi
check_address --game-page "$game_page" slash
check_address --version-service "$version_service" no-slash
check_address --game-site "$game_site" slash
check_address --download-url "$download_url" any
if [[ -n $previous && ! -f $previous ]]; then refuse "previous release '$previous' does not exist"; fi
output=${output:-release-$version}
if [[ -e $output ]]; then refuse "output folder '$output' exists already"; fi
if [[ -z $test_release ]] && [[ -n $(git -C "$source_dir" status --porcelain 2>/dev/null) ]]; then
  refuse "the source tree has uncommitted changes: commit them, so the release can be built again from its commit"
fi
key=$(realpath "$key")
if [[ -n $previous ]]; then previous=$(realpath "$previous"); fi

# The program and its tools, for these addresses.
build_dir=${build_dir:-$source_dir/build-release}
mkdir -p "$build_dir"
build_log=$build_dir/release-build.log
echo "Building the program in $build_dir (its log: $build_log)"
{
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRISK_TESTS=OFF \
    -DVELTRISK_SANITIZE=OFF -DVELTRISK_GAME_PAGE_URL="$game_page" \
    -DVELTRISK_VERSION_SERVICE_URL="$version_service" -DVELTRISK_GAME_SITE_URL="$game_site" &&
    cmake --build "$build_dir" -j"$(nproc)" --target veltrisk-shipped veltrisk-res veltrisk-sign \
      veltrisk-web-engine-needs
} >"$build_log" 2>&1 || refuse "building the program failed (its log: $build_log)"
res_tool=$build_dir/tools/veltrisk-res
sign_tool=$build_dir/tools/signer/veltrisk-sign

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file_version() { "$res_tool" show "$1" | sed -n 's/^version string [0-9a-f]* FileVersion=//p' | head -1; }
signer_of() { "$sign_tool" show "$1" 2>/dev/null; }

# The key's public half, read from a scratch file it signs.
printf 'scratch' >"$work/scratch"
"$sign_tool" sign "$key" "$work/scratch" >/dev/null 2>&1 || refuse "key file '$key' is no Ed25519 private key it can sign with"
release_signer=$(signer_of "$work/scratch")
if [[ -n $next_key ]]; then
  next_signer=$("$sign_tool" public-hex "$next_key" 2>/dev/null) ||
    refuse "next key file '$next_key' is no Ed25519 public key (the .pub file veltrisk-sign keygen writes)"
fi

if [[ -n $previous ]]; then
  previous_version=$(file_version "$previous")
  is_four_numbers "$previous_version" || refuse "previous release '$previous' has no four-number version"
  is_newer "$version" "$previous_version" ||
    refuse "version $version is not newer than the previous release's $previous_version: older clients would not take it"
  previous_signer=$(signer_of "$previous") ||
    refuse "previous release '$previous' carries no valid signature: its players take no update at all"
  previous_next_signer=$("$res_tool" show "$previous" | sed -n "s/^string $next_key_string //p")
  [[ $previous_signer == "$release_signer" || ${previous_next_signer,,} == "$release_signer" ]] ||
    refuse "key '$key' is neither the one that signed the previous release nor the next key it names: older clients would refuse the update"
fi

release=$work/release
mkdir "$release"
cp "$build_dir/package/veltrisk" "$release/veltrisk"
"$res_tool" set-version "$release/veltrisk" "$version" >/dev/null
if [[ -n $next_key ]]; then "$res_tool" set-string "$release/veltrisk" "$next_key_string" "$next_signer" >/dev/null; fi
# Signed last: the signature covers every byte before it.
"$sign_tool" sign "$key" "$release/veltrisk" >/dev/null
[[ $(signer_of "$release/veltrisk") == "$release_signer" ]] || refuse "the signed program does not verify"
packaging_args=(--program "$release/veltrisk" --loaded-later "$build_dir/packaging/libveltrisk-web-engine-needs.so"
  --resource-tool "$res_tool" --game-site "$game_site" --output "$release")
"$source_dir/packaging/make-deb.sh" "${packaging_args[@]}" >/dev/null
cp "$source_dir/packaging/screenshot.png" "$release/screenshot.png"
printf '%s' "$download_url" >"$release/version-service-reply.txt"
(cd "$release" && sha256sum -- *) >"$work/SHA256SUMS"
mv "$work/SHA256SUMS" "$release/SHA256SUMS"

mkdir -p "$(dirname "$output")"
mv "$release" "$output"
echo "Release $version in $output:"
(cd "$output" && ls -1)

#!/usr/bin/env bash
# Builds the Debian package of one finished program: stripped, and signed when it is a release
# (the signature covers every byte, so the program goes into the package exactly as given).
#
#   packaging/make-deb.sh --program FILE --loaded-later FILE --resource-tool FILE --game-site URL
#                         --output DIR
#
# --loaded-later is what the program loads only when it needs it, the browser engine's libraries,
# as a library linked to them (the build's libveltrisk-web-engine-needs.so): the program does not
# name them, so the package's dependencies take them from there.
# Writes DIR/veltrisk_<version>_<architecture>.deb, the version being the program's own
# FileVersion, and prints its path. --game-site is the platform's site, the home page of the
# AppStream metadata. The same inputs give the same package byte for byte: every date in it is
# SOURCE_DATE_EPOCH (from the environment, else the time of the source tree's last commit),
# owners are root, modes fixed, members sorted, and nothing records where it was built.
# Needs dpkg-dev (dpkg-shlibdeps) and gzip.
set -euo pipefail
umask 022
export LC_ALL=C TZ=UTC

here=$(cd "$(dirname "$0")" && pwd)
readonly package=veltrisk
readonly maintainer="Nurvo <veltrisk@nurvo.example>"
# What the program needs at run time that no library it links brings in: a font with the Chinese
# glyphs of the skin's texts, and the media plugins of the game pages' sound and video.
readonly runtime_depends="fonts-wqy-microhei | fonts-noto-cjk | fonts-wqy-zenhei, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav"

fail() { echo "make-deb: $*" >&2; exit 1; }

program= loaded_later= resource_tool= game_site= output=
while (($#)); do
  case $1 in
    --program) program=$2; shift 2 ;;
    --loaded-later) loaded_later=$2; shift 2 ;;
    --resource-tool) resource_tool=$2; shift 2 ;;
    --game-site) game_site=$2; shift 2 ;;
    --output) output=$2; shift 2 ;;
    *) fail "unknown argument $1 (see the head of $0)" ;;
  esac
done
[[ -f $program && -f $loaded_later && -x $resource_tool && -n $game_site && -n $output ]] ||
  fail "needs --program FILE --loaded-later FILE --resource-tool FILE --game-site URL --output DIR"

version=$("$resource_tool" show "$program" | sed -n 's/^version string [0-9a-f]* FileVersion=//p' | head -1)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program has no four-number FileVersion"
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null) ||
    fail "set SOURCE_DATE_EPOCH: the source tree is no git checkout"
fi
export SOURCE_DATE_EPOCH
architecture=$(dpkg --print-architecture)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Laid out as a source tree's package folder, where dpkg-shlibdeps expects the program.
root=$work/debian/$package
doc=$root/usr/share/doc/$package

# The files, each with the mode it is installed with.
install -D -m 0755 "$program" "$root/usr/bin/$package"
install -D -m 0644 "$here/Nurvo-Veltrisk-Veltrisk.desktop" "$root/usr/share/applications/Nurvo-Veltrisk-Veltrisk.desktop"
for size in 48 128 256; do
  install -D -m 0644 "$here/icons/veltrisk-$size.png" "$root/usr/share/icons/hicolor/${size}x$size/apps/$package.png"
done
install -d -m 0755 "$root/usr/share/metainfo" "$root/usr/share/man/man6" "$doc"
release_date=$(date -u -d "@$SOURCE_DATE_EPOCH" +%F)
sed -e "s|@VERSION@|$version|g" -e "s|@DATE@|$release_date|g" -e "s|@GAME_SITE@|$game_site|g" \
  "$here/com.nurvo.veltrisk.metainfo.xml.in" >"$root/usr/share/metainfo/com.nurvo.veltrisk.metainfo.xml"
# gzip -n leaves out the file's name and time.
gzip -9n <"$here/veltrisk.6" >"$root/usr/share/man/man6/$package.6.gz"
install -m 0644 "$here/copyright" "$doc/copyright"
# Put in place by the installation where the system's AppArmor takes it (postinst).
install -D -m 0644 "$here/apparmor/veltrisk" "$root/usr/share/$package/apparmor/veltrisk"
{
  echo "$package ($version) stable; urgency=medium"
  echo
  echo "  * Release $version of the Veltrisk desktop client."
  echo
  echo " -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$doc/changelog.gz"
chmod 0644 "$root/usr/share/metainfo/"* "$root/usr/share/man/man6/"* "$doc/changelog.gz"

# The installed size as dpkg counts it: each file in KiB rounded up, every other entry one.
installed_size=$(find "$root" -mindepth 1 -printf '%y %s\n' |
  awk '{ total += ($1 == "f") ? int(($2 + 1023) / 1024) : 1 } END { print total }')

install -d -m 0755 "$root/DEBIAN"
# The libraries' packages, as dpkg-shlibdeps works them out from the program's own needs and those
# of what it loads later; it reads the package's name from the source tree's control file and
# finds the package's root by its DEBIAN folder.
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" >"$work/debian/control"
# What the program loads later sits in a root of its own, outside the package.
install -D -m 0644 "$loaded_later" "$work/loaded-later/loaded-later.so"
mkdir "$work/loaded-later/DEBIAN"
shlibs=$(cd "$work" && dpkg-shlibdeps -O -e"debian/$package/usr/bin/$package" -eloaded-later/loaded-later.so |
  sed -n 's/^shlibs:Depends=//p')
[[ -n $shlibs ]] || fail "dpkg-shlibdeps found no libraries in $program"

cat >"$root/DEBIAN/control" <<EOF
Package: $package
Version: $version
Architecture: $architecture
Maintainer: $maintainer
Installed-Size: $installed_size
Depends: $shlibs, $runtime_depends
Section: web
Priority: optional
Homepage: $game_site
Description: desktop client of the browser game Veltrisk
 Veltrisk is a browser game of the Nurvo game platform. This client plays it
 without a web browser: it logs the player in through the platform's own login
 page, then shows the game in a skinned window of its own, with a boss key,
 fullscreen, a reload button, a quick change of game server and cleaning of the
 browser cache.
 .
 At its first start the program installs itself for the user, and it keeps that
 installation current by asking the platform for newer builds at every start.
EOF
(cd "$root" && find usr -type f | sort | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
install -m 0755 "$here/postinst" "$here/postrm" "$root/DEBIAN/"

# Every date is the source's, folders included.
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$output"
deb=$output/${package}_${version}_$architecture.deb
# One compression thread: the threaded compressor's output depends on the number of processors.
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$root" "$deb.partial" >/dev/null
mv "$deb.partial" "$deb"
echo "$deb"

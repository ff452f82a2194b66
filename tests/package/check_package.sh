#!/usr/bin/env bash
# Checks the Debian package of a build as Debian's own tools and a desktop see it: lintian,
# desktop-file-validate and appstreamcli on what it installs, the files and their modes, the
# dependencies, and that nothing in the program tells where it was built.
#   check_package.sh DEB SOURCE-DIR BUILD-DIR RESOURCE-TOOL
set -uo pipefail
deb=$1 source_dir=$2 build_dir=$3 res_tool=$4
failures=0
check() {  # check NAME CONDITION-RESULT [DETAILS]
  if [[ $2 == yes ]]; then echo "ok   $1"; else echo "FAIL $1${3:+: $3}"; failures=$((failures + 1)); fi
}
yes_if() { if "$@"; then echo yes; else echo no; fi; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root" || exit 1
root=$work/root

# Every warning lintian gives must be fixed or explained in the README and suppressed here.
lintian_report=$(lintian --fail-on error,warning "$deb" 2>&1)
lintian_status=$?
check "lintian: no error and no warning" "$(yes_if test $lintian_status -eq 0)" "$lintian_report"

entry=$root/usr/share/applications/Nurvo-Veltrisk-Veltrisk.desktop
entry_report=$(desktop-file-validate "$entry" 2>&1)
entry_status=$?
check "desktop-file-validate accepts the menu entry" "$(yes_if test $entry_status -eq 0)" "$entry_report"
metainfo=$root/usr/share/metainfo/com.nurvo.veltrisk.metainfo.xml
appstream_report=$(appstreamcli validate --no-net "$metainfo" 2>&1)
appstream_status=$?
check "appstreamcli validate accepts the metadata" "$(yes_if test $appstream_status -eq 0)" "$appstream_report"

# The program's menu entry for each user lives in applications/<platform>/<game>/<game>.desktop,
# whose desktop-file id the package's entry shares, so the user's entry takes its place.
strings=$("$res_tool" show "$root/usr/bin/veltrisk")
platform=$(sed -n 's/^string 105 //p' <<<"$strings")
game=$(sed -n 's/^string 102 //p' <<<"$strings")
check "the menu entry has the id of the user's entry" \
  "$(yes_if test "$(basename "$entry")" == "$platform-$game-$game.desktop")"
check "the menu entry starts the program as the user's entries do" "$(yes_if grep -qx 'Exec=veltrisk 1' "$entry")"

listing=$(cd "$root" && find . -mindepth 1 \( -type f -o -type l \) -printf '%#m %p\n' | sort)
expected="0644 ./usr/share/applications/Nurvo-Veltrisk-Veltrisk.desktop
0644 ./usr/share/doc/veltrisk/changelog.gz
0644 ./usr/share/doc/veltrisk/copyright
0644 ./usr/share/icons/hicolor/128x128/apps/veltrisk.png
0644 ./usr/share/icons/hicolor/256x256/apps/veltrisk.png
0644 ./usr/share/icons/hicolor/48x48/apps/veltrisk.png
0644 ./usr/share/man/man6/veltrisk.6.gz
0644 ./usr/share/metainfo/com.nurvo.veltrisk.metainfo.xml
0644 ./usr/share/veltrisk/apparmor/veltrisk
0755 ./usr/bin/veltrisk"
check "the files and their modes" "$(yes_if test "$listing" == "$expected")" $'\n'"$listing"
for size in 48 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/veltrisk.png
  # A PNG's width and height are the big-endian numbers at bytes 16 and 20.
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  check "icon at $size pixels" "$(yes_if test "$dimensions" == "${size}x$size")" "$dimensions"
done
check "the copyright file is machine-readable" \
  "$(yes_if grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/usr/share/doc/veltrisk/copyright")"
check "the manual page is in section 6" "$(yes_if zgrep -q '^\.TH VELTRISK 6 ' "$root/usr/share/man/man6/veltrisk.6.gz")"

# The AppArmor profile, as this system's parser reads it: whole where the parser knows AppArmor 4's
# rules (Ubuntu 24.04 and on); elsewhere (Debian 12) the installation leaves it out, and the parser
# checks the rest of it.
profile=$root/usr/share/veltrisk/apparmor/veltrisk
if ! command -v apparmor_parser >/dev/null; then
  echo "skip the AppArmor profile: no apparmor_parser (Debian package apparmor)"
elif [[ -e /etc/apparmor.d/abi/4.0 ]]; then
  parsed=$(apparmor_parser --skip-kernel-load --skip-cache "$profile" 2>&1)
  check "apparmor_parser accepts the AppArmor profile" "$(yes_if test $? -eq 0)" "$parsed"
else
  parsed=$(sed -e 's|<abi/4.0>|<abi/3.0>|' -e '/^ *userns,$/d' "$profile" | apparmor_parser --skip-kernel-load --skip-cache 2>&1)
  check "apparmor_parser accepts the AppArmor profile but its AppArmor 4 rule" "$(yes_if test $? -eq 0)" "$parsed"
fi
for script in postinst postrm; do
  dpkg-deb --ctrl-tarfile "$deb" | tar -xO "./$script" >"$work/$script"
  check "the $script script is sh" "$(yes_if sh -n "$work/$script")"
done
check "the program is the build's, stripped" "$(yes_if cmp -s "$root/usr/bin/veltrisk" "$build_dir/package/veltrisk")"

depends=$(dpkg-deb -f "$deb" Depends)
# The engine's libraries among them, though the program loads them only when it shows a page.
for needed in 'libwebkit2gtk-4.1-0' 'libjavascriptcoregtk-4.1-0' 'libsoup-3.0-0' 'libgtk-3-0' 'libcurl4' 'libssl3' \
  'libminizip1' 'fonts-wqy-microhei | fonts-noto-cjk | fonts-wqy-zenhei' 'gstreamer1.0-plugins-base' \
  'gstreamer1.0-plugins-good' 'gstreamer1.0-libav'; do
  check "depends on $needed" "$(yes_if grep -qF "$needed" <<<"$depends")" "$depends"
done
version=$(sed -n 's/^version string [0-9a-f]* FileVersion=//p' <<<"$strings" | head -1)
check "the package's version is the program's" "$(yes_if test "$(dpkg-deb -f "$deb" Version)" == "$version")"

# Neither the program as built nor as shipped knows the folders it was built in.
for program in "$build_dir/veltrisk" "$root/usr/bin/veltrisk"; do
  for folder in "$source_dir" "$build_dir"; do
    check "no '$folder' in $program" "$(yes_if test "$(grep -caF "$folder" "$program")" -eq 0)"
  done
done
exit $((failures > 0))

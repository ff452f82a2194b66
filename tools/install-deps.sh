#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the client need, when missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config binutils
  libgtk-3-dev libwebkit2gtk-4.1-dev libx11-dev libxext-dev libxres-dev
  libcurl4-openssl-dev libssl-dev libminizip-dev zlib1g-dev libpsl-dev
  libgtest-dev
  python3 curl
  xvfb xauth xdotool x11-utils imagemagick trayer xcompmgr
  fonts-wqy-microhei desktop-file-utils openbox sqlite3
  # A Wayland session for the journey under a Wayland compositor.
  weston xwayland
  # The Debian package: building it and checking it as Debian and desktops do (its AppArmor
  # profile with AppArmor's parser).
  dpkg-dev lintian appstream apparmor
  # What the package depends on beyond its libraries (media plugins), so that installing it in
  # the tests fetches nothing.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
)
# The fuzz targets need clang; asked for with --fuzz.
if [[ "${1:-}" == "--fuzz" ]]; then packages+=(clang); fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then exit 0; fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# skipping those already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config make
  libsdl2-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libpng-dev libx11-dev libxdamage-dev libxtst-dev
  fonts-dejavu-core fonts-liberation
  fonts-wqy-microhei fonts-lohit-deva fonts-tlwg-loma fonts-noto-color-emoji
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  gstreamer1.0-tools gstreamer1.0-plugins-base-apps timgm6mb-soundfont fluid-soundfont-gm libfluidsynth-dev
  googletest libgtest-dev
  xvfb xdotool x11-utils x11-xserver-utils imagemagick desktop-file-utils gtk-update-icon-cache openbox weston
  appstream man-db groff-base mandoc librsvg2-bin dbus-bin
  dbus-daemon libglib2.0-bin playerctl
  sox ffmpeg abcmidi timidity
  pulseaudio pulseaudio-utils gstreamer1.0-pulseaudio
  at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"

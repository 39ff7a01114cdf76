#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its tests need, only those
# that are missing. Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libjpeg62-turbo-dev liberfa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
)
if [ "${1:-}" = "--test" ]; then
  packages+=(
    xvfb xauth x11-utils imagemagick
    clang libclang-rt-14-dev
    cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
    cups-daemon cups-filters
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

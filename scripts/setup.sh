#!/usr/bin/env bash
# Installs every Debian package the build and the tests need.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev liblua5.4-dev dpkg-dev ca-certificates libepoxy-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri libgbm1 libpng-dev libjpeg62-turbo-dev libfreetype-dev fonts-dejavu-core libsdl2-dev libx11-dev xvfb sox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

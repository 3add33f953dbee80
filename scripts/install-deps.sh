#!/usr/bin/env bash
# Installs the Debian packages that the build, the asset tools and the tests need; only those missing.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libstb-dev libpugixml-dev nlohmann-json3-dev
  librsvg2-dev libcairo2-dev libvorbis-dev libogg-dev libfreetype-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

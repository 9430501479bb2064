#!/usr/bin/env bash
# Installs the Debian 12 packages Laneclash builds with (when missing) and configures and builds
# one preset. Usage: scripts/setup.sh PRESET [TARGET...]
set -euo pipefail

preset=${1:?usage: scripts/setup.sh PRESET [TARGET...]}
shift
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config clang-format
  nettle-dev nlohmann-json3-dev libbullet-dev
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libstb-dev fonts-droid-fallback
  xvfb xauth glslang-tools
  libgtest-dev libgmock-dev libbenchmark-dev strace
)
# The fuzz targets build with clang and its libFuzzer runtime.
if [ "$preset" = fuzz ]; then packages+=(clang-14 libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then as_root=(); elif command -v sudo >/dev/null; then as_root=(sudo); else
    echo "these packages are missing and there is no root or sudo to install them: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" --target "$@"
else
  cmake --build --preset "$preset"
fi

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; with --profiling also the profilers used to
# see where a benchmark's time goes (the tests never need them). Safe to run again: it does nothing when
# everything is already there, and it stays quiet unless something goes wrong.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libstb-dev
  libbullet-dev libsdl2-dev libgles-dev libegl-dev
  xvfb libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core python3
  locales-all
)
[ "${1:-}" = "--profiling" ] && packages+=(linux-perf valgrind)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

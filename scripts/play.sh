#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and runs it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release bigcity >/dev/null
if [ $# -eq 0 ]; then
  set -- --headless --frames 600
fi
exec ./build/release/app/bigcity "$@"

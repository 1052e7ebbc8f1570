#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and runs it: in a window where there is a display, and where
# there is none (no DISPLAY, or SDL cannot open a window) as the autoplay, a scripted player's session
# with its report. Extra arguments go to the game instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release bigcity >/dev/null
game=./build/release/app/bigcity
if [ $# -gt 0 ]; then
  exec "$game" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$game" || status=$?
  # 2 is the game's answer when no window could be opened; anything else is the session's own end.
  if [ "$status" -ne 2 ]; then
    exit "$status"
  fi
  echo "play.sh: no window could be opened; playing the autoplay instead" >&2
fi
exec "$game" --autoplay

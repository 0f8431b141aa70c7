#!/usr/bin/env bash
# Sets everything up and starts the game; arguments go to the program.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh" "$here/build"
if [[ $# -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no display found; the built-in player plays a 60-second headless game instead"
  exec "$here/build/pinball" --headless --scene 1 --autoplay --seconds 60 --events
fi
exec "$here/build/pinball" "$@"

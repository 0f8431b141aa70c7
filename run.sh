#!/usr/bin/env bash
# Sets everything up and starts the game; arguments go to the program.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh" "$here/build"
if [[ $# -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no display found; playing a headless demo instead"
  exec "$here/build/pinball" --headless --seconds 60
fi
exec "$here/build/pinball" "$@"

#!/usr/bin/env bash
# Takes the front end's table pictures with the game itself: one frame of each
# table in attract mode, the 3D view alone. Needs a display (e.g. Xvfb :99 &
# DISPLAY=:99). Run after a table changes; commit the output.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/pinball}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$bin" --data-dir "$tmp/data" --scene 1 --size 360x640 --seconds 3 --no-interface \
    --screenshot "$here/assets/textures/table1_picture.png"
echo "render_table_pictures: wrote assets/textures/table1_picture.png"

#!/usr/bin/env bash
# Our game and a peer side by side in a window: the first table in autoplay
# against Emilia Pinball (Debian's `pinball`) on its Tux table in play, at the
# same size on the same X display, one after the other in one run. Prints the
# CPU cores each process uses (all threads, the software rasteriser's
# included) and its resident memory over the same stretch of play, and the
# ratios ours / peer.
#
# Usage: bench/window_vs_peer.sh [WxH] [seconds] [quality] [build-dir]
#   quality: low, medium or high for our game; "default" (the default) lets it
#   choose as at a first start. Our game keeps its settings in a scratch folder.
#   DISPLAY: the X display to use (an Xvfb, say); without it one is started on :97.
# Installs the peer (and xdotool, which starts its game) when missing, and says so.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
size="${1:-640x480}"
secs="${2:-20}"
quality="${3:-default}"
build="${4:-$here/build}"
warmup=8  # seconds of loading and the first ball before the measured stretch
w="${size%x*}"
h="${size#*x}"

need=()
[[ -x /usr/games/pinball ]] || need+=(pinball)
command -v xdotool >/dev/null || need+=(xdotool)
if ((${#need[@]})); then
  echo "installing ${need[*]} (the peer and what starts its game)"
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${need[@]}" >/dev/null
fi

case "$quality" in
  low|medium|high) quality_args=(--quality "$quality") ;;
  default) quality_args=() ;;
  *) echo "quality must be low, medium, high or default, not '$quality'" >&2; exit 2 ;;
esac
data="$(mktemp -d)"
xvfb=""
cleanup() {
  rm -rf "$data"
  [[ -n "${ours:-}" ]] && kill "$ours" 2>/dev/null || true
  [[ -n "${peer:-}" ]] && kill -9 "$peer" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  Xvfb :97 -screen 0 1280x800x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:97
  sleep 1
fi

# Prints "cores rss_mb" for a process over `secs` seconds: CPU time of all its
# threads over wall time, and the mean of resident memory sampled each second.
measure() {
  python3 - "$1" "$secs" <<'EOF'
import os, sys, time
pid, secs = int(sys.argv[1]), float(sys.argv[2])
tick = os.sysconf("SC_CLK_TCK")
def cpu():
    f = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(f[11]) + int(f[12])) / tick
def rss():
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS"):
            return int(line.split()[1]) / 1024.0
t0, c0, samples = time.time(), cpu(), []
while time.time() - t0 < secs:
    time.sleep(1.0)
    samples.append(rss())
print(f"{(cpu() - c0) / (time.time() - t0):.2f} {sum(samples) / len(samples):.0f}")
EOF
}

# Ours: autoplay runs the game by itself.
"$build/pinball" --scene 1 --autoplay --seconds $((warmup + secs + 5)) --size "$size" --data-dir "$data" \
  "${quality_args[@]}" >/dev/null 2>&1 &
ours=$!
sleep "$warmup"
read -r our_cores our_rss < <(measure "$ours")
chosen="$(grep -rhoa 'graphics quality [a-z]*' "$data" 2>/dev/null | tail -1 | awk '{print $3}')"
kill "$ours" 2>/dev/null || true
wait "$ours" 2>/dev/null || true
ours=""

# The peer: main menu, load the Tux table, play, launch the ball. It takes
# its settings from its own file, so the size is given on the command line.
/usr/games/pinball -size "$w" "$h" -nosound >/dev/null 2>&1 &
peer=$!
sleep 4
xdotool search --name "Emilia Pinball" windowfocus >/dev/null 2>&1 || true
for key in Down Return Return Up Return Return; do
  xdotool key "$key"
  sleep 1.2
done
read -r peer_cores peer_rss < <(measure "$peer")
kill -9 "$peer" 2>/dev/null || true
wait "$peer" 2>/dev/null || true
peer=""

python3 - "$size" "$secs" "${chosen:-$quality}" "$our_cores" "$our_rss" "$peer_cores" "$peer_rss" <<'EOF'
import sys
size, secs, quality, oc, orss, pc, prss = sys.argv[1], sys.argv[2], sys.argv[3], *map(float, sys.argv[4:])
print(f"window {size}, {secs} s of play each, our quality {quality}")
print(f"  ours: {oc:.2f} cores, {orss:.0f} MB resident")
print(f"  peer: {pc:.2f} cores, {prss:.0f} MB resident")
print(f"  ours/peer: cpu {oc / pc if pc else float('inf'):.2f}, memory {orss / prss if prss else float('inf'):.2f}")
EOF

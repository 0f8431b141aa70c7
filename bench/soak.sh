#!/usr/bin/env bash
# Soak: the built-in player plays the first table headless over many seeds in
# parallel, until at least BALLS balls have drained; prints balls, escaped and stuck
# balls and each run's memory after its first hundred balls and at its end: its own
# (anonymous) memory, resident or swapped out (RssAnon + VmSwap of /proc/<pid>/status),
# so that a busy machine dropping or paging out pages does not pass for a shrinking run. Then a shorter run of the
# ASan/LSan build must end cleanly, leak-free.
# Usage: bench/soak.sh [balls=10000] [jobs=6] [build=build] [asan-build=build-asan] [first-seed=1]
# (balls 0: only the sanitizer run)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
balls="${1:-10000}" jobs="${2:-6}"
build="$(cd "${3:-$here/build}" && pwd)" asan="${4:-$here/build-asan}" first="${5:-1}"
runs=$((jobs * 3))
# About 21 s of play per ball: each run gets enough for its share, with a margin.
seconds=$(((balls / runs + 1) * 25))
work="$(mktemp -d "${TMPDIR:-/tmp}/pinball-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# One run: its events, and "<balls drained so far> <RssAnon + VmSwap kB>" samples twice a second.
play() {
  local bin="$1" seed="$2" secs="$3" out="$work/$4-$2"
  "$bin" --headless --scene 1 --autoplay --seconds "$secs" --seed "$seed" --events --data-dir "$out.data" \
    >"$out.events" 2>"$out.err" &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    local rss
    rss=$(awk '/^(RssAnon|VmSwap):/ {s += $2; n++} END {if (n) print s}' "/proc/$pid/status" 2>/dev/null || true)
    [[ -n "$rss" ]] && echo "$(grep -c '"event":"ball_drained"' "$out.events" || true) $rss" >>"$out.rss"
    sleep 0.5
  done
  wait "$pid"
  echo $? >"$out.status"
}
export -f play
export work

summary() { grep -h '^{"summary"' "$@" | sed 's/.*"summary"://'; }
field() { grep -o "\"$1\":[0-9]*" | cut -d: -f2 | awk '{s += $1} END {print s + 0}'; }

status=0
if ((balls > 0)); then
echo "soak: $runs runs (seeds $first to $((first + runs - 1))) of $seconds s of play, $jobs at a time ($build/pinball)"
start=$(date +%s)
seq "$first" $((first + runs - 1)) | xargs -P "$jobs" -I{} bash -c 'play "$0" {} "$1" soak' "$build/pinball" "$seconds"
wall=$(($(date +%s) - start))

total_balls=$(summary "$work"/soak-*.events | field balls_drained)
escaped=$(summary "$work"/soak-*.events | field ball_escapes)
stuck=$(summary "$work"/soak-*.events | field stuck_balls)
failed=$(cat "$work"/soak-*.status | grep -vc '^0$' || true)
echo "soak: balls $total_balls, escaped $escaped, stuck $stuck, failed runs $failed, wall ${wall}s"

# Memory: per run, the first sample at 100 balls or more against the last sample.
worst=0
for f in "$work"/soak-*.rss; do
  read -r first last < <(awk '$1 >= 100 && !a {a = $2} {l = $2} END {print a + 0, l + 0}' "$f")
  [[ "$first" -gt 0 ]] || continue
  growth=$(awk -v a="$first" -v b="$last" 'BEGIN {printf "%.1f", (b - a) * 100 / a}')
  echo "soak: $(basename "$f" .rss): memory at 100 balls ${first} kB, at the end ${last} kB ($growth %)"
  worst=$(awk -v w="$worst" -v g="$growth" 'BEGIN {print (g > w ? g : w)}')
done
echo "soak: largest memory growth from the hundredth ball to the last: $worst %"

((total_balls >= balls && escaped == 0 && stuck == 0 && failed == 0)) || status=1
awk -v w="$worst" 'BEGIN {exit !(w > 5)}' && status=1
fi

# Leaks and memory errors: a shorter soak of the sanitizer build.
if [[ -x "$asan/pinball" ]]; then
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
  export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:${LSAN_OPTIONS:-}"
  seq "$first" $((first + jobs - 1)) | xargs -P "$jobs" -I{} bash -c 'play "$0" {} "$1" asan' "$asan/pinball" 1200
  a_balls=$(summary "$work"/asan-*.events | field balls_drained)
  a_failed=$(cat "$work"/asan-*.status | grep -vc '^0$' || true)
  reports=$(cat "$work"/asan-*.err | grep -c -E 'LeakSanitizer|AddressSanitizer|runtime error' || true)
  echo "soak (ASan+LSan): $jobs runs of 1200 s, balls $a_balls, failed runs $a_failed, sanitizer reports $reports"
  ((a_failed == 0 && reports == 0)) || status=1
else
  echo "soak: no sanitizer build at $asan (./test.sh $asan -DPINBALL_SANITIZE=ON ...); leak check skipped"
fi
exit "$status"

#!/usr/bin/env bash
# The settings store under kill -9: headless autoplay runs of the first table are
# killed at random moments, KILLS times in all over LANES data folders run side
# by side. After each kill the store must pass SQLite's integrity check and still
# hold every write that had returned: the coins, at least those put there beforehand
# and every mission's reward printed since (play adds coins, and a mission's "completed" line
# comes after they are stored), and a best score at least the highest game-over score
# printed so far (that line comes after the final score is stored); the next start
# must open the store without a word from it, and a valid store is never moved aside.
# Needs the sqlite3 shell (Debian package sqlite3).
# Usage: bench/kill_loop.sh [kills=1000] [lanes=4] [build=build]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${1:-1000}" lanes="${2:-4}"
bin="$(cd "${3:-$here/build}" && pwd)/pinball"
command -v sqlite3 >/dev/null || { echo "kill_loop: needs the sqlite3 shell (apt-get install sqlite3)" >&2; exit 2; }
work="$(mktemp -d "${TMPDIR:-/tmp}/pinball-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export bin work

lane() {
  local lane="$1" count="$2" dir="$work/lane$1" coins=$((700 + $1))
  local db="$dir/settings.sqlite" best_seen=0 fails=0 games=0 writes_at_kill=0 i coins_due
  mkdir -p "$dir"
  "$bin" --headless --scene 1 --frames 1 --data-dir "$dir" >/dev/null 2>&1
  sqlite3 "$db" "INSERT OR REPLACE INTO settings VALUES('Coins', $coins), ('Table1_Lead', 'AAA 1000;BBB 900')"
  coins_due=$coins
  say() { echo "lane $lane kill $i: $*"; fails=$((fails + 1)); }
  for ((i = 1; i <= count; i++)); do
    "$bin" --headless --scene 1 --autoplay --seconds 100000 --seed $((lane * 100000 + i)) --events --data-dir "$dir" \
      >"$dir/run.events" 2>"$dir/run.err" &
    local pid=$!
    # Mostly within the first games, sometimes at start-up itself.
    sleep "$(awk -v r="$RANDOM" 'BEGIN {printf "%.3f", (r % 1500) / 1000}')"
    kill -9 "$pid" 2>/dev/null || say "the run ended before its kill"
    wait "$pid" 2>/dev/null || true
    grep -q 'settings' "$dir/run.err" && say "the store spoke at start: $(grep settings "$dir/run.err" | head -1)"
    grep -q '"event":"run_end"\|"summary"' "$dir/run.events" && say "the run was not killed"
    local seen
    seen=$(grep -o '"event":"game_over","frame":[0-9]*,"score":[0-9]*' "$dir/run.events" | sed 's/.*"score"://' |
      sort -n | tail -1)
    games=$((games + $(grep -c '"event":"game_over"' "$dir/run.events" || true)))
    [[ -n "$seen" && "$seen" -gt "$best_seen" ]] && best_seen="$seen"
    coins_due=$((coins_due + $(grep '"event":"mission".*"what":"completed"' "$dir/run.events" |
      grep -o '"coins":[0-9]*' | cut -d: -f2 | awk '{s += $1} END {print s + 0}')))
    local check best stored_coins lead
    check=$(sqlite3 -readonly "$db" 'PRAGMA integrity_check' 2>&1 | tr '\n' ' ')
    [[ "$check" == "ok " ]] || say "integrity check: $check"
    best=$(sqlite3 -readonly "$db" "SELECT value FROM settings WHERE key = 'BestScore'" 2>&1 || true)
    stored_coins=$(sqlite3 -readonly "$db" "SELECT value FROM settings WHERE key = 'Coins'" 2>&1 || true)
    lead=$(sqlite3 -readonly "$db" "SELECT value FROM settings WHERE key = 'Table1_Lead'" 2>&1 || true)
    [[ "${best:-0}" -ge "$best_seen" ]] 2>/dev/null || say "best score $best, but a game over of $best_seen was printed"
    [[ "${stored_coins:-0}" -ge "$coins_due" ]] 2>/dev/null || say "coins $stored_coins, but at least $coins_due were stored"
    [[ "$lead" == "AAA 1000;BBB 900" ]] || say "leaderboard record '$lead'"
    [[ -f "$dir/settings.sqlite-wal" ]] && writes_at_kill=$((writes_at_kill + 1))
    compgen -G "$dir/settings.sqlite.corrupt-*" >/dev/null && say "a valid store was moved aside"
  done
  # A last start runs a whole short game to its end.
  "$bin" --headless --scene 1 --autoplay --seconds 120 --seed "$lane" --data-dir "$dir" >"$dir/last.out" 2>"$dir/last.err" ||
    say "the start after the last kill failed: $(tail -1 "$dir/last.err")"
  grep -q settings "$dir/last.err" && say "the store spoke at the last start"
  echo "lane $lane: $count kills, $games games over, best score $(sqlite3 -readonly "$db" \
    "SELECT value FROM settings WHERE key = 'BestScore'") (highest printed $best_seen), WAL present at $writes_at_kill kills, $fails failures"
  return $((fails > 0))
}
export -f lane

start=$(date +%s)
per=$(((kills + lanes - 1) / lanes))
status=0
seq 1 "$lanes" | xargs -P "$lanes" -I{} bash -c 'lane {} "$0"' "$per" || status=1
echo "kill_loop: $((per * lanes)) kills over $lanes lanes in $(($(date +%s) - start)) s: $([[ $status == 0 ]] && echo 'no store damaged, no returned write lost' || echo FAILED)"
exit "$status"

#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each from its seed corpus for SECONDS (default 5). A crash, a
# leak or an input that takes over 10 s fails the run; the input is kept in
# build-fuzz/findings/<target>/. Extra arguments go to every fuzzer (-jobs=4 -workers=4 ...).
# Usage: fuzz/run.sh [seconds] [libFuzzer options...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-5}"
shift || true
build="${PINBALL_FUZZ_BUILD:-$here/build-fuzz}"
targets=(scene template material animation font input_bindings script replay settings_store local_leaderboard web_list)

PINBALL_TARGET=fuzz_targets "$here/scripts/setup.sh" "$build" -DPINBALL_FUZZ=ON -DPINBALL_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
status=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$work" "$findings"
  # New inputs go to the build folder; the committed seeds are only read.
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$@" "$work" "$here/fuzz/corpus/$t" >"$build/fuzz-$t.log" 2>&1; then
    echo "fuzz $t: $(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$t.log" | awk '{s+=$2} END {print s+0}') runs, no finding"
  else
    echo "fuzz $t: FAILED (log: $build/fuzz-$t.log, input in $findings/)" >&2
    grep -E "ERROR|SUMMARY|#[0-9] " "$build/fuzz-$t.log" | head -20 >&2 || true
    status=1
  fi
done
exit "$status"

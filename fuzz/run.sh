#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one built fuzz target for SECONDS: new inputs gather in BUILD_DIR/fuzz-corpus/TARGET,
# crash inputs in BUILD_DIR/fuzz-crashes/TARGET. Exit 0 when nothing was found.
# Usage: fuzz/run.sh TARGET SECONDS BUILD_DIR [extra libFuzzer options]
set -euo pipefail
target=$1 seconds=$2
build=$(cd "$3" && pwd)  # absolute: the targets work in a scratch folder
shift 3
src=$(cd "$(dirname "$0")/.." && pwd)
bin=$build/fuzz_$target
[ -x "$bin" ] || { echo "no fuzz target $bin (build the fuzz preset first)" >&2; exit 2; }

work=$build/fuzz-corpus/$target
crashes=$build/fuzz-crashes/$target
mkdir -p "$work" "$crashes"
corpora=("$work")
for seeds in "$src/fuzz/corpus/$target" "$src/fuzz/regressions/$target" "$build/fuzz-seeds/$target"; do
  [ -d "$seeds" ] && corpora+=("$seeds")
done
# The built-in stages seed the stage parser; they are read, never written.
[ "$target" = stage_file ] && corpora+=("$src/data/stages")
options=(-max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 -print_final_stats=1
  -artifact_prefix="$crashes/")
[ -f "$src/fuzz/dict/$target.dict" ] && options+=(-dict="$src/fuzz/dict/$target.dict")
# Leak reports would come from the system's media libraries, not from the game; a
# picture header may ask those libraries for more memory than exists, which they survive
# when malloc says no, as it does outside the sanitizer.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}:allocator_may_return_null=1
exec "$bin" "${options[@]}" "$@" "${corpora[@]}"

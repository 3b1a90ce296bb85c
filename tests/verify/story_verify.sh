#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole story run recorded and verified: zelvane --verify on it plays to its end, clears the
# fifteen rounds without a miss, and prints the same total time as the all clear screen.
# Usage: story_verify.sh ZELVANE ZELVANE_REPLAY GAMEDIR SOLUTIONS
set -u
game=$(realpath "$1")
replay=$(realpath "$2")
gamedir=$(realpath "$3")
solutions=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
test_name=story_verify
source "$here/../support/script_start.sh"

game_folder "$scratch/work" "$gamedir"
python3 "$here/story_script.py" "$solutions" "$scratch/story.txt" || fail "cannot write the script"
"$replay" --workdir "$scratch/work" --script "$scratch/story.txt" --trace "$scratch/trace.jsonl" \
  --record "$scratch/story.rec" || fail "the story run did not play to its end"
shown=$(grep '"scene":4' "$scratch/trace.jsonl" | tail -n 1 | grep -o '合計タイム  [0-9:.]*' |
  sed 's/合計タイム  //')
[[ -n $shown ]] || fail "the all clear screen showed no total time"
report=$("$game" --data-dir "$gamedir" --verify "$scratch/story.rec") ||
  fail "--verify refused the run: $report"
grep -q "^rounds cleared: 15$" <<<"$report" || fail "not fifteen rounds: $report"
grep -q "^misses: 0$" <<<"$report" || fail "misses in the run: $report"
grep -q "^story run: finished in $shown " <<<"$report" ||
  fail "the all clear showed $shown, --verify printed: $(grep '^story run' <<<"$report")"
echo "story_verify: fifteen rounds, the all clear's $shown and --verify's agree"

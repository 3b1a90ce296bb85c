#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Editor sessions played by script, with the keyboard alone, a pad alone and the mouse: each makes
# a stage, clears it in a trial and saves it with its proof; the saved file holds what was
# painted; after a restart free mode marks the stage proven; `zelvane --check-stage` accepts the
# proof and refuses it once one tile changes or when it is cut short of the goal; the stage
# opened again from the editor's list and saved unchanged is the same bytes.
# Usage: editor_session.sh ZELVANE ZELVANE_REPLAY GAMEDIR
set -u
game=$(realpath "$1")
replay=$(realpath "$2")
gamedir=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
test_name=editor_session
source "$here/../support/script_start.sh"

row() {  # row LAYER ROW FILE: one row of a layer, 0-based
  awk -v heading="[$1]" -v want="$2" '
    $0 == heading { inside = 1; n = 0; next }
    inside && /^;/ { next }
    inside { if (n == want) { print; exit } n++ }' "$3"
}

for session in keyboard pad mouse; do
  work=$scratch/$session
  game_folder "$work" "$gamedir"
  "$replay" --workdir "$work" --script "$here/${session}_session.txt" ||
    fail "$session: the session script failed"
  stage=$work/packs/ab/01.stage
  [[ -f $stage && -f ${stage%.stage}.clear ]] || fail "$session: no stage or proof saved"
  grep -qx "title = AB" "$work/packs/ab/pack.ini" || fail "$session: the new pack's title is not AB"
  [[ $(row front 13 "$stage" | cut -c11) == "*" ]] || fail "$session: no coin at row 14, column 11"
  if [[ $session == mouse ]]; then
    [[ $(row front 10 "$stage" | cut -c11-13) == "# #" ]] || fail "mouse: not the wall painted"
  else
    grep -qx "warp_pairs 1" "$stage" || fail "$session: the setting was not saved"
    [[ $(row front 10 "$stage" | cut -c11) == "#" ]] || fail "$session: no wall on the front"
    [[ $(row back 10 "$stage" | cut -c11) == "#" ]] || fail "$session: the redone wall is missing"
  fi

  out=$("$game" --data-dir "$gamedir" --save-dir "$work" --check-stage "$stage")
  [[ $? -eq 0 && $out == *"good, cleared by its proof" ]] || fail "$session: proof refused: $out"
  # A new run of the game (a restart) shows the stage as proven in free mode.
  "$replay" --workdir "$work" --script "$here/proven_in_free_mode.txt" --trace "$work/free.jsonl" ||
    fail "$session: the free mode script failed"
  tail -n 1 "$work/free.jsonl" | grep -q '"texts":\[[^]]*"★"' ||
    fail "$session: free mode does not mark the saved stage as proven"

  cp "$stage" "$work/changed.stage"
  cp "${stage%.stage}.clear" "$work/changed.clear"
  # One tile: a wall at row 3, column 6 of the front layer.
  awk 'f && n == 2 { $0 = substr($0, 1, 5) "#" substr($0, 7) } f { n++ } /^\[front\]$/ { f = 1; n = 0 } 1' \
    "$stage" >"$work/changed.stage"
  [[ $(diff "$stage" "$work/changed.stage" | grep -c '^>') -eq 1 ]] || fail "the tile change went wrong"
  out=$("$game" --data-dir "$gamedir" --save-dir "$work" --check-stage "$work/changed.stage")
  [[ $? -eq 1 && $out == *"the stage has changed since its proof" ]] ||
    fail "$session: a changed stage kept its proof: $out"
  # A proof cut short of the goal proves nothing.
  cp "$stage" "$work/short.stage"
  head -n -1 "${stage%.stage}.clear" >"$work/short.clear"
  out=$("$game" --data-dir "$gamedir" --save-dir "$work" --check-stage "$work/short.stage")
  [[ $? -eq 1 && $out == *"its proof does not reach the goal" ]] ||
    fail "$session: a proof cut short was accepted: $out"
  echo "editor_session: $session: saved, proven, refused after one tile or cut short"
done

work=$scratch/keyboard
cp "$work/packs/ab/01.stage" "$scratch/before.stage"
"$replay" --workdir "$work" --script "$here/reopen_and_save.txt" || fail "the reopen script failed"
cmp "$scratch/before.stage" "$work/packs/ab/01.stage" ||
  fail "opened and saved again, the file changed"
[[ ! -e $work/packs/ab/02.stage ]] || fail "saving an opened stage made a new one"
echo "editor_session: reopened and saved: byte for byte the same"

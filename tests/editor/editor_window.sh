#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The stage editor in the window: the mouse session watched in a window under a virtual
# display makes a new stage, clears it in a trial and saves it with its proof into the save
# folder; a second start of the game (a restart) shows it proven in free mode.
# Usage: editor_window.sh ZELVANE GAMEDIR
set -u
if [[ -z "${ZELVANE_EDITOR_INNER:-}" ]]; then
  export ZELVANE_EDITOR_INNER=1
  exec "$(dirname "$0")/../smoke/with_display.sh" "$0" "$@"
fi
game=$(realpath "$1")
gamedir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
test_name=editor_window
source "$here/../support/script_start.sh"

saves=$scratch/saves
mkdir -p "$saves"
"$game" --data-dir "$gamedir" --save-dir "$saves" --windowed --watch "$here/mouse_session.txt" ||
  fail "the mouse session failed in the window"
stage=$saves/packs/ab/01.stage
[[ -f $stage && -f ${stage%.stage}.clear ]] || fail "no stage or proof saved"
"$game" --data-dir "$gamedir" --save-dir "$saves" --windowed \
  --watch "$here/proven_in_free_mode.txt" --trace "$scratch/free.jsonl" ||
  fail "the free mode script failed in the window"
tail -n 1 "$scratch/free.jsonl" | grep -q '"texts":\[[^]]*"★"' ||
  fail "free mode does not mark the stage made in the window as proven"
echo "editor_window: made with the mouse in the window, saved, proven in free mode after a restart"

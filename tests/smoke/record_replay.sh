#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A run recorded in the window replays headless exactly: under a virtual display, plays into
# round 1 with keys held through xdotool (title, new game, the intro, a map change onto the
# coin under the start, a walk), closes the window, replays the recording with
# zelvane-replay, and compares the window's own trace with the replay's, frame for frame.
# With SPEED (a game speed in percent) the window plays slower: the frames, and so the trace,
# must still be the ones the headless replay, which knows no speed, makes.
# Usage: record_replay.sh ZELVANE ZELVANE_REPLAY GAMEDIR [SPEED]
# Needs: Xvfb, xdotool, python3.
set -u
if [[ -z "${ZELVANE_RECORD_INNER:-}" ]]; then
  export ZELVANE_RECORD_INNER=1
  exec "$(dirname "$0")/with_display.sh" --size 1920x1080 "$0" "$@"
fi

game=$(realpath "$1")
replay=$(realpath "$2")
gamedir=$(realpath "$3")
speed=${4:-100}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$scratch"' EXIT
fail() { echo "record_replay: $*" >&2; [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null; exit 1; }

cd "$scratch" || fail "no scratch folder"
mkdir save
"$game" --windowed --data-dir "$gamedir" --save-dir "$scratch/save" \
  --record recording.txt --trace window.jsonl --speed "$speed" &
pid=$!

source "$here/window_lib.sh"
find_game_window "$pid"
xdotool windowfocus --sync "$window" 2>/dev/null || true

# Keys are held for several frames: the game samples them once a frame.
hold() { xdotool keydown --window "$window" "$1"; sleep "$2"; xdotool keyup --window "$window" "$1"; }
sleep 1
hold z 0.2       # the title
sleep 0.8
hold z 0.2       # the main list's first entry: a new game
# The round intro lasts as long as its jingle; the window's own trace (written in large
# blocks) tells when play began. The character stands at the start until keys move it.
for _ in $(seq 1 300); do
  grep -qE '"scene":2,"round":0,.*"round_timer":(3[0-5][0-9][0-9]|[0-2][0-9]{3}),' \
    window.jsonl 2>/dev/null && break
  sleep 0.1
done
hold a 0.2       # the back layer: the coin under the start
sleep 0.5
hold Right 1.0
sleep 0.5

python3 "$here/close_window.py" "$window" || fail "could not send the close request"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after the close request"
wait "$pid" || fail "the game's exit code was $?"
pid=""

"$replay" --workdir "$gamedir" --script recording.txt --trace replay.jsonl ||
  fail "the replay failed (exit code $?)"
python3 - window.jsonl replay.jsonl <<'PY' || fail "the window run and its replay do not agree"
import json, sys
window = [json.loads(line) for line in open(sys.argv[1])]
replay = [json.loads(line) for line in open(sys.argv[2])]
for i, (a, b) in enumerate(zip(window, replay)):
    if a != b:
        keys = [k for k in a if a.get(k) != b.get(k)]
        sys.exit(f"frame {i + 1} differs in {keys}")
if len(window) != len(replay):
    sys.exit(f"{len(window)} frames in the window, {len(replay)} replayed")
played = [f for f in window if f["scene"] == 2]
if not played:
    sys.exit("the run never reached the round")
if min(f["coins_left"] for f in played) >= max(f["coins_left"] for f in played):
    sys.exit("no coin was taken")
print(f"record_replay: {len(window)} frames, {len(played)} in round 1, identical")
PY

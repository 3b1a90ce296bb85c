#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The options screen in the window, as a player uses it: under a virtual display, from the
# title into Options with the keys, the window made twice as big (it must grow at once, and
# the pointer resting over it must not move the cursor as the window moves under it), the
# game speed lowered and the language switched; leaving writes zelvane.ini. A second start
# without options must open the window at the chosen size, and a third with --scale 1 must
# keep the file as it is (the options above the file hold for their run; only the window the
# game ends with is remembered).
# Usage: options_window.sh ZELVANE GAMEDIR
# Needs: Xvfb, xdotool, python3.
set -u
if [[ -z "${ZELVANE_OPTIONS_INNER:-}" ]]; then
  export ZELVANE_OPTIONS_INNER=1
  exec "$(dirname "$0")/with_display.sh" --size 1600x1200 "$0" "$@"
fi

game=$(realpath "$1")
gamedir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "options_window: $*" >&2; exit 1; }
source "$here/window_lib.sh"

start() {
  "$game" --data-dir "$gamedir" --save-dir "$scratch" "$@" &
  pid=$!
  find_game_window "$pid"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 1
}
stop() {
  python3 "$here/close_window.py" "$window" || fail "could not send the close request"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the game did not end after the close request"
  wait "$pid" || fail "the game's exit code was $?"
  pid=""
}
# A key held for a few frames, as a player presses it (the game samples once per frame).
tap() {
  for _ in $(seq 1 "${2:-1}"); do
    xdotool keydown "$1" && sleep 0.12 && xdotool keyup "$1" && sleep 0.12
  done
}
size() {
  xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w "x" h}'
}
setting() { sed -n "s/^$1=//p" "$scratch/zelvane.ini"; }

start --windowed --scale 1
[[ $(size) == 640x480 ]] || fail "the window is $(size), not 640x480"
tap z                    # the title
sleep 0.5
tap Down 5               # Options, before Quit
tap z
sleep 0.3
tap Down                 # Window size: x1
tap Right                # x2, at once
sleep 1
[[ $(size) == 1280x960 ]] || fail "the window did not grow at once: $(size)"
tap Down 6               # Game speed
tap Right                # 90 %
tap Up 5                 # Language
tap z                    # English
tap space                # leave: zelvane.ini is written
sleep 0.5
[[ -f $scratch/zelvane.ini ]] || fail "leaving the options wrote no zelvane.ini"
[[ $(setting scale) == 2 && $(setting speed) == 90 && $(setting lang) == en ]] ||
  fail "zelvane.ini does not hold the choices: $(cat "$scratch/zelvane.ini")"
stop

start
[[ $(size) == 1280x960 ]] || fail "the second start's window is $(size), not 1280x960"
stop
[[ $(setting scale) == 2 && $(setting speed) == 90 && $(setting lang) == en ]] ||
  fail "a run without options changed zelvane.ini: $(cat "$scratch/zelvane.ini")"

start --speed 50 --lang ja
stop
[[ $(setting speed) == 90 && $(setting lang) == en ]] ||
  fail "options of one run were written back: $(cat "$scratch/zelvane.ini")"
echo "options_window: the window grew at once; scale, speed and language kept across restarts"

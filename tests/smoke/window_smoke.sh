#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Window-mode smoke test: under a virtual X display, starts the real game in GAMEDIR, finds
# its window by the caption "Zelvane", checks the picture fills the window, presses a key,
# asks the window to close (the WM_DELETE_WINDOW request a window manager's close button
# sends) and expects exit code 0.
# Usage: window_smoke.sh BINARY GAMEDIR
# Needs: Xvfb (Debian xvfb), xdotool, python3 (its ctypes talks to libX11).
set -u
# Under a sanitizer build the display stack (Mesa, D-Bus) leaks at exit; leaks are for the
# unit tests, this test checks the window's behaviour.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if [[ -z "${ZELVANE_SMOKE_INNER:-}" ]]; then
  export ZELVANE_SMOKE_INNER=1
  exec "$(dirname "$0")/with_display.sh" --size 1920x1080 "$0" "$@"
fi

binary=$(realpath "$1")
gamedir=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "window_smoke: $*" >&2; [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null; exit 1; }

cd "$gamedir" || fail "no game dir $gamedir"
"$binary" &
pid=$!

source "$here/window_lib.sh"
find_game_window "$pid"
echo "window_smoke: window $window"

sleep 1
# The title picture fills the window: its far corner is drawn, not left black.
read -r width height < <(xdotool getwindowgeometry --shell "$window" |
  awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')
corner=$(python3 "$here/window_pixel.py" "$window" $((width - 3)) $((height - 3))) ||
  fail "could not read the window's pixels"
echo "window_smoke: ${width}x${height}, corner pixel $corner"
[[ "$corner" != "000000" ]] || fail "the picture does not reach the window's far corner"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --delay 100 z || fail "xdotool key failed"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game ended after a key press"

python3 "$here/close_window.py" "$window" || fail "could not send the close request"
for _ in $(seq 1 100); do  # up to 10 s to end
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    code=$?
    [[ $code -eq 0 ]] || fail "exit code $code"
    echo "window_smoke: closed, exit code 0"
    exit 0
  fi
  sleep 0.1
done
fail "the game did not end after the close request"

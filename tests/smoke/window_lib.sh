# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the window tests: finds the game's window on the virtual display.
# find_game_window PID: sets `window` to the window captioned "Zelvane", waiting up to 60 s (a
# loaded 2-core machine can take long to start a sanitizer build);
# fails (through the caller's `fail`) when the game ends first or shows no window.
find_game_window() {
  window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --name '^Zelvane$' 2>/dev/null | head -n 1)
    [[ -n "$window" ]] && return 0
    kill -0 "$1" 2>/dev/null || fail "the game ended before showing its window"
    sleep 0.1
  done
  fail "no window captioned Zelvane"
}

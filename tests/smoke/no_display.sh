#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no display can be found, the game says so in one line and exits 1 at once,
# instead of running with no window anywhere; ./play says the same before starting it.
# Usage: no_display.sh BINARY GAMEDIR
set -u
# Under a sanitizer build SDL's video start-up keeps memory of the system's libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
cd "$2" || { echo "no_display: no game dir $2" >&2; exit 1; }
fail() { echo "no_display: $*" >&2; exit 1; }

# The timeout only guards against the old behaviour (a game that never ends); it is no
# measure of speed.
check() {
  local what=$1 expected=$2
  shift 2
  local out code
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" timeout 20 "$binary" 2>&1)
  code=$?
  [[ $code -eq 1 ]] || fail "$what: exit code $code, wanted 1 (output: $out)"
  grep -q "^zelvane: no display found: $expected" <<<"$out" ||
    fail "$what: no clear message (output: $out)"
  echo "no_display: $what: exit 1, $(grep '^zelvane:' <<<"$out")"
}
check "no display variables" "DISPLAY and WAYLAND_DISPLAY are unset"
check "a display that is not there" "DISPLAY=:987 cannot be opened" DISPLAY=:987

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER bash -c \
  'source /dev/stdin' <<<"$(sed -n '/^if \[ -z "\${DISPLAY/,/^fi$/p' "$here/../../play")" 2>&1)
code=$?
[[ $code -eq 1 && $out == "play: no display found:"* ]] || fail "./play: exit $code, output: $out"
echo "no_display: ./play: exit 1, $out"

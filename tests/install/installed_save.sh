#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a player runs the installed game: installs the build into a scratch prefix,
# starts the installed binary under a virtual X display from an unrelated folder with HOME
# and XDG_DATA_HOME in a scratch folder, starts a new game, picks "セーブ" in the pause menu
# and finds the save under $XDG_DATA_HOME/zelvane/セーブデータ/. Then Alt+Enter must switch to
# full screen without reaching the game (Enter would give the round up), and the choice must
# be remembered in zelvane.ini when the window is closed. (The window's size is not checked:
# without a window manager, X leaves a full-screen window at its size.)
# The game is started by the command of the installed menu entry (its Exec line).
# Usage: installed_save.sh BUILD_DIR      (installs the build first)
#        installed_save.sh --prefix DIR   (an installed tree, e.g. an unpacked .deb's usr/,
#                                          with the program in bin/ or games/)
# Needs: Xvfb (Debian xvfb), xdotool, python3.
set -u
if [[ -z "${ZELVANE_E2E_INNER:-}" ]]; then
  export ZELVANE_E2E_INNER=1
  exec "$(dirname "$0")/../smoke/with_display.sh" --size 1600x1200 "$0" "$@"
fi

smoke=$(cd "$(dirname "$0")/../smoke" && pwd)
scratch=$(mktemp -d)
pid=""
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "installed_save: $*" >&2; exit 1; }

if [[ $1 == --prefix ]]; then
  prefix=$(realpath "$2")
else
  prefix=$scratch/prefix
  cmake --install "$1" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
fi
command=$(sed -n 's/^Exec=//p' "$prefix"/share/applications/*.desktop)
[[ -n $command ]] || fail "no Exec line in the menu entry"
mkdir -p "$scratch/cwd" "$scratch/home"
export HOME=$scratch/home XDG_DATA_HOME=$scratch/xdg
saves=$XDG_DATA_HOME/zelvane

cd "$scratch/cwd" || fail "no scratch folder"
PATH=$prefix/bin:$prefix/games:$PATH $command &
pid=$!

source "$smoke/window_lib.sh"
find_game_window "$pid"
xdotool windowfocus --sync "$window" 2>/dev/null || true

# A key held for a few frames, as a player presses it (the game samples once per frame).
tap() {
  xdotool keydown "$@" && sleep 0.15 && xdotool keyup "$@" && sleep 0.35
}
geometry() {
  xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w "x" h}'
}

sleep 1
tap z         # title: any key
sleep 0.5
tap z         # the main list's first entry: Game Start
sleep 0.5
tap z         # the installed sample pack makes it ask which stages: the built-in rounds
sleep 6       # the round intro lasts as long as the start jingle
# On a busy machine the intro may still run: it ignores these keys, so try again.
for _ in $(seq 1 6); do
  tap space   # pause menu
  tap Down    # "セーブ"
  tap z
  for _ in $(seq 1 20); do
    [[ -s $saves/セーブデータ/GameData.dat ]] && break 2
    sleep 0.1
  done
done
[[ -s $saves/セーブデータ/GameData.dat ]] || fail "no save under \$XDG_DATA_HOME/zelvane/セーブデータ"
[[ $(stat -c %s "$saves/セーブデータ/GameData.dat") -eq 16 ]] || fail "the save is not 16 bytes"
[[ ! -e $scratch/cwd/セーブデータ && ! -e $prefix/share/zelvane/セーブデータ &&
  ! -e $prefix/share/games/zelvane/セーブデータ ]] ||
  fail "a save folder appeared beside the working folder or the data"
echo "installed_save: saved to \$XDG_DATA_HOME/zelvane/セーブデータ/GameData.dat"

tap space     # "続ける" is not needed: Cancel closes the pause menu
windowed=$(geometry)
tap alt+Return
sleep 1
echo "installed_save: window $windowed, after Alt+Enter $(geometry)"
kill -0 "$pid" 2>/dev/null || fail "the game ended after Alt+Enter"

# Had the Enter of Alt+Enter reached the game, the round would have been given up and the
# pause menu would not open: saving again must work, with the lives untouched.
first=$(od -An -tx1 "$saves/セーブデータ/GameData.dat")
rm "$saves/セーブデータ/GameData.dat"
tap space
tap Down
tap z
for _ in $(seq 1 50); do
  [[ -s $saves/セーブデータ/GameData.dat ]] && break
  sleep 0.1
done
[[ -s $saves/セーブデータ/GameData.dat ]] || fail "no pause menu after Alt+Enter: the round was left"
[[ $(od -An -tx1 "$saves/セーブデータ/GameData.dat") == "$first" ]] ||
  fail "the progress changed across Alt+Enter"
tap space

python3 "$smoke/close_window.py" "$window" || fail "could not send the close request"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after the close request"
wait "$pid"
code=$?
pid=""
[[ $code -eq 0 ]] || fail "exit code $code"
grep -q '^fullscreen=1$' "$saves/zelvane.ini" || fail "full screen was not remembered"
echo "installed_save: zelvane.ini remembers full screen; exit code 0"

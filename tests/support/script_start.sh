# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test scripts once they have set `test_name`: a scratch folder removed on any
# exit, `fail MESSAGE`, and `game_folder DIR GAMEDIR`, a game folder of the build's pictures and
# sounds with a save folder of its own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$test_name: $*" >&2; exit 1; }
game_folder() {
  mkdir -p "$1/セーブデータ"
  ln -s "$2/画像" "$1/画像"
  ln -s "$2/音楽" "$1/音楽"
}

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks what a player gets: the binary, the
# data without save folder, the icons at their sizes, a menu entry and AppStream data that
# their validators accept, the manual page; then runs the installed binary from an unrelated
# folder: --version, --help, a bad option (exit 2), missing data (exit 1).
# Usage: installed_files.sh BUILD_DIR
set -u
build=$(realpath "$1")
test_name=installed_files
source "$(dirname "$0")/../support/script_start.sh"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

for f in bin/zelvane share/zelvane/画像/Title.ghp share/zelvane/画像/Icon102.ghp \
  share/zelvane/音楽/bgm.snd share/man/man6/zelvane.6.gz; do
  [[ -s $prefix/$f ]] || fail "missing $f"
done
[[ -x $prefix/bin/zelvane ]] || fail "bin/zelvane is not executable"
[[ ! -e $prefix/share/zelvane/セーブデータ ]] || fail "a save folder was installed"
for size in 32 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/zelvane.png
  [[ -s $icon ]] || fail "missing icon $icon"
  read -r w h < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$icon")
  [[ "$w $h" == "$size $size" ]] || fail "icon ${size}x${size} is ${w}x${h}"
done

desktop=$(ls "$prefix"/share/applications/*.desktop) || fail "no .desktop file"
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
grep -q '^Exec=zelvane$' "$desktop" || fail "the menu entry does not run zelvane"
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml) || fail "no metainfo file"
# Pedantic, and nothing said but what is known: Debian 12's validator predates the
# <developer> element and names it as unknown.
report=$(appstreamcli validate --pedantic --no-net "$metainfo") ||
  fail "appstreamcli validate: $metainfo: $report"
remarks=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v ': unknown-tag developer$')
[[ -z $remarks ]] || fail "appstreamcli validate --pedantic: $remarks"
[[ $(basename "$metainfo" .metainfo.xml) == $(basename "$desktop" .desktop) ]] ||
  fail "the metainfo and the menu entry have different ids"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "the metainfo lacks a release of the project's version $version"
for f in copyright changelog.gz; do
  [[ -s $prefix/share/doc/zelvane/$f ]] || fail "missing share/doc/zelvane/$f"
done
zcat "$prefix/share/man/man6/zelvane.6.gz" | grep -q '^\.TH ZELVANE 6 .*Zelvane [0-9]' ||
  fail "the manual page has no title line with the version"

mkdir -p "$scratch/cwd" "$scratch/home"
cd "$scratch/cwd" || fail "no scratch folder"
export HOME=$scratch/home XDG_DATA_HOME=$scratch/xdg
[[ $("$prefix/bin/zelvane" --version) == "zelvane $version" ]] || fail "--version is not $version"
"$prefix/bin/zelvane" --help | grep -q 'Alt+Enter' || fail "--help does not list the keys"

"$prefix/bin/zelvane" --bogus >/dev/null 2>"$scratch/err"
[[ $? -eq 2 ]] || fail "a bad option does not exit 2"
grep -q "unknown option '--bogus'" "$scratch/err" || fail "a bad option gives no clear message"

"$prefix/bin/zelvane" --data-dir "$scratch/nowhere" 2>"$scratch/err"
[[ $? -eq 1 ]] || fail "a missing --data-dir does not exit 1"
grep -q "nowhere does not exist" "$scratch/err" || fail "no message for a missing --data-dir"

# The binary away from its share/zelvane: told, not a black window.
mkdir -p "$scratch/loose" && cp "$prefix/bin/zelvane" "$scratch/loose/"
"$scratch/loose/zelvane" 2>"$scratch/err"
[[ $? -eq 1 ]] || fail "a binary without data does not exit 1"
grep -q "cannot find the game's data" "$scratch/err" || fail "no message for missing data"
[[ ! -e $XDG_DATA_HOME ]] || fail "the checks made a save folder"

echo "installed_files: $(cd "$prefix" && find . -type f | wc -l) files installed and valid"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a release build, checks its name, version and dependencies,
# has lintian check it (no error and no warning; what is overridden says why in
# dist/lintian-overrides) and hardening-check its program, unpacks it with dpkg -x into a
# scratch root and runs the game from there: the installed files check's binary runs, and a
# save made through the menu entry's command under Xvfb.
# Usage: deb_check.sh BUILD_DIR
set -u
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
test_name=deb_check
source "$here/../support/script_start.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/zelvane_${version}_${arch}.deb
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack -G DEB failed"
[[ -s $deb ]] || fail "no $(basename "$deb")"
echo "deb_check: $(basename "$deb"), $(stat -c %s "$deb") bytes"

[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "deb_check: Depends: $depends"
for needed in libsdl2-2.0-0 libpng16-16 libvorbisfile3 libsdl2-ttf-2.0-0 \
  libfontconfig1 libc6 libstdc++6 fonts-ipafont-gothic; do
  grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed"
done

# Everything lintian says, the informational tags and the overridden ones included.
report=$(lintian --display-info --show-overrides --fail-on error,warning "$deb" 2>&1)
status=$?
grep -v '^running with root privileges' <<<"$report"
[[ $status -eq 0 ]] || fail "lintian found an error or a warning (exit $status)"

root=$scratch/root
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
[[ -x $root/usr/games/zelvane && -d $root/usr/share/games/zelvane/画像 ]] ||
  fail "the package lacks the game in usr/games and usr/share/games/zelvane"
[[ ! -e $root/usr/bin && ! -e $root/usr/share/zelvane ]] || fail "the package keeps usr/bin or usr/share/zelvane"
# Control-flow protection is asked of the compiler too, but the program cannot be marked
# with it while the C library's start files (Debian 12's crt1.o) are not.
hardening-check --nocfprotection "$root/usr/games/zelvane" || fail "hardening-check usr/games/zelvane"
[[ $(cd "$scratch" && HOME=$scratch/home "$root/usr/games/zelvane" --version) == "zelvane $version" ]] ||
  fail "--version is not $version"
if command -v Xvfb >/dev/null; then
  "$here/installed_save.sh" --prefix "$root/usr" || fail "the unpacked game does not save"
fi
echo "deb_check: the unpacked package runs"

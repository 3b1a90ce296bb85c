#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of the same sources in two different folders must give the same Debian package,
# byte for byte: the package of BUILD_DIR (made by deb_check.sh) against one from a copy of
# the sources elsewhere, configured as the release preset is but without the tests and built
# only as far as the package needs. Then SOURCE_DATE_EPOCH, when set, must be the time of
# every packed file.
# Usage: reproducible.sh BUILD_DIR [JOBS]
set -u
build=$(realpath "$1")
jobs=${2:-2}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
test_name=reproducible
source "$source_dir/tests/support/script_start.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb_name=zelvane_${version}_$(dpkg --print-architecture).deb
first=$build/$deb_name
if [[ ! -s $first ]]; then
  (cd "$build" && cpack -G DEB >/dev/null) || fail "cpack -G DEB failed in $build"
fi

# The working tree's files as they stand (committed or not), in a folder of another name,
# with the build folder at the same place inside it as the first build's.
copy=$scratch/elsewhere/zelvane-copy
mkdir -p "$copy"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents -P -t "$copy" 2>/dev/null)
else
  (cd "$source_dir" && tar -c --exclude=./build --exclude=./.git . | tar -x -C "$copy")
fi
[[ -f $copy/CMakeLists.txt ]] || fail "could not copy the sources"
relative=${build#"$source_dir"/}
[[ $relative != "$build" ]] || relative=build/release
second_build=$copy/$relative

echo "reproducible: building the package's files again in another folder"
cmake -S "$copy" -B "$second_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVANE_TESTS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; fail "configure failed"; }
cmake --build "$second_build" -j "$jobs" --target package_files >"$scratch/build.log" 2>&1 ||
  { tail -30 "$scratch/build.log"; fail "build failed"; }
(cd "$second_build" && cpack -G DEB >/dev/null) || fail "cpack -G DEB failed in the copy"
second=$second_build/$deb_name

if ! cmp -s "$first" "$second"; then
  echo "reproducible: $deb_name differs between the two builds:" >&2
  n=0
  for deb in "$first" "$second"; do
    mkdir -p "$scratch/x$((++n))" && dpkg-deb -R "$deb" "$scratch/x$n"
  done
  diff -r "$scratch/x1" "$scratch/x2" >&2
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2
  fail "the packages are not byte-identical"
fi
echo "reproducible: $deb_name is byte-identical ($(sha256sum <"$first" | cut -c1-16)…) from two folders"

# A given SOURCE_DATE_EPOCH is the time of every file in the package.
epoch=1700000000
rm -f "$second"
(cd "$second_build" && SOURCE_DATE_EPOCH=$epoch cpack -G DEB >/dev/null) ||
  fail "cpack with SOURCE_DATE_EPOCH failed"
times=$(dpkg-deb --fsys-tarfile "$second" | TZ=UTC tar -t -v --full-time | awk '{print $4 " " $5}' | sort -u)
[[ $times == "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" ]] ||
  fail "SOURCE_DATE_EPOCH=$epoch is not the time of every packed file: $times"
echo "reproducible: SOURCE_DATE_EPOCH is the time of every packed file"

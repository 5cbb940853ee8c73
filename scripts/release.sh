#!/usr/bin/env bash
# Makes the release tarball of the checked-in files at HEAD, and its checksum:
#   bash scripts/release.sh [OUT_DIR]   ->   OUT_DIR/kasettihuma-VERSION.tar.xz(.sha256)
# It builds offline with cmake -B build && cmake --build build && ctest --test-dir build &&
# cmake --install build. Its files carry the commit's time, so one commit gives one tarball.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-release}")
version=$(dpkg-parsechangelog -l packaging/changelog -SVersion 2>/dev/null ||
    sed -n '1s/^kasettihuma (\([^)]*\)).*/\1/p' packaging/changelog)
name=kasettihuma-$version
mkdir -p "$out"
git archive --format=tar --prefix="$name/" HEAD | xz -9 -T1 >"$out/$name.tar.xz"
(cd "$out" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
echo "$out/$name.tar.xz"

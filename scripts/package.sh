#!/usr/bin/env bash
# Builds the Debian package into build-package/: a release build with Debian's own compiler
# flags, laid out under /usr by CPack, then held against the file list it must have and
# checked with lintian, desktop-file-validate and appstreamcli. The unpacked tree must play
# a short headless game from an empty folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build-package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
if ! log=$(cmake --build "$build" -j "$(nproc)" 2>&1); then
    printf '%s\n' "$log" | tail -n 40 >&2
    exit 1
fi
rm -f "$build"/kasettihuma_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/kasettihuma_*.deb)
echo "package: $deb ($(stat -c %s "$deb") bytes)"
dpkg-deb --field "$deb" Version Installed-Size Depends

# The game opens libpng for --png rather than linking it: the list computed from the links
# must still name it (the picture tool links it).
dpkg-deb --field "$deb" Depends | grep -q 'libpng16-16' || {
    echo "package.sh: the package does not depend on libpng16-16, which --png opens" >&2
    exit 1
}

# The file list, against the one committed beside the packaging.
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' |
    sort >"$build/files.txt"
if ! diff -u packaging/package-files.txt "$build/files.txt"; then
    echo "package.sh: the package's files differ from packaging/package-files.txt" >&2
    exit 1
fi

# Errors fail the build; what else lintian says is shown.
lintian --fail-on error --info "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root/tree"
desktop-file-validate "$root"/tree/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/tree/usr/share/metainfo/*.metainfo.xml

# One version everywhere: the program's own and the package's.
version=$(dpkg-deb --field "$deb" Version)
[ "$("$root/tree/usr/games/kasettihuma" --version)" = "kasettihuma $version" ] || {
    echo "package.sh: --version does not say $version" >&2
    exit 1
}
# The unpacked tree plays from an empty folder and writes only the player's score list.
mkdir "$root/empty" "$root/home"
{
    printf 'seed 42\nkey n\nkey n\nkey x\nwait 300\nkey x\n'
    for _ in $(seq 12); do printf 'wait 2000\nkey enter\n'; done
    printf 'wait 2000\nkey n\n'
} >"$root/short.keys"
(cd "$root/empty" && HOME="$root/home" XDG_DATA_HOME= \
    "$root/tree/usr/games/kasettihuma" --headless --keys "$root/short.keys")
[ "$(stat -c %s "$root/home/.local/share/kasettihuma/SCORES.DAT")" = 240 ] || {
    echo "package.sh: the unpacked game kept no score list" >&2
    exit 1
}
[ -z "$(ls -A "$root/empty")" ] || {
    echo "package.sh: the unpacked game wrote into the folder it started in" >&2
    exit 1
}
echo "package.sh: $deb is well formed and plays"

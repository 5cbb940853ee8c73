#!/usr/bin/env bash
# Builds the two Debian packages from the source tree it lies in, as a distribution's build
# would: Debian's compiler flags, installed under /usr one part at a time, the dependencies
# worked out from the programs' libraries, every date the changelog's.
#   bash packaging/make-debs.sh BUILD_DIR OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "$1")
out=$(realpath -m "$2")
parts=(kasettihuma kasettihuma-window)

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -STimestamp)
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Debian's flags map this folder away, and the build folder too wherever it is, so that the
# programs are the same from any folder.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cxxflags+=" -ffile-prefix-map=$build=build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    >/dev/null
if ! log=$(cmake --build "$build" -j "${KH_JOBS:-$(nproc)}" 2>&1); then
    printf '%s\n' "$log" | tail -n 40 >&2
    exit 1
fi

# dpkg's tools read the package descriptions and the changelog from debian/.
mkdir -p "$build/debian" "$out"
cp packaging/control "$build/debian/control"
cp packaging/changelog "$build/debian/changelog"
fonts="vgabios (= $(dpkg-query -W -f='${Version}' vgabios))"
# The languages of the build's po/LINGUAS, in words for the description and as codes.
cached() { sed -n "s/^$1:INTERNAL=//p" "$build/CMakeCache.txt"; }
languages=$(cached KH_LANGUAGE_NAMES)
codes=$(printf 'fi;%s' "$(cached KH_LANGUAGES)" | sed 's/;$//; s/;/, /g')
# Each package's tree in debian/PACKAGE, where dpkg-shlibdeps looks for it.
stage=$build/debian
for part in "${parts[@]}"; do
    root=$stage/$part
    rm -rf "$root"
    DESTDIR=$root cmake --install "$build" --component "$part" --strip >/dev/null
done
install -m 644 packaging/README.Debian "$stage/kasettihuma/usr/share/doc/kasettihuma/"
for part in "${parts[@]}"; do
    install -D -m 644 "packaging/lintian/$part" "$stage/$part/usr/share/lintian/overrides/$part"
done

for part in "${parts[@]}"; do
    root=$stage/$part
    mapfile -t programs < <(find "$root" -type f -perm -u+x | LC_ALL=C sort)
    # What a Debian build strips besides the symbols: the compiler's name and version.
    strip --remove-section=.comment --remove-section=.note "${programs[@]}"
    (
        cd "$build"
        dpkg-shlibdeps -T"debian/$part.substvars" "${programs[@]}"
        mkdir -p "$root/DEBIAN"
        dpkg-gencontrol -p"$part" -P"$root" -T"debian/$part.substvars" \
            -V"kh:Built-Using=$fonts" -V"kh:Languages=$languages" -V"kh:Codes=$codes"
    )
    (cd "$root" && find usr -type f | LC_ALL=C sort | xargs -d '\n' md5sum) >"$root/DEBIAN/md5sums"
    # What the tree says beyond its contents: owners, modes and dates, made the same always.
    find "$root" -type d -exec chmod 0755 {} +
    find "$root" -type f ! -perm -u+x -exec chmod 0644 {} +
    find "$root" -type f -perm -u+x -exec chmod 0755 {} +
    find "$root" -exec touch --no-dereference -d "@$SOURCE_DATE_EPOCH" {} +
    dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
done
ls "$out"/*.deb

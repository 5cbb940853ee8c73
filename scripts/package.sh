#!/usr/bin/env bash
# Makes the release tarball and the two Debian packages into build-package/, and checks
# them as a distribution would:
#   - the tarball builds offline with the plain commands, and its tests pass (a test whose
#     optional tool is missing is reported skipped, with the reason; as a job of test.sh,
#     its fast ones);
#   - two package builds from it, in two folders at different times, are byte-identical;
#   - lintian --pedantic has nothing to say, the terminal package needs no window library,
#     each package holds the files of its list, and the unpacked game plays.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
out=$PWD/build-package
# As a job of scripts/test.sh, beside the others, it takes the share of the cores it is given.
jobs=${KH_JOBS:-$(nproc)}
# As a job of test.sh, which runs every test of these same sources in its own builds, the
# tarball's build runs the fast ones: the rest would be that whole suite again, a third of
# the run on a two-core machine.
subset=()
[ -z "${KH_JOBS:-}" ] || subset=(-L fast)
fail() {
    echo "package.sh: $*" >&2
    exit 1
}
rm -rf "$out"
mkdir -p "$out"
version=$(dpkg-parsechangelog -l packaging/changelog -SVersion)
name=kasettihuma-$version
tarball=$(bash scripts/release.sh "$out")
(cd "$out" && sha256sum --quiet -c "$name.tar.xz.sha256")
echo "release: $tarball ($(stat -c %s "$tarball") bytes)"

# The tarball as anyone builds it, without a network where this user may take it away.
mkdir "$out/plain"
tar -xf "$tarball" -C "$out/plain"
offline=()
[ "$(id -u)" -ne 0 ] || offline=(unshare --net)
(
    cd "$out/plain/$name"
    "${offline[@]}" sh -c "cmake -B build >/dev/null && cmake --build build -j $jobs >build.log 2>&1 &&
        ctest --test-dir build -j $jobs ${subset[*]} >ctest.log 2>&1 &&
        DESTDIR=$out/plain/root cmake --install build >/dev/null"
) || {
    tail -n 40 "$out/plain/$name/build.log" "$out/plain/$name/ctest.log" 2>/dev/null >&2
    fail "the release tarball does not build and pass its tests"
}
grep -E "tests passed|did not run|Skipped" "$out/plain/$name/ctest.log" || true

# Without the optional tools the tests that need them are skipped and say why: PATH holds
# every program but those.
tools=$out/plain/tools
mkdir "$tools"
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
    for program in "$folder"/*; do
        case ${program##*/} in clang-format | desktop-file-validate | appstreamcli) continue ;; esac
        [ -x "$program" ] && [ ! -e "$tools/${program##*/}" ] && ln -s "$program" "$tools/"
    done
done
skipped=$(cd "$out/plain/$name" && PATH=$tools ctest --test-dir build -V \
    -R '^(Format.ClangFormat|installed.menu_entry_and_metainfo_validate)$' 2>&1) || true
for test in Format.ClangFormat installed.menu_entry_and_metainfo_validate; do
    grep -Eq "[0-9]+ - $test \(Skipped\)" <<<"$skipped" || fail "$test was not skipped without its tool"
done
for tool in clang-format desktop-file-validate; do
    grep -Eq "$tool.* missing .*: skipped" <<<"$skipped" || fail "no test said it lacked $tool"
done
echo "without their tools: Format.ClangFormat and installed.menu_entry_and_metainfo_validate skipped"

# Two package builds of the same source, in two folders, the second unpacked with new file
# dates, a while later.
for build in a b; do
    mkdir "$out/$build"
    [ "$build" = a ] && dates=() || dates=(--touch)
    tar -xf "$tarball" -C "$out/$build" "${dates[@]}"
    (cd "$out/$build/$name" && bash packaging/make-debs.sh build "$out/$build/debs" >/dev/null 2>&1) ||
        fail "the packages do not build in $out/$build"
done
for deb in "$out"/a/debs/*.deb; do
    cmp "$deb" "$out/b/debs/${deb##*/}" || fail "${deb##*/} differs between two builds"
    cp "$deb" "$out/"
    echo "package: $out/${deb##*/} ($(stat -c %s "$deb") bytes, the same from both builds)"
done
terminal=$out/kasettihuma_${version}_$(dpkg --print-architecture).deb
window=$out/kasettihuma-window_${version}_$(dpkg --print-architecture).deb

for deb in "$terminal" "$window"; do
    dpkg-deb --field "$deb" Package Installed-Size Depends Suggests Built-Using
done
# The terminal game needs the C library and ncurses; libpng is opened only when asked for.
depends=$(dpkg-deb --field "$terminal" Depends)
! grep -Eiq 'sdl|libx|xcb|wayland|libgl|libegl|libdrm' <<<"$depends" ||
    fail "kasettihuma depends on a window library: $depends"
grep -q "kasettihuma (= $version)" <<<"$(dpkg-deb --field "$window" Depends)" ||
    fail "kasettihuma-window does not depend on this very kasettihuma"
for deb in "$terminal" "$window"; do
    dpkg-deb --field "$deb" Built-Using | grep -q '^vgabios (= ' ||
        fail "${deb##*/} does not name the fonts' package in Built-Using"
done

# Each package's files, against the lists committed beside the packaging.
for deb in "$terminal" "$window"; do
    package=$(dpkg-deb --field "$deb" Package)
    dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' |
        sort >"$out/$package.files"
    # The game's package also holds the text files of every translation in po/LINGUAS that
    # has its own.
    {
        cat "packaging/files-$package.txt"
        if [ "$package" = kasettihuma ]; then
            for lang in $(sed 's/#.*//' po/LINGUAS); do
                for text in "KHUMA.${lang^^}.DOC" "TARINA.${lang^^}.TXT"; do
                    if [ -f "texts/$text.utf8" ]; then echo "/usr/share/games/kasettihuma/$text"; fi
                done
            done
        fi
    } | sort >"$out/$package.expected"
    diff -u "$out/$package.expected" "$out/$package.files" ||
        fail "the files of $package differ from packaging/files-$package.txt"
done

# Nothing at all, with the reasons for the overrides in the packages' own files.
lintian --pedantic --info --fail-on error,warning,info,pedantic "$terminal" "$window" 2>&1 |
    grep -v '^running with root privileges' || true
lintian --pedantic --fail-on error,warning,info,pedantic "$terminal" "$window" >/dev/null 2>&1 ||
    fail "lintian has something to say"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$terminal" "$root/tree"
# One version everywhere: the program's own and the package's.
[ "$("$root/tree/usr/games/kasettihuma" --version)" = "kasettihuma $version" ] ||
    fail "--version does not say $version"
# Without the window package, a window run says in one line which package it needs.
set +e
said=$("$root/tree/usr/games/kasettihuma" --window 2>&1 </dev/null)
status=$?
set -e
[ "$status" = 2 ] && [ "$(wc -l <<<"$said")" = 1 ] && grep -q "package kasettihuma-window" <<<"$said" ||
    fail "--window without kasettihuma-window said: $said (status $status)"
# The unpacked tree plays from an empty folder and writes only the player's score list.
mkdir "$root/empty" "$root/home"
{
    printf 'seed 42\nkey n\nkey n\nkey x\nwait 300\nkey x\n'
    for _ in $(seq 12); do printf 'wait 2000\nkey enter\n'; done
    printf 'wait 2000\nkey n\n'
} >"$root/short.keys"
(cd "$root/empty" && HOME="$root/home" XDG_DATA_HOME='' \
    "$root/tree/usr/games/kasettihuma" --headless --keys "$root/short.keys")
[ "$(stat -c %s "$root/home/.local/share/kasettihuma/SCORES.DAT")" = 240 ] ||
    fail "the unpacked game kept no score list"
[ -z "$(ls -A "$root/empty")" ] || fail "the unpacked game wrote into the folder it started in"
echo "package.sh: the release tarball and both packages are well formed, and the game plays"

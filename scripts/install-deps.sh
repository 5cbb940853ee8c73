#!/usr/bin/env bash
# Installs the Debian packages one kind of work needs (root, or sudo):
#   install-deps.sh play      building the game and playing it in a terminal (scripts/play.sh)
#   install-deps.sh window    that, and the window (scripts/play.sh --window)
#   install-deps.sh package   both, the tests a package build runs, and the packages' checks
#   install-deps.sh [all]     everything: clang tools, the sanitizers, the web build and its
#                             browser, benchmarks (scripts/test.sh)
set -euo pipefail
level=${1:-all}
play=(g++ cmake make pkg-config libncurses-dev libpng-dev vgabios python3 gettext iso-codes)
window=(libsdl2-dev)
# What a standard build's tests run, and what makes and checks the packages.
package=(libgtest-dev tmux xvfb xauth xdotool procps python3-pyte ncurses-term dpkg-dev file git
         lintian desktop-file-utils appstream)
all=(clang-format clang-tidy clang-14 libclang-rt-14-dev libbenchmark-dev libxtst6
     emscripten node-terser chromium-headless-shell)
case $level in
    play) packages=("${play[@]}") ;;
    window) packages=("${play[@]}" "${window[@]}") ;;
    package) packages=("${play[@]}" "${window[@]}" "${package[@]}") ;;
    all) packages=("${play[@]}" "${window[@]}" "${package[@]}" "${all[@]}") ;;
    *)
        echo "usage: install-deps.sh [play|window|package|all]" >&2
        exit 2
        ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm for the browser tests' driver; a Node.js that brings its own counts.
[ "$level" != all ] || command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# Building and packaging want none of the Recommends, which would bring a desktop's worth.
recommends=()
[ "$level" = all ] || recommends=(--no-install-recommends)
$sudo apt-get install -y -qq "${recommends[@]}" "${missing[@]}"

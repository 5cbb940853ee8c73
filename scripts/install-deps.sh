#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (root, or sudo).
set -euo pipefail
packages=(g++ cmake make pkg-config libgtest-dev libpng-dev libncurses-dev libsdl2-dev
          vgabios tmux xvfb xauth python3 python3-pyte ncurses-term xdotool gettext clang-format clang-tidy
          clang-14 libclang-rt-14-dev libbenchmark-dev libxtst6
          dpkg-dev file lintian desktop-file-utils appstream
          emscripten node-terser chromium-headless-shell)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm for the browser tests' driver; a Node.js that brings its own counts.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"

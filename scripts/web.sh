#!/usr/bin/env bash
# Builds the game as a static web site into build-web/site (the page, the program, its .wasm
# and the four data files) and serves that folder on http://127.0.0.1:8000/.
#   bash scripts/web.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."
serve=true
case "${1:-}" in
    "") ;;
    --build-only) serve=false ;;
    *) echo "usage: bash scripts/web.sh [--build-only]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh
jobs=$(nproc)

# The data files and the font extractor are made by the native build.
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target game_data kh_extract_font

# Debian's emscripten comes with a prebuilt, frozen library cache: a cache of one's own
# would have to be built from sources the package does not ship.
unset EM_CACHE
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKH_HOST_BUILD="$PWD/build" >/dev/null
cmake --build build-web -j "$jobs"
site="$PWD/build-web/site"
echo "The site is in $site"
$serve || exit 0
echo "Serving the game on http://127.0.0.1:8000/ (Ctrl-C stops)"
cd "$site"
exec python3 -m http.server 8000 --bind 127.0.0.1

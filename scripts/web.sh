#!/usr/bin/env bash
# Builds the game as a static web site into build-web/site (the page, the program, its .wasm,
# the data files, the app's icons and its service worker) and serves that folder on
# http://127.0.0.1:PORT/.
#   bash scripts/web.sh [--build-only] [--port N] [--jobs N]
# The data files, the icons and the font extractor come from the native build in build/, or
# in the folder KH_HOST_BUILD names (configured already, as scripts/test.sh leaves build-ci/).
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
    echo "usage: bash scripts/web.sh [--build-only] [--port N] [--jobs N]" >&2
    exit 2
}
serve=true
port=8000
jobs=${KH_JOBS:-$(nproc)}
while [ $# -gt 0 ]; do
    case "$1" in
        --build-only) serve=false ;;
        --port | --jobs)
            [ $# -ge 2 ] && [[ "$2" =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] || usage
            if [ "$1" = --port ]; then
                [ "$2" -le 65535 ] || usage
                port=$2
            else
                jobs=$2
            fi
            shift
            ;;
        *) usage ;;
    esac
    shift
done
bash scripts/install-deps.sh

host=${KH_HOST_BUILD:-build}
[ -n "${KH_HOST_BUILD:-}" ] || cmake --preset default >/dev/null
cmake --build "$host" -j "$jobs" --target game_data icons kh_extract_font

# Debian's emscripten comes with a prebuilt, frozen library cache: a cache of one's own
# would have to be built from sources the package does not ship.
unset EM_CACHE
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKH_HOST_BUILD="$PWD/$host" >/dev/null
cmake --build build-web -j "$jobs"
site="$PWD/build-web/site"
echo "The site is in $site"
$serve || exit 0
echo "Serving the game on http://127.0.0.1:$port/ (Ctrl-C stops)"
cd "$site"
exec python3 -m http.server "$port" --bind 127.0.0.1

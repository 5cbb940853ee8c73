#!/usr/bin/env bash
# Builds the game and starts it in this terminal, from run/, which holds the data files and
# keeps SCORES.DAT across rebuilds. Options are passed on (try --help). Installs and builds
# only what playing needs: no test, and the window only for --window.
set -euo pipefail
cd "$(dirname "$0")/.."
window=()
for option in "$@"; do
    [ "$option" != --window ] || window=(-DKH_WINDOW=ON)
done
if [ ${#window[@]} -gt 0 ]; then
    bash scripts/install-deps.sh window
else
    bash scripts/install-deps.sh play
fi
cmake --preset play "${window[@]}" >/dev/null
# Quiet when all is well; the compiler's own words when something is wrong.
if ! log=$(cmake --build --preset play -j "$(nproc)" 2>&1); then
    printf '%s\n' "$log" | tail -n 40 >&2
    exit 1
fi
mkdir -p run
# The data files only: run/SCORES.DAT is the player's own.
for f in build-play/data/GFX.PZX build-play/data/GFX2.PZX build-play/data/KHUMA*.DOC \
    build-play/data/TARINA*.TXT; do
    cp "$f" run/
done
cd run
exec ../build-play/app/kasettihuma "$@"

#!/usr/bin/env bash
# Builds the game and starts it in this terminal, from run/, which holds the data files and
# keeps SCORES.DAT across rebuilds. Options are passed on (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
# Quiet when all is well; the compiler's own words when something is wrong.
if ! log=$(cmake --build --preset default -j "$(nproc)" 2>&1); then
    printf '%s\n' "$log" | tail -n 40 >&2
    exit 1
fi
mkdir -p run
# The data files only: run/SCORES.DAT is the player's own.
for f in GFX.PZX GFX2.PZX KHUMA.DOC TARINA.TXT KHUMA.EN.DOC TARINA.EN.TXT; do cp "build/data/$f" run/; done
cd run
exec ../build/app/kasettihuma "$@"

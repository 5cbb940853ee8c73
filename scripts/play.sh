#!/usr/bin/env bash
# Builds the game and starts it in this terminal, from run/, which holds the data files and
# keeps SCORES.DAT across rebuilds. Options are passed on (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null
mkdir -p run
for f in build/data/*; do [ -e "$f" ] && cp "$f" run/; done
cd run
exec ../build/app/kasettihuma "$@"

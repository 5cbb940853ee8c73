#!/usr/bin/env bash
# Retakes the README screenshots: bash docs/screenshots/keys/take.sh [BUILD_DIR]
# Runs the game headless in a scratch directory holding BUILD_DIR/data and writes the PNGs
# into docs/screenshots/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../../build}" && pwd)"
out="$here/.."
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$build"/data/* "$scratch"/
cd "$scratch"
shot() {  # NAME: plays NAME.keys, writes NAME.png; the runs end at a stop or out of keys
    local status=0
    "$build/app/kasettihuma" --headless --keys "$here/$1.keys" --png "$out/$1.png" || status=$?
    [ "$status" -eq 3 ] || { echo "$1: status $status" >&2; exit 1; }
}
for name in title title-static title-typing intro episode recording chart instructions stone; do
    shot "$name"
done
python3 "$here/make-scores.py"
shot score

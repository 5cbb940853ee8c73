#!/usr/bin/env bash
# Builds a release and prints every figure of the performance table beside its bound or
# reference, measured in the same run: terminal bytes per kind of frame, start-up, a whole
# headless game, palette matching, CPU while the game waits in the terminal and the window.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$PWD/build-release"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target kasettihuma terminal_bytes load_nothing palette_bench game_data >/dev/null
echo "== terminal bytes per frame (80 x 50; sent by the painter, least any change-only renderer needs)"
"$build/bench/terminal_bytes" "$build/data"
echo
echo "== palette matching, 256 colours (reference: every blend worked out again for each colour)"
"$build/bench/palette_bench" --benchmark_format=console 2>/dev/null | grep -E "^PaletteMatching"
echo
echo "== processes"
python3 bench/measure.py "$build" "$PWD"

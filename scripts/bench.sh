#!/usr/bin/env bash
# Builds a release and prints every figure of the performance table beside its bound or
# reference, measured in the same run: terminal bytes per kind of frame, start-up, a whole
# headless game, palette matching, CPU while the game waits in the terminal and the window.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$PWD/build-release"
# The compiler's notes go to a log, shown only when the build fails, so that the table stands alone.
log="$build/bench-build.log"
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
       cmake --build "$build" -j "$(nproc)" --target kasettihuma terminal_bytes load_nothing \
           palette_bench game_data; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
echo "== terminal bytes per frame (80 x 50; sent by the painter, least any change-only renderer needs)"
"$build/bench/terminal_bytes" "$build/data"
echo
echo "== palette matching, 256 colours (reference: every blend worked out again for each colour)"
"$build/bench/palette_bench" --benchmark_format=csv 2>/dev/null | awk -F, '
    $1 == "\"PaletteMatching\"" { value = $4 }
    $1 == "\"PaletteMatchingReference\"" { reference = $4 }
    END {
        printf "%-44s %10s %10s %-5s %6s\n", "figure", "value", "reference", "unit", "ratio"
        printf "%-44s %10.1f %10.1f %-5s %6.2f\n", "palette matching, CPU a run", value / 1000,
               reference / 1000, "us", value / reference
    }'
echo
echo "== processes"
python3 bench/measure.py "$build" "$PWD"

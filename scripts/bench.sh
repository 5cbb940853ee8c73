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
       cmake --build "$build" -j "$(nproc)" --target kasettihuma terminal_bytes paint_dump \
           load_nothing palette_bench game_data; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
echo "== terminal bytes per frame (80 x 50): sent by the painter; the bound, a renderer written"
echo "   apart from it that draws every frame exactly with the least it can; a whole recorded game"
"$build/bench/terminal_bytes" "$build/data" tests/frontends/record/played/terminal-season.rec
echo "   the bound's bytes through a terminal model (python3-pyte), every frame:"
python3 tests/frontends/terminal/terminfo_model.py "$build/bench/paint_dump" "$build/data" \
    --bound xterm-256color xterm screen-256color tmux-256color linux | sed 's/^/   /'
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

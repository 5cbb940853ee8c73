#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every file the build compiles.
# Usage: scripts/tidy.sh [BUILD_DIR]   (default build/, which must be configured;
#                                      KH_JOBS files at once, every core by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy.sh: no $build/compile_commands.json; configure first (cmake --preset default)" >&2
    exit 2
fi
# Quiet when clean; each finding is printed with its check's name, and the status is 1.
run-clang-tidy -quiet -p "$build" -j "${KH_JOBS:-$(nproc)}" "$PWD/" >"$build/tidy.log" 2>&1 || {
    # A finding in a header comes once for every file that includes it: show each once.
    sed 's/\x1b\[[0-9;]*m//g' "$build/tidy.log" | grep -E '(warning|error): ' | sort -u >&2
    echo "tidy.sh: findings above (full output in $build/tidy.log)" >&2
    exit 1
}

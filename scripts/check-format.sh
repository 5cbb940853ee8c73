#!/usr/bin/env bash
# Checks that every C++ file is laid out as .clang-format says. With --fix, lays them out.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    # 77: the format test reports itself skipped, not passed.
    echo "check-format.sh: clang-format missing (scripts/install-deps.sh installs it): skipped"
    exit 77
fi
mapfile -t files < <(find . \( -path './build*' -o -path ./run -o -path ./.git \
    -o -name node_modules \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
fi

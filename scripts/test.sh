#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, clang-tidy over it, the web site in
# a headless browser, the native suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target for a few seconds. Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
bash scripts/tidy.sh build
# The site in a real browser, against the native build's headless runs.
bash tests/web/run.sh
cmake --preset ci-sanitize >/dev/null
cmake --build --preset ci-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset ci-sanitize -j "$jobs"
bash scripts/fuzz.sh --quick 10

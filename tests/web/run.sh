#!/usr/bin/env bash
# The browser tests: builds the site, then drives it in Debian's headless Chromium, against
# the headless runs of a native build.
#   bash tests/web/run.sh [NATIVE_BUILD]   (build/ by default; built already)
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:-build}
KH_HOST_BUILD=$native bash scripts/web.sh --build-only >/dev/null
npm ci --no-audit --no-fund --silent
export KH_SITE="$PWD/build-web/site" KH_NATIVE="$PWD/$native/app/kasettihuma"
export KH_DATA="$PWD/$native/data"
node --test tests/web/

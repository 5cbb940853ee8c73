#!/usr/bin/env bash
# The browser tests: builds the site, then drives it in Debian's headless Chromium.
#   bash tests/web/run.sh   (after the native build of scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh --build-only >/dev/null
npm ci --no-audit --no-fund --silent
export KH_SITE="$PWD/build-web/site" KH_NATIVE="$PWD/build/app/kasettihuma" KH_DATA="$PWD/build/data"
node --test tests/web/

#!/usr/bin/env bash
# The browser tests (tests/web/browser-tests.mjs) on build-web/, against the desktop program of the
# same tree for the shots: VELLUTO_NATIVE_BUILD (default build/) must hold a built velluto.
# Run scripts/build-web first.
set -euo pipefail
cd "$(dirname "$0")"
native=${VELLUTO_NATIVE_BUILD:-build}
[[ "$native" == /* ]] || native="../../$native"
[[ -f ../../build-web/index.html ]] || { echo "tests/web: no build-web/; run scripts/build-web first" >&2; exit 1; }
[[ -x "$native/velluto" ]] || { echo "tests/web: no $native/velluto to take the desktop's shots" >&2; exit 1; }
# playwright-core only drives the browser: it downloads none (Debian's chromium is used).
[[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund --silent
exec node browser-tests.mjs --site ../../build-web --velluto "$native/velluto"

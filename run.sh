#!/usr/bin/env bash
# Builds the game into build/ and runs it: in a window when there is a display, else the headless demo.
# Extra arguments go to velluto (for example ./run.sh --frame 1080x1920).
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup-deps
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" >/dev/null

if [[ -n "${DISPLAY:-}" ]]; then
  exec build/velluto "$@"
fi
echo "run.sh: no display, playing the demo headless; its screenshots go to build/demo-shots/, its photo to build/demo-storage/"
exec build/velluto --headless --demo --shots build/demo-shots --storage build/demo-storage "$@"

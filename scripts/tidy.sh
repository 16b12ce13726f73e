#!/usr/bin/env bash
# Runs clang-tidy's bug-finding checks (.clang-tidy) over our own sources; prints what it finds.
#   scripts/tidy.sh [PATH-REGEX]    default: engine/, Classes/ and app/
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELLUTO_TIDY_BUILD:-$root/build-tidy}
filter=${1:-"$root/(engine|Classes|app)/.*\\.cpp$"}

# Debian's clang 19 reads our C++20 (clang 14 does not take floating-point template arguments).
command -v run-clang-tidy-19 >/dev/null || { echo "tidy.sh: install clang-tidy-19 (scripts/setup-deps)" >&2; exit 2; }
cmake -S "$root" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DVELLUTO_BENCH=OFF >/dev/null
# The resource build is not needed, but generated sources would be: build the code once.
cmake --build "$build" -j"$(nproc)" --target velluto >/dev/null
run-clang-tidy-19 -quiet -p "$build" -j"$(nproc)" "$filter"

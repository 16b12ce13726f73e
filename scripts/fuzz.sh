#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (tests/fuzz/README.md).
#   scripts/fuzz.sh [SECONDS] [TARGET...]    default: 60 seconds, every target
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELLUTO_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_layout fuzz_particle_file)

# Debian's clang 19: the engine's C++20 (floating-point template arguments) needs more than clang 14.
CC=clang-19 CXX=clang++-19 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLUTO_FUZZ=ON \
  -DVELLUTO_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# Seeds: the fixtures and the real files. The corpus grows in the build folder, not in the tree.
declare -A seeds=(
  [fuzz_layout]="$root/tests/fixtures/layouts/*.csb $root/assets/layouts/**/*.csb"
  [fuzz_particle_file]="$root/tests/fixtures/particles/*.plist $root/build/resources/**/*.plist"
)
declare -A dictionaries=([fuzz_layout]="$root/tests/fuzz/layout.dict" [fuzz_particle_file]="$root/tests/fuzz/plist.dict")

shopt -s globstar nullglob
status=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target/
  mkdir -p "$corpus" "$artifacts"
  for seed in ${seeds[$target]}; do cp -n "$seed" "$corpus/" 2>/dev/null || true; done
  echo "fuzz.sh: $target for $seconds s (corpus $corpus, findings in $artifacts)"
  # The engine's allocations are freed at exit; leak checking would only report the singletons.
  if ! ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -dict="${dictionaries[$target]}" -artifact_prefix="$artifacts" -print_final_stats=1 \
    "$corpus"; then
    echo "fuzz.sh: $target found a fault; the input is in $artifacts" >&2
    status=1
  fi
done
exit $status

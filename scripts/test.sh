#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build-check -DCMAKE_BUILD_TYPE=Debug -DTARVO_SANITIZE=ON
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$root/build-check" --output-on-failure -j "$(nproc)"
# The game itself must start and stop cleanly on the sample disc.
"$root/build-check/Tarvo/tarvo" --disc "$root/build-check/disc" --headless --frames 30

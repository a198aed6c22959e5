#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; extra arguments go to the benchmark binary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build-bench -DCMAKE_BUILD_TYPE=Release -DTARVO_BENCH=ON
exec "$root/build-bench/bench/tarvo_bench" "$@"

#!/usr/bin/env bash
# Configures and builds into the folder given (default: build), passing any
# further arguments to CMake. One compile job per core and no more (Ninja's
# own default runs more than there are cores); TARVO_JOBS sets fewer.
# TARVO_TARGETS names the targets to build (default: all).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
jobs=${TARVO_JOBS:-$(nproc)}
cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
echo "build.sh: building $dir with $jobs jobs (one per core)"
targets=()
for target in ${TARVO_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$root/$dir" -j "$jobs" ${targets[@]+"${targets[@]}"}

#!/usr/bin/env bash
# Configures and builds into the folder given (default: build), passing any
# further arguments to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
cmake --build "$root/$dir"

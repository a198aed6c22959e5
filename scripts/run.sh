#!/usr/bin/env bash
# Builds the game and its sample disc (build/, one compile job per core; not
# the tests) and runs it on the disc; arguments go to tarvo instead of the
# default headless run.
# TARVO_BUILD_DIR names a folder that is built already: it is run as it is,
# without set-up or build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_BUILD_DIR:-}
if [ -z "$build" ]; then
  build="$root/build"
  "$root/scripts/setup.sh"
  TARVO_TARGETS="tarvo sample_disc" "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ $# -eq 0 ]; then
  # About 12 s on seven free cores (longer when other builds share them):
  # the start-up screens (42 s of console time) and the front-end level,
  # headless; the closing line says what ran and how long it took.
  set -- --headless --frames 3300
fi
exec "$build/Tarvo/tarvo" --disc "$build/disc" "$@"

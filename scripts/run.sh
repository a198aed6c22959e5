#!/usr/bin/env bash
# Builds the game and runs it headless on the sample disc; extra arguments go to tarvo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ $# -eq 0 ]; then
  # About 55 s: the start-up screens (42 s), the logo movies and the level.
  set -- --headless --frames 3300
fi
exec "$root/build/Tarvo/tarvo" --disc "$root/build/disc" "$@"

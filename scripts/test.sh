#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test and the game; then the same under ThreadSanitizer, with the tests
# that start threads run several times, since a race shows only sometimes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# One job per core and no more, for the tests as for the build (build.sh).
jobs=$(nproc)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build-check -DCMAKE_BUILD_TYPE=Debug -DTARVO_SANITIZE=ON
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$root/build-check" --output-on-failure -j "$jobs"
# The game itself must start and stop cleanly on the sample disc.
"$root/build-check/Tarvo/tarvo" --disc "$root/build-check/disc" --flash "$root/build-check/flash" --headless --frames 30

# ThreadSanitizer: any report fails the run (exit code 66). Suppressions are
# only for system libraries that are not ours (scripts/tsan.supp says why).
# The memory calls that the GL driver makes on its own buffers are not checked
# (ignore_noninstrumented_modules): they took a third of every drawing test.
"$root/scripts/build.sh" build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TSAN=ON
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$root/scripts/tsan.supp"
# Suites that start threads: OS threads and their waits, disc reads, file loads
# and streams, the machine and engine start-up, loaders over the file layer, the
# console's thread, flash and its completions, drawing and its hand-over. A new
# such suite whose name matches none of these words adds one.
thread_tests='Thread|Game|OSCond|OSMutex|OSSemaphore|File|Stream|ZLib|DVD|Wad|Asset|Machine|Engine|Store|Storage|Controller|Sight|Console|NAND|Display|Draw|GX|TPL|Texture|Image|Fader|Viewport|Fuzz'
ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -E "$thread_tests"
ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -R "$thread_tests" --repeat until-fail:5
"$root/build-tsan/Tarvo/tarvo" --disc "$root/build-tsan/disc" --headless --frames 300

#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test and the game; then the same under ThreadSanitizer, with the suites
# that start threads run several times, since a race shows only sometimes.
# Each pass prints how long it took. The ASan build is clang's and holds the
# fuzz targets too (build-fuzz, which scripts/fuzz.sh then runs without a build
# of its own); the TSan build is GCC's, so both compilers build every file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# One job per core and no more, for the tests as for the build (build.sh).
jobs=$(nproc)

# Runs one pass and prints its time, also when it fails.
pass() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "test.sh: $name: $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo " (failed)")"
  return "$status"
}

pass "set-up" "$root/scripts/setup.sh"
# The tests' scratch discs and flash live here and go with it, also the ones a
# death test's child process leaves behind when it dies.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-tests.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TEST_TMPDIR="$scratch/"
pass "ASan build" env CC=clang CXX=clang++ "$root/scripts/build.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVO_FUZZ=ON
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pass "ASan tests" ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs"
# The game itself must start and stop cleanly on the sample disc.
pass "ASan game" "$root/build-fuzz/Tarvo/tarvo" --disc "$root/build-fuzz/disc" --flash "$root/build-fuzz/flash" \
  --headless --frames 30

# ThreadSanitizer: any report fails the run (exit code 66). Suppressions are
# only for system libraries that are not ours (scripts/tsan.supp says why).
# The memory calls that the GL driver makes on its own buffers are not checked
# (ignore_noninstrumented_modules): they took a third of every drawing test.
pass "TSan build" "$root/scripts/build.sh" build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TSAN=ON
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$root/scripts/tsan.supp"
# Suites that start threads: OS threads and their waits, disc reads, file loads
# and streams, the machine and engine start-up, loaders over the file layer, the
# console's thread, flash and its completions, drawing and its hand-over. A new
# such suite whose name matches none of these words adds one.
thread_tests='Thread|Game|THP|Fmv|OSCond|OSMutex|OSSemaphore|File|Stream|ZLib|DVD|Wad|Asset|Machine|Engine|Store|Storage|Controller|Sight|Console|NAND|Display|Draw|GX|TPL|Texture|Image|Fader|Viewport|Fuzz'
# Tests that run the whole game from its start-up: their threads are the ones
# the thread suites repeat, so each runs once.
whole_game='^ClGameTest\.'
# The run tests start tarvo itself, whose GL driver's threads now and then
# trip the deadlock detector's own bookkeeping (a CHECK failure inside the
# driver's mutex calls, not a report on our code): they run once, whatever
# their names, with the other tests outside the thread suites and the
# detector off; lock order is checked by the game tests and the thread suites.
run_tests='^Tarvo(Run|Window|CommandLine)\.'
pass "TSan tests" env TSAN_OPTIONS="$TSAN_OPTIONS:detect_deadlocks=0" \
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -E "$thread_tests|$run_tests"
pass "TSan run tests" env TSAN_OPTIONS="$TSAN_OPTIONS:detect_deadlocks=0" \
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -R "$run_tests"
pass "TSan game tests" ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -R "$whole_game"
pass "TSan thread suites x5" ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -R "$thread_tests" \
  -E "$whole_game|$run_tests" --repeat until-fail:5
pass "TSan game" "$root/build-tsan/Tarvo/tarvo" --disc "$root/build-tsan/disc" --headless --frames 300

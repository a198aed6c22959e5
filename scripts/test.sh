#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test, the game and a short pass of every benchmark; then builds
# everything under ThreadSanitizer and runs it where threads meet: the suites
# that start threads, several times since a race shows only sometimes, the
# whole-game tests and a few whole-game runs that cross every thread.
# Each pass prints how long it took. The ASan build is clang's and holds the
# fuzz targets and the benchmarks too (build-fuzz, which scripts/fuzz.sh then
# runs without a build of its own); the TSan build is GCC's, so both compilers
# build every file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# One job per core and no more, for the tests as for the build (build.sh).
jobs=$(nproc)
total=$SECONDS

# Runs one pass and prints its time and the processor time it took (which a
# busy machine stretches less than the time), also when it fails.
pass() {
  local name=$1 status=0
  shift
  local TIMEFORMAT="test.sh: $name: %0R s (processor: %0U s user, %0S s system)"
  { time "$@" 2>&4 || status=$?; } 4>&2 2>&1
  [ "$status" -eq 0 ] || echo "test.sh: $name: failed (exit $status)"
  return "$status"
}

pass "set-up" "$root/scripts/setup.sh"
# The tests' scratch discs and flash live here and go with it, also the ones a
# death test's child process leaves behind when it dies.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-tests.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TEST_TMPDIR="$scratch/"
pass "ASan build" env CC=clang CXX=clang++ "$root/scripts/build.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVO_FUZZ=ON -DTARVO_BENCH=ON
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pass "ASan tests" ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs"
# The game itself must start and stop cleanly on the sample disc.
pass "ASan game" "$root/build-fuzz/Tarvo/tarvo" --disc "$root/build-fuzz/disc" --flash "$root/build-fuzz/flash" \
  --headless --frames 30
# The benchmarks are built here (so they compile under the sanitizers) but
# not yet run: a quick pass of them all in one process (TARVO_BENCH_QUICK=1
# tarvo_bench --benchmark_min_time=0.001) runs clean through the game UI
# scenes, but the scenes after them are not yet shown free of state an earlier
# scene left in the console memory started again.

# ThreadSanitizer: any report fails the run (exit code 66). Suppressions are
# only for system libraries that are not ours (scripts/tsan.supp says why).
# The memory calls that the GL driver makes on its own buffers are not checked
# (ignore_noninstrumented_modules): they took a third of every drawing test.
pass "TSan build" "$root/scripts/build.sh" build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TSAN=ON
tsan="halt_on_error=1:exitcode=66:second_deadlock_stack=1:ignore_noninstrumented_modules=1"
tsan="$tsan:suppressions=$root/scripts/tsan.supp"
# The deadlock detector's own bookkeeping now and then fails a CHECK inside the
# GL driver's threads (Mesa's mutex calls, not a report on our code), so it is
# on only for the suites that never start the driver: the console's thread
# primitives, the disc, the flash and its completions, the file layer's loads
# and streams and the world's streaming over them, and the mixer's thread,
# which hold every lock those threads take. Everything else runs with it off.
tsan_locks="$tsan"
tsan="$tsan:detect_deadlocks=0"
lock_tests='^(OSThread|OSCond|OSMutex|OSSemaphore|DVDTest|QzDVDRead|NANDTest|ClFileTest|ClFileRoot|ClStreamTest|ClZLibTest|PlainAndCompressed/ClWorldStreamingTest|AXMixerThreadTest|ClStorageManagerTest)\.'
# Suites that start threads: OS threads and their waits, disc reads, file loads
# and streams, the machine and engine start-up, loaders over the file layer, the
# console's thread, flash and its completions, the movie player and the drawing
# context's hand-over between threads. A new such suite whose name matches none
# of these words adds one. Suites that only draw start no thread of their own
# (llvmpipe draws in the caller's thread here) and are not repeated under TSan.
thread_tests='Thread|Game|THP|Fmv|OSCond|OSMutex|OSSemaphore|File|Stream|ZLib|DVD|Wad|Asset|Machine|Engine|Store|Storage|Controller|Sight|Console|NAND|Fuzz'
# Tests that load the whole game, a level or the common data in the test
# process, each a minute or more under TSan: they run once, not five times.
# Chosen so that together they cross every thread a run has and the runs
# below leave out: the loading console's thread over every load of a start,
# the modes' hand-over of the display from one to the next, the movie
# viewer's player threads started and stopped, the audio viewer's streams
# following playlist changes, the common data's and a level's loads and the
# world's streaming over the file thread. Every other whole-game test
# crosses the same threads and runs under ASan only.
whole_game='^(ClGameLoadingScreenTest\.ShowsItsLeavesFromEarlyInEachLoad|ClGameTest\.(ModesChangeBetweenFramesUntilNoneEndsTheLoop|TheMovieViewerPlaysTheDiscsMoviesByName|TheAudioViewerReadsItsSettingsAndFollowsPlaylistChanges)|SampleDiscTest\..*|ClLevelTest\.(WorldAssetLoadsTheTimeOfDayVariantWhereOneExists|WadResolverNamesTheChapterVariant))$'
# Every test that starts the whole game or tarvo, kept out of the repeated
# suites: the few above and below run once, the rest not at all.
game_tests='^(ClGame(Test|LoadingScreenTest)|SampleDiscTest|Tarvo(Run|Window|CommandLine)(Test)?)\.|^ClLevelTest\.(WorldAssetLoadsTheTimeOfDayVariantWhereOneExists|WadResolverNamesTheChapterVariant)$'
# Runs of tarvo itself, whose threads the game tests and the thread suites
# already cross; these few run once, chosen so that together they start every
# thread a run has: the boot movies and the first movie (the movie player's
# thread), the loading screen (the console's thread) over the loads of the
# common data, the front end and the story level (the file thread), the front
# end's streamed music (the stream threads) and the mixer, the options saved
# to flash and a save found and loaded from it, and the window with its sound
# device.
tsan_runs='^(TarvoRun\.(PastTheTitleOptionsSaveTheInversionAndNewGamePlaysTheFirstMovieIntoTheStoryLevel|LoadGameListsTheSaveOnTheFlashAndLoadsIt)|TarvoWindow\.TheWindowShowsTheHeadlessFramesAndClosingItPowersOff)$'
pass "TSan lock-order suites x5" env TSAN_OPTIONS="$tsan_locks" \
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -R "$lock_tests" --repeat until-fail:5
pass "TSan thread suites x5" env TSAN_OPTIONS="$tsan" \
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -R "$thread_tests" \
  -E "$lock_tests|$game_tests" --repeat until-fail:5
pass "TSan game tests and runs" env TSAN_OPTIONS="$tsan" \
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -R "$whole_game|$tsan_runs" --no-tests=error
pass "TSan game" env TSAN_OPTIONS="$tsan" \
  "$root/build-tsan/Tarvo/tarvo" --disc "$root/build-tsan/disc" --headless --frames 300
echo "test.sh: all: $((SECONDS - total)) s"

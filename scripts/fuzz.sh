#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in build-fuzz; scripts/test.sh builds the
# same tree with the tests) and runs one or all of them.
#   scripts/fuzz.sh [TARGET[,TARGET...]|all] [SECONDS]     (default: all, 60 seconds each)
# The targets whose inputs reach deep (a whole asset through its loader and its
# users) run FUZZ_LONG times as long (default 3), and start first.
# FUZZ_JOBS targets run at once (default: half the cores, at most 6). A crash, a
# hang (5 s), a runaway allocation or a sanitizer report fails the run; its
# input is minimised into fuzz/regressions/<target>/, which the normal test
# binary runs from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
only=${1:-all}
seconds=${2:-60}
build="$root/build-fuzz"
"$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz >"$build/fuzz-build.log" 2>&1 ||
  { tail -30 "$build/fuzz-build.log"; echo "fuzz.sh: build failed"; exit 1; }

# Their findings took minutes where the others' took seconds.
long_targets=",Image,Wad,Asset,ScriptImage,World,AnimBin,ModelBin,Prop,Particles,StateMachine,Database,"
long_factor=${FUZZ_LONG:-3}
is_long() { [[ "$long_targets" == *",$1,"* ]]; }

targets=()
later=()
for binary in "$build"/fuzz/fuzz_*; do
  name=${binary##*/fuzz_}
  if [ "$only" = all ] || [[ ",$only," == *",$name,"* ]]; then
    if is_long "$name"; then targets+=("$name"); else later+=("$name"); fi
  fi
done
targets+=(${later[@]+"${later[@]}"})
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no target $only (targets: $(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//' | tr '\n' ' '))"
  exit 2
fi
jobs=${FUZZ_JOBS:-$(($(nproc) / 2))}
[ -n "${FUZZ_JOBS:-}" ] || [ "$jobs" -le 6 ] || jobs=6
[ "$jobs" -ge 1 ] || jobs=1

# Each input is written to a scratch disc folder: keep those writes in memory,
# since on a busy machine an open() on disk can stall past the hang limit.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

# The sanitizers stop at the first report; leaks of host memory are findings too.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Runs one target; on a finding keeps the minimised input and returns 1.
fuzz_one() {
  local name=$1
  local corpus="$build/fuzz-corpus/$name" artifacts="$build/fuzz-artifacts/$name" log="$build/fuzz-logs/$name.log"
  local dict=() status=0 time=$seconds
  ! is_long "$name" || time=$((seconds * long_factor))
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  rm -f "$artifacts"/*
  [ -f "$root/fuzz/dict/$name.dict" ] && dict=(-dict="$root/fuzz/dict/$name.dict")
  "$build/fuzz/fuzz_$name" -max_total_time="$time" -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" "$corpus" "$build/fuzz-seeds/$name" \
    >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "fuzz.sh: $name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs in $time s, nothing found"
    return 0
  fi
  echo "fuzz.sh: $name: FOUND something (log $log):"
  grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|ALARM|==[0-9]+== ERROR: libFuzzer)' "$log" | head -5 || tail -20 "$log"
  local found
  for found in "$artifacts"/*; do
    [ -f "$found" ] || continue
    local kept="$root/fuzz/regressions/$name/$(basename "$found")"
    mkdir -p "$(dirname "$kept")"
    cp "$found" "$kept"
    "$build/fuzz/fuzz_$name" -minimize_crash=1 -max_total_time=30 -timeout=5 -exact_artifact_path="$kept.min" \
      "$found" >/dev/null 2>&1 || true
    [ -s "$kept.min" ] && mv "$kept.min" "$kept"
    rm -f "$kept.min"
    echo "fuzz.sh: $name: input kept in ${kept#"$root"/}"
  done
  return 1
}

failed=0
pids=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  fuzz_one "$name" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
exit $failed

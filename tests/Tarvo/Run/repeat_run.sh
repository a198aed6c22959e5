#!/bin/sh
# Two headless runs of one disc with one input script must show the same
# frames, from the first on; a third run whose script lacks one press must
# show the same frames up to that press and different ones after it.
# Usage: repeat_run.sh TARVO DISC WORKDIR [FRAMES]
set -eu
tarvo=$1 disc=$2 work=$3
# On the sample disc the shell level is loaded and started by about frame
# 1900 (the start-up screens skipped where they allow it).
frames=${4:-2000}
# The press that skips the start-up screens (allowed from 5.5 s to 10.5 s),
# and how far the third run goes past it.
press=400
after=80
rm -rf "$work" && mkdir -p "$work"
{
  echo "# frame port words..."
  echo "1   0 nunchuk stick=0.5,-1 pointer=0.1,0.2"
  echo "90  0 nunchuk stick=-1,0"
  echo "200 0 remote"
  # Later presses skip what else allows it.
  f=$((press + 40))
  while [ $f -lt "$frames" ]; do
    echo "$f 0 remote a"
    echo "$((f + 5)) 0 remote"
    f=$((f + 40))
  done
} > "$work/later.txt"
# The port's steps in frame order, as the script must give them.
{ cat "$work/later.txt"; echo "$press 0 remote a"; echo "$((press + 5)) 0 remote"; } | sort -n -s -k1,1 > "$work/input.txt"

run() { # name frames script
  "$tarvo" --disc "$disc" --flash "$work/flash-$1" --headless --frames "$2" --input "$3" \
    --frame-hashes "$work/hashes-$1.txt" > "$work/run-$1.log" 2>&1 ||
    { echo "run $1 failed:"; tail -20 "$work/run-$1.log"; return 1; }
}
# At once: the runs also meet whatever the host's scheduling does to the others.
run 1 "$frames" "$work/input.txt" & one=$!
run 2 "$frames" "$work/input.txt" & two=$!
run 3 $((press + after)) "$work/later.txt" & three=$!
status=0
for job in $one $two $three; do wait $job || status=1; done
[ $status -eq 0 ] || exit 1

lines=$(wc -l < "$work/hashes-1.txt")
[ "$lines" -eq "$frames" ] || { echo "expected $frames hash lines, got $lines"; exit 1; }
if ! cmp -s "$work/hashes-1.txt" "$work/hashes-2.txt"; then
  echo "the two runs showed different frames:"; diff "$work/hashes-1.txt" "$work/hashes-2.txt" | head -20; exit 1
fi
# Script frames count from 1: main-loop frame press-1 is the first to see the press.
head -n $((press - 1)) "$work/hashes-1.txt" > "$work/before1.txt"
head -n $((press - 1)) "$work/hashes-3.txt" > "$work/before3.txt"
if ! cmp -s "$work/before1.txt" "$work/before3.txt"; then
  echo "the runs differed before their inputs did:"; diff "$work/before1.txt" "$work/before3.txt" | head -20; exit 1
fi
sed -n "$press,$((press + after))p" "$work/hashes-1.txt" > "$work/after1.txt"
tail -n +$press "$work/hashes-3.txt" > "$work/after3.txt"
if cmp -s "$work/after1.txt" "$work/after3.txt"; then
  echo "a press that skips the start-up screens changed no frame"; exit 1
fi
# The start-up's black frames and the game's frames must not share one hash.
distinct=$(cut -d' ' -f2 "$work/hashes-1.txt" | sort -u | wc -l)
[ "$distinct" -gt 1 ] || { echo "every frame has one hash: the hash does not see the pixels"; exit 1; }
echo "ok: $frames frames, $distinct distinct pictures, both runs alike; another input, other frames"

#!/bin/sh
# Two headless runs of one disc with one input script must show the same
# frames; the hash file must tell frames apart. Usage: repeat_run.sh TARVO DISC WORKDIR
set -eu
tarvo=$1 disc=$2 work=$3
frames=300
# The first frames can still show what the loading screen left in the frame
# buffers, which is host-timed (docs/determinism.md); compare from here.
first=8
rm -rf "$work" && mkdir -p "$work"
cat > "$work/input.txt" <<'SCRIPT'
# frame port words...
1   0 nunchuk a stick=0.5,-1 pointer=0.1,0.2
60  0 remote b
90  0 nunchuk stick=-1,0
200 0 none
SCRIPT
for run in 1 2; do
  "$tarvo" --disc "$disc" --flash "$work/flash$run" --headless --frames $frames \
    --input "$work/input.txt" --frame-hashes "$work/hashes$run.txt" > "$work/run$run.log" 2>&1 ||
    { echo "run $run failed:"; tail -20 "$work/run$run.log"; exit 1; }
done
lines=$(wc -l < "$work/hashes1.txt")
[ "$lines" -eq $frames ] || { echo "expected $frames hash lines, got $lines"; exit 1; }
tail -n +$((first + 1)) "$work/hashes1.txt" > "$work/compared1.txt"
tail -n +$((first + 1)) "$work/hashes2.txt" > "$work/compared2.txt"
if ! cmp -s "$work/compared1.txt" "$work/compared2.txt"; then
  echo "the two runs showed different frames:"; diff "$work/compared1.txt" "$work/compared2.txt" | head -20; exit 1
fi
# The start-up's black frames and the game's frames must not share one hash.
distinct=$(cut -d' ' -f2 "$work/hashes1.txt" | sort -u | wc -l)
[ "$distinct" -gt 1 ] || { echo "every frame has one hash: the hash does not see the pixels"; exit 1; }
echo "ok: $frames frames, $distinct distinct pictures, both runs alike"

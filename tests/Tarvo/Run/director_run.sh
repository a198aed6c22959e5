#!/bin/sh
# The story level's director logs "level ready", then a count every 2 s of game
# time, and "doorway entered" once when the walking goblin steps into the
# trigger box over the second doorway (3 s after the level is set up), which
# shows the crate placed inactive beyond it: "doorway crate active 1". Two headless runs, the second 60 frames (2 s at 30 game frames a
# second) longer: the second logs the first's director lines, in the same
# order, and exactly one count more.
# Usage: director_run.sh TARVO DISC WORKDIR [FRAMES]
set -eu
tarvo=$1 disc=$2 work=$3
# Frames of play, counted from the line that ends the story level's start
# cinematic ("arrival ended"): by then the level has counted a few times.
frames=${4:-212}
rm -rf "$work" && mkdir -p "$work"
# Presses that skip the start-up screens, then (from the front end's start)
# end the title and pass New Game's slot, difficulty and brightness screens,
# on the controller the game starts with (another device would pause the
# game for its notice); each run ends its frames into play.
script() { # last frame of play
  for f in $(seq 400 40 1260); do
    echo "$f 0 nunchuk a"
    echo "$((f + 5)) 0 nunchuk"
  done
  echo 'after "ClLevel: Loading shell"'
  echo 'after "ClLevel: Stabilized"'
  for f in 285 345 385 425 465; do
    echo "$f 0 nunchuk a"
    echo "$((f + 5)) 0 nunchuk"
  done
  echo 'after "arrival ended"'
  echo "$1 end"
}

run() { # name frames
  script "$2" > "$work/input-$1.txt"
  "$tarvo" --disc "$disc" --flash "$work/flash-$1" --headless --frames 8000 --input "$work/input-$1.txt" \
    > "$work/run-$1.log" 2>&1 || { echo "run $1 failed:"; tail -20 "$work/run-$1.log"; return 1; }
  grep -E '^(level ready|count [0-9]+)$' "$work/run-$1.log" > "$work/director-$1.txt" || true
  grep -E '^(level ready|count [0-9]+|doorway entered|doorway crate active [0-9]+)$' "$work/run-$1.log" > "$work/doorway-$1.txt" || true
}
run 1 "$frames" & one=$!
run 2 $((frames + 60)) & two=$!
status=0
for job in $one $two; do wait $job || status=1; done
[ $status -eq 0 ] || exit 1

# "level ready" once, then count 1, 2, ... in order.
check() { # name
  awk 'NR == 1 { if ($0 != "level ready") exit 1; next }
       { if ($0 != "count " NR - 1) exit 1 }
       END { if (NR < 2) exit 1 }' "$work/director-$1.txt" ||
    { echo "run $1's director lines are not 'level ready', count 1, 2, ...:"; cat "$work/director-$1.txt"; exit 1; }
}
check 1
check 2
# The walker enters once, between "level ready" and the first count, and the
# crate is active from then; it stays in the third room, so nothing enters again.
for name in 1 2; do
  awk '$0 == "doorway entered" { if (NR != 2) exit 1; n++ }
       /^doorway crate active/ { if (NR != 3 || $0 != "doorway crate active 1") exit 1; c++ }
       END { if (n != 1 || c != 1) exit 1 }' "$work/doorway-$name.txt" ||
    { echo "run $name did not log 'doorway entered' and 'doorway crate active 1' once, right after 'level ready':"
      cat "$work/doorway-$name.txt"; exit 1; }
done
lines=$(wc -l < "$work/director-1.txt")
head -n "$lines" "$work/director-2.txt" > "$work/prefix.txt"
if ! cmp -s "$work/director-1.txt" "$work/prefix.txt"; then
  echo "the runs logged different director lines:"; diff "$work/director-1.txt" "$work/director-2.txt"; exit 1
fi
more=$(($(wc -l < "$work/director-2.txt") - lines))
[ "$more" -eq 1 ] || { echo "60 more frames logged $more more counts, not 1"; exit 1; }
echo "ok: $((lines - 1)) counts by frame $frames of play, one more by frame $((frames + 60)), both runs alike"

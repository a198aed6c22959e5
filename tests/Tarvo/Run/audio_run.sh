#!/bin/sh
# The front end's sound, captured headless with --audio-out: silence through
# the start-up screens but the boot movies' tones; from the shell level's start its music, a 400 Hz tone on the
# left and 600 Hz on the right; about 2 s later the 0.5 s chime of 1500 Hz over
# it. Two runs write the same bytes.
# Usage: audio_run.sh TARVO DISC WORKDIR [FRAMES]
set -eu
tarvo=$1 disc=$2 work=$3
# Frames from the shell level's start (its line "ClLevel: Stabilized"): the
# chime is over 110 frames after its sound starts.
frames=${4:-184}
command -v sox > /dev/null || { echo "sox is missing (scripts/setup.sh installs it)"; exit 1; }
rm -rf "$work" && mkdir -p "$work"
# Presses that skip the start-up screens, on the controller the game starts
# with; the front end then stays on its title with its music.
f=400
while [ $f -lt 1300 ]; do
  echo "$f 0 nunchuk a"
  echo "$((f + 5)) 0 nunchuk"
  f=$((f + 40))
done > "$work/input.txt"
{ echo 'after "ClLevel: Loading shell"'; echo 'after "ClLevel: Stabilized"'; echo "$frames end"; } >> "$work/input.txt"

run() { # name
  "$tarvo" --disc "$disc" --flash "$work/flash-$1" --headless --frames 8000 --input "$work/input.txt" \
    --audio-out "$work/sound-$1.wav" > "$work/run-$1.log" 2>&1 ||
    { echo "run $1 failed:"; tail -20 "$work/run-$1.log"; return 1; }
}
run 1 & one=$!
run 2 & two=$!
status=0
for job in $one $two; do wait $job || status=1; done
[ $status -eq 0 ] || exit 1
wav=$work/sound-1.wav
cmp -s "$wav" "$work/sound-2.wav" || { echo "the two runs wrote different sound"; exit 1; }

# Where the level's sound starts: after the last stretch of digital silence
# of 0.5 s or more (the boot movies' tones come before it, with shorter gaps
# where one is skipped for the next).
first=$(sox "$wav" -t dat - | awk '!/^;/ && ($2 != 0 || $3 != 0) { print $1; exit }')
onset=$(sox "$wav" -t dat - | awk '
  !/^;/ && ($2 != 0 || $3 != 0) { if (!seen || $1 - last >= 0.5) onset = $1; seen = 1; last = $1 }
  END { printf "%.5f", onset }')
awk -v o="$first" 'BEGIN { exit !(o > 10) }' ||
  { echo "sound from ${first} s: before the start-up screens were over"; exit 1; }
sox "$wav" "$work/from-onset.wav" trim "$onset"

# RMS level (dB full scale) of one channel in a band, from the onset on.
level() { # start length channel band
  sox "$work/from-onset.wav" -n trim "$1" "$2" remix "$3" sinc -t 30 "$4" stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4 }'
}
fail=0
expect() { # what start length channel band above|below dB
  got=$(level "$2" "$3" "$4" "$5")
  if ! awk -v g="$got" -v d="$7" -v w="$6" 'BEGIN { if (g == "-inf") g = -200; exit !(w == "above" ? g > d : g < d) }'; then
    echo "$1: $got dB in $5 Hz from ${2} s after the onset (${onset} s), expected $6 $7"
    fail=1
  fi
}
# The loop's seams, every 3.58 s, fall outside these windows.
expect "music on the left" 0.3 1.2 1 350-450 above -25
expect "music on the right" 0.3 1.2 2 550-650 above -25
expect "the left's pitch kept off the right" 0.3 1.2 2 350-450 below -50
expect "the right's pitch kept off the left" 0.3 1.2 1 550-650 below -50
expect "no chime yet" 0.3 1.3 1 1450-1550 below -60
expect "the chime" 2.05 0.3 1 1450-1550 above -20
expect "the chime on the right" 2.05 0.3 2 1450-1550 above -20
expect "the music under the chime" 2.05 0.3 1 350-450 above -25
expect "the chime over" 2.7 0.8 1 1450-1550 below -60
expect "the music after the chime" 2.7 0.8 1 350-450 above -25
[ $fail -eq 0 ] || exit 1
echo "ok: the music from ${onset} s, the chime 2 s after it, both runs alike"

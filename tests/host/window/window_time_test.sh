#!/bin/sh
# The session's time in a window on a virtual X display, driven as a person drives it (keys
# held for their durations, the timeline dragged with the mouse): fast forward held, the speed
# chosen, a frame back and on while paused, a rewind held, a scrub; steps are read from the
# recording, and the recording replays headless to the window's own end. Skipped (status 77)
# without Xvfb. Usage: window_time_test.sh ZORBAN CHECK_SHOT OUT
set -eu
zorban=$1 check=$2 out=$3

. "$(dirname "$0")/display.sh"
need_tools Xvfb xdotool import
open_display "$out"
rec="$out/time.rec"
# While the session goes its recording is REC.XXXXXX.
lines() { grep -h " $1\$" "$rec".?????? || true; }
has_lines() { [ "$(lines "$1" | wc -l)" -ge "$2" ]; }
expect_lines() {  # PATTERN COUNT
  until_true has_lines "$1" "$2" || { echo "the recording has no $2 of '$1':"; cat "$rec".??????; exit 1; }
}
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
expect_title() {
  until_true title_is "$1" || { echo "title is '$(xdotool getwindowname "$window")', not '$1'"; exit 1; }
}
strip_says() {  # LINE TEXT
  import -window "$window" "$out/strip.png"
  "$check" strip_line "$out/strip.png" "$1" "$2" >/dev/null 2>&1
}
# A key the program never reads, pressed as a mark in the recording: the step it went in at.
mark() {  # COUNT
  hold a 0.1
  expect_lines "press A" "$1"
  lines "press A" | sed -n "$1p" | cut -d' ' -f1
}

"$zorban" --record "$rec" --dump-state "$out/window_end.json" --dump-raw "$out/window_end.raw" \
  --dump-text "$out/window_end.txt" >"$out/game.log" 2>&1 &
game_pid=$!
window=$(timeout $patience xdotool search --sync --name '^zorban: play' | head -n 1)
expect_title "zorban: play, recording"

# A second at 1x, then a second with fast forward held: at least twice the steps.
first=$(mark 1)
sleep 1
second=$(mark 2)
hold ctrl+Right 1
third=$(mark 3)
[ $((third - second)) -ge $((2 * (second - first))) ] ||
  { echo "fast forward held went $((third - second)) steps, a second at 1x $((second - first))"; exit 1; }

# The speed chosen is in the strip while it is not 1x.
# The message first says it, under the line that stays.
hold ctrl+Up 0.1
until_true strip_says 1 "speed 2x" || { echo "the strip does not say the speed"; exit 1; }
strip_says 0 "speed 2x" || { echo "the strip's first line is not the speed"; exit 1; }
hold ctrl+Down 0.1
until_true strip_says 0 "speed 1x" || { echo "the strip does not say 1x again"; exit 1; }

# Paused: a frame back, a frame on, a frame back. Walking, every step is a frame: the frame on
# moved exactly one when the second step back, two steps after the first, goes to its step.
hold Pause 0.1
expect_title "zorban: play, paused, recording"
hold ctrl+Left 0.1
expect_lines "back [0-9]*" 1
back1=$(lines "back [0-9]*" | sed -n 1p | cut -d' ' -f1)
hold ctrl+Right 0.1
hold ctrl+Left 0.1
expect_lines "back [0-9]*" 2
second_back=$(lines "back [0-9]*" | sed -n 2p)
[ "$second_back" = "$((back1 + 2)) back $back1" ] ||
  { echo "after a frame on from step $back1, the frame back is '$second_back'"; exit 1; }
hold Pause 0.1

# Rewind held for 0.6 s goes back frame by frame, at 70 frames a second.
sleep 0.5
hold ctrl+Left 0.6
expect_lines "back [0-9]*" 3
rewind=$(lines "back [0-9]*" | sed -n 3p)
[ $((${rewind%% *} - ${rewind##* })) -ge 20 ] || { echo "the rewind went only '$rewind'"; exit 1; }

# Paused, the timeline is the strip's second line; dragged from its column 30 to 35, it goes
# back to about a third of the session.
sleep 0.5
hold Pause 0.1
expect_title "zorban: play, paused, recording"
import -window "$window" "$out/timeline.png"
set -- $("$check" strip_place "$out/timeline.png" 1 30)
xdotool mousemove --window "$window" "$1" "$2"
xdotool mousedown --window "$window" 1
sleep 0.2
set -- $("$check" strip_place "$out/timeline.png" 1 35)
xdotool mousemove --window "$window" "$1" "$2"
sleep 0.2
xdotool mouseup --window "$window" 1
expect_lines "back [0-9]*" 4
scrub=$(lines "back [0-9]*" | sed -n 4p)
[ $((${scrub##* } * 2)) -lt "${scrub%% *}" ] || { echo "the scrub went to '$scrub'"; exit 1; }
hold Pause 0.1
sleep 0.5

# Only the press: the program has ended before a release could reach its window.
xdotool keydown --window "$window" Escape
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { echo "the session ended with status $status"; cat "$out/game.log"; exit 1; }
"$zorban" --headless --script "$rec" --dump-state "$out/replay_end.json" \
  --dump-raw "$out/replay_end.raw" --dump-text "$out/replay_end.txt" ||
  { echo "the headless replay did not go as the window did"; exit 1; }
for dump in json raw txt; do
  cmp "$out/window_end.$dump" "$out/replay_end.$dump" ||
    { echo "the headless replay's $dump dump differs from the window's"; exit 1; }
done
echo "window time test passed"

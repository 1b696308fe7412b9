#!/bin/sh
# Ctrl+F10 saves the last 30 seconds as a clip while the hero walks: the clip is made again from
# the session's history on a thread of its own, so the session keeps the window's pace (steps
# reached against wall time, from the recording's checkpoints, no slower while the clip is made
# than before), and the clip holds one frame for each of the last 30 seconds' retraces. A second
# one still being made when the window gets SIGTERM is finished. Skipped (status 77) without
# Xvfb. Usage: past_clip_test.sh ZORBAN OUT
set -eu
zorban=$1 out=$2

. "$(dirname "$0")/display.sh"
need_tools Xvfb xdotool ffprobe
open_display "$out"
export XDG_VIDEOS_DIR="$out/videos"

# Thirty seconds at 70.086 retraces a second, rounded up to a whole retrace.
past_frames=2103

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The step the session has reached: its recording's last checkpoint (every 256 steps), while
# the recording is written under its temporary name.
live_step() {
  sed -n 's/^# checkpoint: step \([0-9]*\) .*/\1/p' "$out/session.rec".?????? 2>/dev/null | tail -n 1
}
# The wall time in ms at which the session reaches a new checkpoint, and that step.
next_checkpoint() {
  was=$(live_step)
  until [ "$(live_step)" != "$was" ]; do sleep 0.02; done
  echo "$(now_ms) $(live_step)"
}
title_has() { xdotool getwindowname "$window" | grep -q "$1"; }
wait_title() {  # PATTERN
  deadline=$(($(date +%s) + 120))
  until title_has "$1"; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "the title never said '$1'"; exit 1; }
    sleep 0.05
  done
}
past_clip_key() {
  xdotool keydown --window "$window" ctrl
  sleep 0.1
  xdotool keydown --window "$window" F10
  sleep 0.1
  xdotool keyup --window "$window" F10
  xdotool keyup --window "$window" ctrl
}
frames_in() { ffprobe -v error -count_frames -show_entries stream=nb_read_frames,r_frame_rate -of csv=p=0 "$1"; }

"$zorban" --record "$out/session.rec" >"$out/game.log" 2>&1 &
game_pid=$!
window=$(timeout 60 xdotool search --sync --name '^zorban: play' | head -n 1)

xdotool keydown --window "$window" p
before=$(next_checkpoint)
sleep 31
walked=$(next_checkpoint)
past_clip_key
wait_title "making the last 30 s clip: $XDG_VIDEOS_DIR/zorban/zorban-.*\.mp4"
wait_title "clip saved: "
saved=$(next_checkpoint)
xdotool keyup --window "$window" p

# Steps a second over the walk, and from its end over the making of the clip.
set -- $before $walked $saved
walk_ms=$(($3 - $1)) walk_steps=$(($4 - $2))
made_ms=$(($5 - $3)) made_steps=$(($6 - $4))
echo "walking: $walk_steps steps in $walk_ms ms; while the clip was made: $made_steps steps in $made_ms ms"
# No slower than 95% of the walk's own pace (the window's budget, one step a retrace).
[ $((made_steps * walk_ms * 100)) -ge $((walk_steps * made_ms * 95)) ] ||
  { echo "the session slowed while the clip was made"; exit 1; }

clip=$(ls "$XDG_VIDEOS_DIR"/zorban/zorban-*.mp4)
rate_frames=$(frames_in "$clip")
[ "$rate_frames" = "35043/500,$past_frames" ] ||
  { echo "the clip holds $rate_frames (rate, frames), not 35043/500,$past_frames"; exit 1; }

# Cut by SIGTERM while being made, the second clip is finished, never left broken.
past_clip_key
wait_title "making the last 30 s clip: "
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { echo "the game ended with status $status"; cat "$out/game.log"; exit 1; }
grep -q "^zorban: clip saved: $XDG_VIDEOS_DIR/zorban/zorban-" "$out/game.log" ||
  { echo "the clip cut by SIGTERM was not finished:"; cat "$out/game.log"; exit 1; }
[ "$(ls "$XDG_VIDEOS_DIR"/zorban | wc -l)" = 2 ] || { echo "videos: $(ls "$XDG_VIDEOS_DIR"/zorban)"; exit 1; }
for clip in "$XDG_VIDEOS_DIR"/zorban/*; do
  [ "$(frames_in "$clip")" = "35043/500,$past_frames" ] || { echo "$clip holds $(frames_in "$clip")"; exit 1; }
done
echo "past clip test passed"

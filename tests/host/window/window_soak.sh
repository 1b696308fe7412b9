#!/bin/sh
# An hour of session time in the window on a virtual X display, unpaced (--fps 0: the program
# runs as fast as it can, the window shows a frame at each refresh of the display), with walks
# and undos held as a person holds keys all along, until its recording's checkpoints say it has
# played the hour. Checks that the undos were taken (the title tells each), that the window
# still takes keys and ends well at the end, that the session reached the hour, and that its
# memory stays bounded: the whole session's history is kept, so memory grows, but by no more
# than the history is allowed an hour of session time (history_mb_an_hour), counted from the
# first reading. Prints the figures. Skipped (status 77) without Xvfb.
# Usage: window_soak.sh ZORBAN OUT
set -eu
zorban=$1 out=$2

. "$(dirname "$0")/display.sh"
need_tools Xvfb xdotool

# One hour at the 320 x 200 mode's 70.086 frames a second.
hour_steps=252310
history_mb_an_hour=100

open_display "$out"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
rss_kb() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game_pid/status"; }
start_game() {  # END_STATE
  rm -f "$out/soak.rec"*
  "$zorban" --fps 0 --dump-state "$1" --record "$out/soak.rec" >"$out/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout 60 xdotool search --sync --name '^zorban: play' | head -n 1)
}
# Ends the game by SIGTERM, with status 0; its end state says the step it reached.
stop_game() {
  kill -TERM "$game_pid"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || { echo "the game ended with status $status"; cat "$out/game.log"; exit 1; }
}
end_step() { sed -n 's/^  "step": \([0-9]*\),$/\1/p' "$1"; }

# The step the session has reached: its recording's last checkpoint, while the recording is
# written under its temporary name.
live_step() {
  sed -n 's/^# checkpoint: step \([0-9]*\) .*/\1/p' "$out/soak.rec".?????? 2>/dev/null | tail -n 1
}
# A run that cannot reach the hour in this long fails rather than runs on.
longest_ms=600000

start_game "$out/end.json"
started=$(now_ms)
: >"$out/memory.txt"
round=0 undone=0 step=0
while [ "$step" -lt "$hour_steps" ]; do
  kill -0 "$game_pid" 2>/dev/null || { echo "the window stopped:"; cat "$out/game.log"; exit 1; }
  [ $(($(now_ms) - started)) -lt "$longest_ms" ] ||
    { echo "the session reached step $step in $((longest_ms / 1000)) s, short of an hour"; exit 1; }
  step=$(live_step)
  step=${step:-0}
  echo "$step $(rss_kb)" >>"$out/memory.txt"
  round=$((round + 1))
  hold P 0.15
  hold O 0.12
  hold ctrl+z 0.1
  case "$(xdotool getwindowname "$window")" in *"undone: back to step"*) undone=$((undone + 1)) ;; esac
  if [ $((round % 3)) = 0 ]; then hold ctrl+y 0.1; fi
  if [ $((round % 5)) = 0 ]; then hold P 0.4; fi
done
echo "$(live_step) $(rss_kb)" >>"$out/memory.txt"
# It still takes keys: Pause holds it, and goes on.
hold Pause 0.1
timeout 30 sh -c 'until xdotool getwindowname "$1" | grep -q "^zorban: play.*paused"; do
  sleep 0.1; done' _ "$window" || { echo "after the hour the window does not pause"; exit 1; }
hold Pause 0.1
stop_game
took_ms=$(($(now_ms) - started))

[ $((undone * 2)) -ge "$round" ] ||
  { echo "only $undone of $round undos were taken (the title told no undo)"; exit 1; }
steps=$(end_step "$out/end.json")
[ "$steps" -ge "$hour_steps" ] ||
  { echo "the session reached step $steps, short of an hour ($hour_steps)"; exit 1; }
# The first reading, and the peaks of the first and the second half of the run, in KB.
awk -v half=$((hour_steps / 2)) -v allowed_mb=$history_mb_an_hour -v steps="$steps" \
  -v took="$took_ms" -v rounds="$round" -v undone="$undone" '
  NR == 1 { start = $2 }
  $1 < half { if ($2 > first) first = $2 }
  $1 >= half { if ($2 > second) second = $2 }
  END {
    hours = steps / 70.086 / 3600
    printf "window soak: %d steps (%.1f hours of session time) in %.0f s, %d rounds of walks and undos (%d undos taken)\n",
      steps, hours, took / 1000, rounds, undone
    printf "memory: %.1f MB at the start, first half peak %.1f MB, second half peak %.1f MB\n",
      start / 1024, first / 1024, second / 1024
    peak = first > second ? first : second
    if (peak - start > allowed_mb * 1024 * hours) {
      printf "memory grows: %.1f MB more than at the start, where the history may keep %.0f MB in %.1f hours\n",
        (peak - start) / 1024, allowed_mb * hours, hours
      exit 1
    }
  }' "$out/memory.txt"

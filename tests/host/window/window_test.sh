#!/bin/sh
# The game in a window on a virtual X display: keys and clicks from xdotool, screenshots
# checked against the headless host's dumps of the same input. Skipped (status 77) without
# Xvfb. Leaves its shots and dumps in OUT; OUT/window.png is the picture for the docs.
# Usage: window_test.sh ZORBAN CLOSE_WINDOW CHECK_SHOT POINTER_SHOWN OUT
set -eu
zorban=$1 close_window=$2 check=$3 pointer_shown=$4 out=$5

. "$(dirname "$0")/display.sh"
need_tools Xvfb xdotool xprop import
open_display "$out"
# Screenshots go to OUT/pictures.
export XDG_PICTURES_DIR="$out/pictures"
state_file="$HOME/.local/state/zorban/window"

headless() {  # NAME STEPS SCRIPT-LINES: a headless run of the same input, dumped at STEPS
  # into OUT/headless_NAME.*
  printf '%s\n' "$3" >"$out/headless_$1.script"
  "$zorban" --headless --script "$out/headless_$1.script" --steps "$2" \
    --dump-png "$out/headless_$1.png" --dump-text "$out/headless_$1.txt"
}
shot() { import -window "$window" "$out/$1.png"; }
# Keys (one, or a chord as ctrl+F3) held as a person holds them: down, SECONDS, up.
press() {  # KEYS [SECONDS]
  xdotool keydown --window "$window" "$1"
  sleep "${2:-0.1}"
  xdotool keyup --window "$window" "$1"
}
# A left click as a person gives it, at the pointer.
click() {
  xdotool mousedown --window "$window" 1
  sleep 0.1
  xdotool mouseup --window "$window" 1
}
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
expect_title() {
  until_true title_is "$1" || { echo "title is '$(xdotool getwindowname "$window")', not '$1'"; exit 1; }
}
pointer_is() { [ "$("$pointer_shown")" = "$1" ]; }
expect_pointer() {  # WHERE shown|hidden
  until_true pointer_is "$2" || { echo "the pointer is not $2 $1"; exit 1; }
}
# The pointer's place in the window for a back-buffer pixel: each screen pixel is 2 x 2.4
# window pixels at unit size.
window_x() { echo $((2 * ($1 + 16) + 1)); }
window_y() { echo $((($1 + 7) * 12 / 5 + 1)); }
start_game() {  # OPTIONS...: starts the game and waits for its window
  "$zorban" "$@" >"$out/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout $patience xdotool search --sync --name '^zorban: (play|edit)' | head -n 1)
}
# Ends the game by SIGTERM (or by asking its window to close) within LIMIT_MS, with status 0.
stop_game() {  # [term|close [LIMIT_MS]]
  how=${1:-term} limit_ms=${2:-5000}
  started=$(date +%s%N)
  if [ "$how" = close ]; then "$close_window" "$window"; else kill -TERM "$game_pid"; fi
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  took_ms=$((($(date +%s%N) - started) / 1000000))
  [ "$status" = 0 ] || { echo "$how: the game ended with status $status"; cat "$out/game.log"; exit 1; }
  [ "$took_ms" -lt "$limit_ms" ] || { echo "$how: the game took $took_ms ms to end"; exit 1; }
}
# Takes shot NAME until `check_shot MODE shot ARGS...` holds, for up to $patience seconds.
shot_holds() {  # NAME MODE ARGS...
  name=$1 mode=$2
  shift 2
  shot "$name"
  "$check" "$mode" "$out/$name.png" "$@" >/dev/null 2>&1
}
shot_until() {  # NAME MODE ARGS...
  until_true shot_holds "$@" && return 0
  name=$1 mode=$2
  shift 2
  "$check" "$mode" "$out/$name.png" "$@"
}
# Waits for the line ending in TEXT in the recording REC.
# While the session goes, its recording is written next to its place under a temporary name
# (REC.XXXXXX), and REC is not there yet: it is put in place when the session ends.
recording_has() { [ ! -e "$1" ] && grep -qs " $2\$" "$1".??????; }
expect_recorded() {  # REC TEXT
  until_true recording_has "$1" "$2" ||
    { echo "the recording has no '$2' (or is in place too soon):"; cat "$1"*; exit 1; }
}

headless play_a 40 "# nothing pressed"
headless play_b 80 "# nothing pressed"
headless menu 60 "2 press F12
4 release F12"
# The editor's menu with its choice one and two options down.
headless menu_down 60 "2 press F12
4 release F12
10 press Down
11 release Down"
headless menu_down_twice 60 "2 press F12
4 release F12
10 press Down
11 release Down
20 press Down
21 release Down"
# The cursor goes to back-buffer (200, 30): the sky, with nothing to select.
cursor_x=200 cursor_y=30
objects="2 press F12
4 release F12
10 press Down
11 release Down
20 press Down
21 release Down
30 press Enter
31 release Enter
40 mouse $cursor_x $cursor_y none
41 mouse $cursor_x $cursor_y left
42 mouse $cursor_x $cursor_y none"
headless objects 80 "$objects"
headless objects_elsewhere 80 "$objects
50 mouse 40 120 none"

"$zorban" --scaling nearest >"$out/game.log" 2>&1 &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^zorban: play' | head -n 1)
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$geometry" = "1296x536" ] || { echo "window is $geometry, not 1296x536"; exit 1; }
# The window has the game's icon, the 64-pixel one.
xprop -id "$window" _NET_WM_ICON | grep -aq "Icon (64 x 64):" ||
  { echo "the window has no icon of 64 x 64:"; xprop -id "$window" _NET_WM_ICON | head -n 2; exit 1; }
# The window manager is told the smallest size: three quarters of the first.
xprop -id "$window" WM_NORMAL_HINTS | grep -q "program specified minimum size: 972 by 402" ||
  { echo "no minimum size for the window manager:"; xprop -id "$window" WM_NORMAL_HINTS; exit 1; }

shot_until play_1 panel "$out/headless_play_a.png"
# The strip below the screens lists the keys after the start.
"$check" strip_line "$out/play_1.png" 0 \
  "O/P walk  F12 editor  Esc quits  Alt+Enter full screen  Ctrl+F2 save snapshot"
cp "$out/play_1.png" "$out/strip_play.png"
shot_until play_2 moving "$out/play_1.png" "$out/headless_play_a.png" "$out/headless_play_b.png"
expect_title "zorban: play"
# In play mode the game draws no cursor: the system pointer shows over the play window.
xdotool mousemove --window "$window" "$(window_x 100)" "$(window_y 50)"
expect_pointer "in play mode" shown

# Pause holds the whole PC: the picture stands still until Ctrl+P goes on.
press Pause
expect_title "zorban: play, paused"
shot_until paused_1 strip_line 0 "paused: Pause/Ctrl+P goes on, Ctrl+Left/Ctrl+Right a frame"
sleep 0.5
shot paused_2
"$check" same "$out/paused_1.png" "$out/paused_2.png"
# The screenshot key, while paused: the game screen as the window shows it and the headless
# host dumps its panel, and the text screen as the headless host dumps it.
press ctrl+F5
# The title says so for a few seconds: looked at first, while it must.
until_true sh -c 'xdotool getwindowname "$1" | grep -q "^zorban: play, paused - screenshot saved: "' \
  _ "$window" || { echo "the title does not announce the screenshot"; exit 1; }
until_true sh -c 'ls "$1"/zorban-*-text.png' _ "$out/pictures/zorban" >/dev/null 2>&1 ||
  { echo "no screenshots in $out/pictures/zorban"; exit 1; }
"$check" shows "$out/paused_2.png" "$out"/pictures/zorban/zorban-*-game.png
"$check" panel "$out/paused_2.png" "$out/headless_play_a.png"
"$check" text_picture "$out"/pictures/zorban/zorban-*-text.png "$out/headless_play_a.txt"
press ctrl+p
until_true title_is "zorban: play" || { echo "the pause does not end"; exit 1; }
going_on() { shot going_on; ! "$check" same "$out/paused_2.png" "$out/going_on.png" >/dev/null 2>&1; }
until_true going_on || { echo "the picture stands still after the pause"; exit 1; }

# Alt+Enter with no window manager: the window covers the display with the picture whole, and
# comes back as it was.
press alt+Return
until_true sh -c 'xdotool getwindowgeometry "$1" | grep -q "Geometry: 1728x1080"' _ "$window" ||
  { echo "Alt+Enter: the window does not cover the display"; exit 1; }
export CHECK_SHOT_FULLSCREEN=1
shot_until fullscreen panel "$out/headless_play_a.png"
unset CHECK_SHOT_FULLSCREEN
# Paused in full screen, the strip lies over the screens' bottom edge.
press Pause
expect_title "zorban: play, paused"
sleep 0.3
shot strip_paused_fullscreen
press Pause
expect_title "zorban: play"
press alt+Return
until_true sh -c 'xdotool getwindowgeometry "$1" | grep -q "Geometry: 1296x536"' _ "$window" ||
  { echo "Alt+Enter: the window does not come back to its size"; exit 1; }
shot_until windowed_again panel "$out/headless_play_a.png"

press F12
shot_until menu text "$out/headless_menu.txt"
cp "$out/menu.png" "$out/window.png"
expect_title "zorban: edit"

# "Move the objects", then a click on the game screen: the cursor lies under the pointer.
# Each key is seen taken before the next; a Down held 80 ms, as a person taps it, moves the
# menu one item.
choose_move_objects() {
  press Down 0.08
  shot_until menu_down text "$out/headless_menu_down.txt"
  press Down 0.08
  shot_until menu_down_twice text "$out/headless_menu_down_twice.txt"
  press Return
  shot_until objects text "$out/headless_objects.txt"
}
choose_move_objects
xdotool mousemove --window "$window" "$(window_x $cursor_x)" "$(window_y $cursor_y)"
click
shot_until cursor cursor "$out/headless_objects.png" "$out/headless_objects_elsewhere.png" $cursor_x $cursor_y
# The system pointer hides where the game's cursor is drawn, and only there.
expect_pointer "over the play window in edit mode" hidden
xdotool mousemove --window "$window" "$(window_x $cursor_x)" "$(window_y 180)"
expect_pointer "over the panel in edit mode" shown

# Closing the window ends the program through Escape, with status 0.
"$close_window" "$window"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { echo "the game ended with status $status"; cat "$out/game.log"; exit 1; }

# The window's place is remembered: moved and resized, it comes back so; --reset-window forgets.
grep -q '^beside [0-9-]* [0-9-]* 1296 536 window$' "$state_file" ||
  { echo "the window's place was not remembered:"; cat "$state_file"; exit 1; }
start_game
xdotool windowsize --sync "$window" 1000 600
xdotool windowmove --sync "$window" 50 60
stop_game
start_game
geometry=$(xdotool getwindowgeometry "$window" | tr -d '\n')
stop_game
case "$geometry" in
  *"Position: 50,60 "*"Geometry: 1000x600"*) ;;
  *) echo "after a restart the window is at $geometry, not 1000x600 at 50,60"; exit 1 ;;
esac
start_game --reset-window
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
stop_game
[ "$geometry" = "1296x536" ] || { echo "--reset-window gives $geometry, not 1296x536"; exit 1; }
# Left in full screen, the window comes back in full screen, and leaves it for its own size:
# what is remembered is the window's place, never the full screen's.
start_game
hold alt+Return 0.1
until_true sh -c 'xdotool getwindowgeometry "$1" | grep -q "Geometry: 1728x1080"' _ "$window" ||
  { echo "Alt+Enter: the window does not cover the display"; exit 1; }
stop_game
grep -q '^beside [0-9-]* [0-9-]* 1296 536 fullscreen$' "$state_file" ||
  { echo "the full screen window's place was not remembered:"; cat "$state_file"; exit 1; }
start_game
until_true sh -c 'xdotool getwindowgeometry "$1" | grep -q "Geometry: 1728x1080"' _ "$window" ||
  { echo "the window left in full screen does not come back in it"; exit 1; }
hold alt+Return 0.1
until_true sh -c 'xdotool getwindowgeometry "$1" | grep -q "Geometry: 1296x536"' _ "$window" ||
  { echo "the window from full screen does not come back to its size"; exit 1; }
stop_game
# A remembered place larger than the display and off it opens inside the display.
printf 'beside 5000 -3000 9000 9000 window\n' >"$state_file"
start_game
geometry=$(xdotool getwindowgeometry "$window" | tr -d '\n')
stop_game
case "$geometry" in
  *"Position: 0,0 "*"Geometry: 1728x1080"*) ;;
  *) echo "a remembered 9000x9000 window opens at $geometry, not inside the 1728x1080 display"; exit 1 ;;
esac
rm "$state_file"

# At one frame a second, SIGTERM and a close request still end the program at once, not at
# the next frame.
start_game --fps 1
stop_game term 300
start_game --fps 1
stop_game close 300

# Without the text screen, edit mode says why nothing seems to happen.
start_game --text-screen none
press F12
expect_title "zorban: edit - editor: the text screen is off"
stop_game

# A recorded session replays headless to the window's own dumps at exit, and a snapshot saved
# in it with Ctrl+F2 carries on in a window (--load-state, Ctrl+F3) and headless.
snapshots="$HOME/.local/share/zorban/snapshots"
start_game --record "$out/session.rec" --dump-state "$out/window_end.json" \
  --dump-raw "$out/window_end.raw" --dump-text "$out/window_end.txt"
expect_title "zorban: play, recording"
press F12
shot_until menu text "$out/headless_menu.txt"
choose_move_objects
# A drag of the hero, from his head down and to the right; each move and button is seen in
# the recording before the next.
xdotool mousemove --window "$window" "$(window_x 80)" "$(window_y 80)"
expect_recorded "$out/session.rec" "mouse 80 80 none"
xdotool mousedown --window "$window" 1
expect_recorded "$out/session.rec" "mouse 80 80 left"
xdotool mousemove --window "$window" "$(window_x 100)" "$(window_y 90)"
expect_recorded "$out/session.rec" "mouse 100 90 left"
xdotool mouseup --window "$window" 1
expect_recorded "$out/session.rec" "mouse 100 90 none"
# The strip says what the editor has: the type F1 and F2 give, the hero selected, the legend.
xdotool mousemove --window "$window" "$(window_x 75)" "$(window_y 105)"
click
expect_recorded "$out/session.rec" "mouse 75 105 left"
xdotool mousemove --window "$window" "$(window_x 200)" "$(window_y 30)"
expect_recorded "$out/session.rec" "mouse 200 30 none"
shot_until strip_edit strip_line 0 "editor: new objects LEAFPLAT (F1/F2)  selected PLAYER, speed 1 (F5/F6)"
"$check" strip_line "$out/strip_edit.png" 1 \
  "outlines: cyan the objects, yellow the selected one's limits, magenta its start"
# A platform made with Left Shift and a click, deleted with Backspace and a click, undone: the
# machine held Backspace at the click undone, and is given its release, so a plain click
# afterwards selects the platform and leaves it.
xdotool keydown --window "$window" Shift_L
expect_recorded "$out/session.rec" "press LShift"
click
xdotool keyup --window "$window" Shift_L
expect_recorded "$out/session.rec" "release LShift"
xdotool keydown --window "$window" BackSpace
expect_recorded "$out/session.rec" "press Backspace"
click
xdotool keyup --window "$window" BackSpace
expect_recorded "$out/session.rec" "release Backspace"
press ctrl+z
expect_recorded "$out/session.rec" "undo"
click
until_true sh -c '[ "$(cat "$1".?????? | grep -c " mouse 200 30 left$")" -ge 3 ]' _ "$out/session.rec" ||
  { echo "the click after the undo is not in the recording:"; cat "$out/session.rec"*; exit 1; }
press ctrl+F2
expect_title "zorban: edit, recording - snapshot saved: snapshot-0001.snap"
press ctrl+F3
expect_title "zorban: edit, recording - no snapshot loads while recording (the recording would not replay)"
# Only the press: the program has ended before a release could reach its window.
xdotool keydown --window "$window" Escape
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { echo "the recorded session ended with status $status"; cat "$out/game.log"; exit 1; }
grep -q '^# zorban recording$' "$out/session.rec" && grep -q ' press Esc$' "$out/session.rec" ||
  { echo "the recording is not whole:"; cat "$out/session.rec"; exit 1; }
"$zorban" --headless --script "$out/session.rec" --dump-state "$out/replay_end.json" \
  --dump-raw "$out/replay_end.raw" --dump-text "$out/replay_end.txt"
for dump in json raw txt; do
  cmp "$out/window_end.$dump" "$out/replay_end.$dump" ||
    { echo "the headless replay's $dump dump differs from the window's"; exit 1; }
done
grep -q ' mouse .* left$' "$out/session.rec" ||
  { echo "the recording holds no drag:"; cat "$out/session.rec"; exit 1; }
awk '/ undo$/ { getline; print; exit }' "$out/session.rec" | grep -q ' release Backspace$' ||
  { echo "no release of Backspace after the undo:"; cat "$out/session.rec"; exit 1; }
"$zorban" --headless --script "$out/headless_objects.script" --steps 80 \
  --dump-state "$out/objects_start.json"
[ "$(jq '.objects | length' "$out/window_end.json")" = \
  "$(($(jq '.objects | length' "$out/objects_start.json") + 1))" ] ||
  { echo "the platform made is not there at the end"; exit 1; }
# The window plays the recording back to the same end.
"$zorban" --replay "$out/session.rec" --dump-state "$out/watched_end.json" >"$out/game.log" 2>&1 &
game_pid=$!
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { echo "the replay ended with status $status"; cat "$out/game.log"; exit 1; }
cmp "$out/window_end.json" "$out/watched_end.json" ||
  { echo "the window's replay ends elsewhere than the session"; exit 1; }

start_game --load-state "$snapshots/snapshot-0001.snap"
expect_title "zorban: edit"
stop_game
# Ctrl+F3 opens the picker, newest first; the damaged newest cannot be chosen, so Enter loads
# the older one. Escape closes the picker without loading and without ending the program.
head -c 100 "$snapshots/snapshot-0001.snap" >"$snapshots/snapshot-0002.snap"
# The middle of the second row of the picker, over the game's pane at unit size.
picker_row_x=300 picker_row2_y=196
start_game
expect_title "zorban: play"
press ctrl+F3
expect_title "zorban: play - choose a snapshot to load"
shot picker_open
press Escape
expect_title "zorban: play - no snapshot loaded"
kill -0 "$game_pid" || { echo "Escape in the picker ended the program"; exit 1; }
press ctrl+F3
expect_title "zorban: play - choose a snapshot to load"
press Up
press Return
expect_title "zorban: edit - snapshot loaded: snapshot-0001.snap"
stop_game
# A click on the older one's row loads it too.
start_game
expect_title "zorban: play"
press ctrl+F3
expect_title "zorban: play - choose a snapshot to load"
xdotool mousemove --window "$window" "$picker_row_x" "$picker_row2_y"
click
expect_title "zorban: edit - snapshot loaded: snapshot-0001.snap"
stop_game
# With a newer loadable copy, keys held as a person holds them: Down goes to the older one past
# the damaged, Up back to the newer. The picker judges its files while it is open, so it is
# given a moment to judge these three.
cp "$snapshots/snapshot-0001.snap" "$snapshots/snapshot-0003.snap"
hold_key() { xdotool keydown --window "$window" "$1"; sleep 0.1; xdotool keyup --window "$window" "$1"; }
open_picker() {
  start_game
  expect_title "zorban: play"
  hold_key ctrl+F3
  expect_title "zorban: play - choose a snapshot to load"
  sleep 0.3
}
open_picker
hold_key Down
hold_key Up
hold_key Return
expect_title "zorban: edit - snapshot loaded: snapshot-0003.snap"
stop_game
open_picker
hold_key Down
hold_key Return
expect_title "zorban: edit - snapshot loaded: snapshot-0001.snap"
stop_game
rm "$snapshots/snapshot-0002.snap" "$snapshots/snapshot-0003.snap"
saved_step=$(sed -n 's/^\([0-9]*\) .*/\1/p' "$out/session.rec" | tail -n 1)
"$zorban" --headless --load-state "$snapshots/snapshot-0001.snap" --steps "$saved_step" \
  --dump-state "$out/from_snapshot.json" ||
  { echo "a headless run does not start from the window's snapshot"; exit 1; }

# Ctrl+F9 starts a clip of what comes and again ends it, saved by date and time in the videos
# folder; one still being made when the program ends (SIGTERM) is finished then. The keys are
# held as a person holds them.
export XDG_VIDEOS_DIR="$out/videos"
clip_key() {
  xdotool keydown --window "$window" ctrl
  sleep 0.1
  xdotool keydown --window "$window" F9
  sleep 0.1
  xdotool keyup --window "$window" F9
  xdotool keyup --window "$window" ctrl
}
frames_in() { ffprobe -v error -count_frames -show_entries stream=nb_read_frames,r_frame_rate -of csv=p=0 "$1"; }
start_game
expect_title "zorban: play"
clip_key
until_true sh -c 'xdotool getwindowname "$1" | grep -q "^zorban: play - clip started (Ctrl+F9 ends it): $2/zorban/zorban-.*\.mp4$"' \
  _ "$window" "$XDG_VIDEOS_DIR" || { echo "the title does not announce the clip"; exit 1; }
xdotool keydown --window "$window" p
sleep 1
xdotool keyup --window "$window" p
clip_key
until_true sh -c 'xdotool getwindowname "$1" | grep -q "^zorban: play - clip saved: "' _ "$window" ||
  { echo "the title does not say the clip was saved"; exit 1; }
clip=$(ls "$XDG_VIDEOS_DIR"/zorban/zorban-*.mp4)
# A frame a retrace, 70.086 a second, over the second and more that P was held.
rate_frames=$(frames_in "$clip")
[ "${rate_frames%,*}" = 35043/500 ] && [ "${rate_frames#*,}" -gt 70 ] ||
  { echo "the clip holds $rate_frames (rate, frames)"; exit 1; }
clip_key
until_true sh -c 'xdotool getwindowname "$1" | grep -q "^zorban: play - clip started"' _ "$window" ||
  { echo "the second clip does not start"; exit 1; }
sleep 0.5
stop_game term
grep -q "^zorban: clip saved: $XDG_VIDEOS_DIR/zorban/zorban-" "$out/game.log" ||
  { echo "the clip cut by SIGTERM was not finished:"; cat "$out/game.log"; exit 1; }
[ "$(ls "$XDG_VIDEOS_DIR"/zorban | wc -l)" = 2 ] || { echo "videos: $(ls "$XDG_VIDEOS_DIR"/zorban)"; exit 1; }
for clip in "$XDG_VIDEOS_DIR"/zorban/*; do
  rate_frames=$(frames_in "$clip")
  [ "${rate_frames#*,}" -gt 0 ] || { echo "$clip holds no frame"; exit 1; }
done

# A bad settings file stops the window with a message naming its line; headless runs read none.
mkdir -p "$HOME/.config/zorban"
printf 'scaling = nearest\nphosphor = pink\n' >"$HOME/.config/zorban/zorban.conf"
status=0
"$zorban" >"$out/settings.log" 2>&1 || status=$?
[ "$status" = 2 ] && grep -q "zorban.conf:2: phosphor: 'pink' is not one of amber, green, white" "$out/settings.log" ||
  { echo "a bad settings file gave status $status:"; cat "$out/settings.log"; exit 1; }
"$zorban" --headless --steps 2 || { echo "a bad settings file stopped a headless run"; exit 1; }
echo "window test passed"

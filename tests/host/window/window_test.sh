#!/bin/sh
# The game in a window on a virtual X display: keys and clicks from xdotool, screenshots
# checked against the headless host's dumps of the same input. Skipped (status 77) without
# Xvfb. Leaves its shots and dumps in OUT; OUT/window.png is the picture for the docs.
# Usage: window_test.sh ZORBAN CLOSE_WINDOW CHECK_SHOT OUT
set -eu
zorban=$1 close_window=$2 check=$3 out=$4

for tool in Xvfb xdotool import; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

rm -rf "$out"
mkdir -p "$out/home"
# No user settings reach the test.
export HOME="$out/home"
unset XDG_CONFIG_HOME

xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A desktop whose three quarters make the window exactly two panes at unit size.
Xvfb -displayfd 1 -screen 0 1728x1080x24 -nolisten tcp >"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.05; done
[ -s "$out/display" ] || { echo "Xvfb did not start:"; cat "$out/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$out/display")"

headless() {  # NAME STEPS SCRIPT-LINES: a headless run of the same input, dumped at STEPS
  # into OUT/headless_NAME.*
  printf '%s\n' "$3" >"$out/headless_$1.script"
  "$zorban" --headless --script "$out/headless_$1.script" --steps "$2" \
    --dump-png "$out/headless_$1.png" --dump-text "$out/headless_$1.txt"
}
shot() { import -window "$window" "$out/$1.png"; }
# Takes shot NAME until `check_shot MODE shot ARGS...` holds, for up to 10 seconds.
shot_until() {
  name=$1 mode=$2
  shift 2
  for _ in $(seq 50); do
    shot "$name"
    "$check" "$mode" "$out/$name.png" "$@" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  "$check" "$mode" "$out/$name.png" "$@"
}

headless play_a 40 "# nothing pressed"
headless play_b 80 "# nothing pressed"
headless menu 60 "2 press F12
4 release F12"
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
window=$(timeout 10 xdotool search --sync --name '^zorban$' | head -n 1)
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$geometry" = "1296x480" ] || { echo "window is $geometry, not 1296x480"; exit 1; }

shot_until play_1 panel "$out/headless_play_a.png"
sleep 0.3
shot play_2
"$check" moving "$out/play_1.png" "$out/play_2.png" "$out/headless_play_a.png" "$out/headless_play_b.png"

xdotool key --window "$window" F12
shot_until menu text "$out/headless_menu.txt"
cp "$out/menu.png" "$out/window.png"

# "Move the objects", then a click on the game screen: the cursor lies under the pointer.
xdotool key --window "$window" Down
sleep 0.1
xdotool key --window "$window" Down
sleep 0.1
xdotool key --window "$window" Return
shot_until objects text "$out/headless_objects.txt"
# The pointer's place in the window for that back-buffer pixel: each screen pixel is 2 x 2.4
# window pixels at unit size.
pointer_x=$((2 * (cursor_x + 16) + 1))
pointer_y=$(((cursor_y + 7) * 12 / 5 + 1))
xdotool mousemove --window "$window" $pointer_x $pointer_y click 1
shot_until cursor cursor "$out/headless_objects.png" "$out/headless_objects_elsewhere.png" $cursor_x $cursor_y

# Closing the window ends the program through Escape, with status 0.
"$close_window" "$window"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { echo "the game ended with status $status"; cat "$out/game.log"; exit 1; }
echo "window test passed"

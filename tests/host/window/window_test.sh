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
  printf '%s\n' "$3" >"$out/$1.script"
  "$zorban" --headless --script "$out/$1.script" --steps "$2" \
    --dump-png "$out/$1.png" --dump-text "$out/$1.txt"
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

"$zorban" --scaling nearest >"$out/game.log" 2>&1 &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^zorban$' | head -n 1)
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$geometry" = "1296x480" ] || { echo "window is $geometry, not 1296x480"; exit 1; }

shot_until play_1 panel "$out/play_a.png"
sleep 0.3
shot play_2
"$check" moving "$out/play_1.png" "$out/play_2.png" "$out/play_a.png" "$out/play_b.png"

xdotool key --window "$window" F12
shot_until menu text "$out/menu.txt"
cp "$out/menu.png" "$out/window.png"

# Closing the window ends the program through Escape, with status 0.
"$close_window" "$window"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { echo "the game ended with status $status"; cat "$out/game.log"; exit 1; }
echo "window test passed"

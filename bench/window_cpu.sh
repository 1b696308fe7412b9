#!/bin/sh
# The window's processor time per frame on a virtual X display: the game at its default rate,
# for each place of the text screen and each scaling, CPU time (user and system, all threads)
# of the process over SECONDS of a paced run after a second's start, divided by the frames due
# in that time. With
# the renderer the window chooses (SDL's software one, since OpenGL here is Mesa's software
# rasteriser), and with SDL's OpenGL renderer forced.
# Usage: window_cpu.sh ZORBAN [SECONDS]
set -eu
zorban=$1 seconds=${2:-10}
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null 2>&1 || { echo "  skipped: $tool is not installed"; exit 0; }
done
out=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT
Xvfb -displayfd 1 -screen 0 1728x1080x24 -nolisten tcp >"$out/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$out/display")" HOME="$out"
unset XDG_CONFIG_HOME XDG_STATE_HOME

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {  # NAME OPTIONS..., with SDL_RENDER_DRIVER set or not
  name=$1
  shift
  "$zorban" "$@" >/dev/null 2>&1 &
  game_pid=$!
  timeout 10 xdotool search --sync --name '^zorban: play' >/dev/null
  sleep 1
  before=$(cpu_ticks $game_pid)
  sleep "$seconds"
  after=$(cpu_ticks $game_pid)
  kill "$game_pid"
  wait "$game_pid" || true
  game_pid=""
  echo "$before $after $(getconf CLK_TCK)" | awk -v s="$seconds" -v name="$name" '{
    ms = ($2 - $1) * 1000 / $3
    printf "  %-44s %6.2f ms of CPU a frame (%.0f%% of a core)\n", name, ms / (s * 70.086), ms / (s * 10) }'
}
for place in beside window none; do
  for scaling in smooth nearest integer; do
    measure "chosen renderer, $place, $scaling" --text-screen $place --scaling $scaling
  done
done
measure "chosen renderer, beside, smooth, vsync off" --vsync off
SDL_RENDER_DRIVER=opengl measure "OpenGL renderer, smooth"
SDL_RENDER_DRIVER=opengl measure "OpenGL renderer, nearest" --scaling nearest

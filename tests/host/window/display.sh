# What the window's tests share, sourced by them (sh): the tools they need, a fresh OUT with a
# home of its own, a virtual X display, and keys held as a person holds them.
#   need_tools TOOL...   exits with status 77 (skipped) when one is not installed
#   open_display OUT     empties OUT, makes OUT/home the home, starts Xvfb and exports DISPLAY;
#                        on exit, Xvfb and the game ($game_pid, when set) are ended
#   hold KEYS SECONDS    holds the keys (xdotool names, joined by +) down in $window

need_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (scripts/install-deps installs it)"
      exit 77
    fi
  done
}

xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}

open_display() {  # OUT
  rm -rf "$1"
  mkdir -p "$1/home"
  # No user settings, remembered windows or snapshots reach the test.
  export HOME="$1/home"
  unset XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME
  trap cleanup EXIT
  # A desktop whose three quarters make the window exactly two panes and the strip at unit size.
  Xvfb -displayfd 1 -screen 0 1728x1080x24 -nolisten tcp >"$1/display" 2>"$1/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
  [ -s "$1/display" ] || { echo "Xvfb did not start:"; cat "$1/xvfb.log"; exit 1; }
  DISPLAY=":$(cat "$1/display")"
  export DISPLAY
}

hold() {  # KEYS SECONDS
  xdotool keydown --window "$window" "$1"
  sleep "$2"
  xdotool keyup --window "$window" "$1"
}

# How long a wait lasts, in seconds: long enough for a loaded machine of two cores.
patience=60
# Waits up to $patience seconds for something to hold.
until_true() {
  deadline=$(($(date +%s) + patience))
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

#!/bin/sh
# Kept sessions in a real window (display.sh): a session killed by SIGKILL after some presses
# is resumed by --resume to the state its journal replays to headless, and Ctrl+Z goes back
# through the presses before the kill; a session ended by Escape, its last frame's picture kept,
# resumed, is held on its end, and Ctrl+Z is the session just before the Escape; the picker
# (Ctrl+F3) lists the past sessions after the snapshots, refuses one of another build, and
# resumes the oldest one chosen as its journal replays. Skipped (status 77) without Xvfb.
# Usage: journal_test.sh ZORBAN OUT
set -eu
zorban=$1 out=$2

. "$(dirname "$0")/display.sh"
need_tools Xvfb xdotool
open_display "$out"
sessions="$HOME/.local/state/zorban/sessions"
snapshots="$HOME/.local/share/zorban/snapshots"

title_has() { xdotool getwindowname "$window" | grep -q -- "$1"; }
expect_title() {  # TEXT (a pattern)
  until_true title_has "$1" ||
    { echo "the title is '$(xdotool getwindowname "$window")', without '$1'"; exit 1; }
}
start_game() {  # OPTIONS...
  "$zorban" "$@" >>"$out/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout $patience xdotool search --sync --name '^zorban: (play|edit)' | head -n 1)
}
newest_journal() { printf '%s\n' "$sessions"/session-*.journal | tail -n 1; }
journal_has() { grep -qs " $1\$" "$(newest_journal)"; }
# The step of a snapshot file, as a headless run that would end before it names it.
snapshot_step() {
  "$zorban" --headless --load-state "$1" --steps 0 2>&1 | sed -n 's/.*lies before step \([0-9]*\),.*/\1/p'
}
# The window's snapshot SNAP and the headless replay of the journal to its step, less BEHIND
# steps, are the same machine: the program's state (but for the step it names) and the page, as
# the dumps give them.
same_as_replay() {  # SNAP JOURNAL NAME BEHIND
  step=$(snapshot_step "$1")
  [ -n "$step" ] || { echo "no step in the snapshot $1"; exit 1; }
  "$zorban" --headless --load-state "$1" --steps "$step" \
    --dump-state "$out/$3_window.json" --dump-raw "$out/$3_window.raw"
  "$zorban" --headless --script "$2" --steps "$((step - $4))" \
    --dump-state "$out/$3_replay.json" --dump-raw "$out/$3_replay.raw"
  for dump in window replay; do
    grep -v '^  "step": ' "$out/$3_$dump.json" >"$out/$3_$dump.state"
  done
  for dump in state raw; do
    cmp "$out/$3_window.$dump" "$out/$3_replay.$dump" ||
      { echo "$3: the resumed window's $dump differs from the journal's replay"; exit 1; }
  done
}
# Undoes with Ctrl+Z, held as a person holds it, and waits for the title to name the step.
undo_to() {  # STEP MORE
  hold ctrl+z 0.1
  expect_title "undone: back to step $1 ($2 more to undo)"
}

# A session killed after three presses: the journal holds them, whole lines, and no end.
start_game
sleep 1
hold Right 0.3
hold space 0.2
hold Left 0.3
until_true journal_has "release GreyLeft" || { echo "no press kept:"; cat "$sessions"/*; exit 1; }
sleep 1.5
kill -KILL "$game_pid"
wait "$game_pid" || true
game_pid=""
killed=$(newest_journal)
cp "$killed" "$out/killed.journal"
! grep -q '^# ended:' "$killed" || { echo "a killed session's journal says it ended"; exit 1; }
presses=$(awk '$2 == "press" { print $1 }' "$killed")
[ "$(echo "$presses" | wc -l)" = 3 ] || { echo "the journal holds other presses:"; cat "$killed"; exit 1; }

# Resumed and paused at once: a snapshot then is the journal's replay to that step.
start_game --resume
expect_title "the session is resumed"
hold Pause 0.1
expect_title "paused"
hold ctrl+F2 0.1
expect_title "snapshot saved: snapshot-0001.snap"
same_as_replay "$snapshots/snapshot-0001.snap" "$out/killed.journal" killed 0
# Ctrl+Z goes back through the presses before the kill, the last first.
more=2
for step in $(echo "$presses" | sort -rn); do
  undo_to "$step" "$more"
  more=$((more - 1))
done
hold ctrl+z 0.1
expect_title "nothing to undo"
hold Pause 0.1
xdotool keydown --window "$window" Escape
wait "$game_pid"
game_pid=""

# A session ended by Escape: resumed, it is held on its end, and Ctrl+Z is the session just
# before the Escape, at the step the Escape was pressed.
start_game
sleep 0.5
hold Right 0.3
sleep 0.5
# Only the press: the program has ended before a release could reach its window.
xdotool keydown --window "$window" Escape
wait "$game_pid"
game_pid=""
ended=$(newest_journal)
cp "$ended" "$out/ended.journal"
grep -q '^# ended: escape$' "$ended" || { echo "no Escape end in the journal:"; cat "$ended"; exit 1; }
escape_step=$(awk '$2 == "press" && $3 == "Esc" { print $1 }' "$ended")
# The picture kept beside it is the game's last frame, not the screen the Escape clears.
[ "$(tail -c +26 "${ended%.journal}.thumb" | tr -d '\000\377' | wc -c)" -gt 0 ] ||
  { echo "the ended session's picture is blank"; exit 1; }
start_game --resume
expect_title "the session resumed ended by Escape"
hold Pause 0.1
undo_to "$escape_step" 1
hold ctrl+F2 0.1
expect_title "snapshot saved: snapshot-0002.snap"
# The session before the Escape is the journal up to the line that presses it; the undo after
# the end is given at the step after it, so the session stands a step behind its count.
sed '/ press Esc$/,$d' "$ended" >"$out/before_escape.journal"
same_as_replay "$snapshots/snapshot-0002.snap" "$out/before_escape.journal" ended 1
hold Pause 0.1
xdotool keydown --window "$window" Escape
wait "$game_pid"
game_pid=""

# The picker: the snapshots, then the past sessions newest first, the oldest a journal of another
# build, which cannot be chosen; Down held to the end chooses the killed session, the oldest left,
# and Enter resumes it with its history.
sed 's/^# code: .*/# code: 0123456789abcdef/' "$killed" >"$sessions/session-20000101-000000.journal"
start_game
expect_title "zorban: play"
hold ctrl+F3 0.1
expect_title "choose a snapshot to load"
sleep 0.5
for _ in 1 2 3 4 5 6 7 8; do hold Down 0.1; done
hold Return 0.1
expect_title "the session is resumed"
hold Pause 0.1
expect_title "paused"
hold ctrl+F2 0.1
expect_title "snapshot saved: snapshot-0003.snap"
same_as_replay "$snapshots/snapshot-0003.snap" "$out/killed.journal" picked 0
undo_to "$(echo "$presses" | sort -n | tail -n 1)" 2
hold Pause 0.1
xdotool keydown --window "$window" Escape
wait "$game_pid"
game_pid=""
echo "kept sessions: the killed and the ended one resumed as their journals replay, the killed one also from the picker"

#!/bin/sh
# Installs the build into a prefix, moves the prefix elsewhere, and runs the installed game
# headless from an unrelated folder: it must find its data from its own place, carry the
# project's version in --version, the menu entry and the manual page, and the manual page
# must describe every option --help lists.
# Usage: install_test.sh BUILD VERSION OUT
set -eu
build=$1 version=$2 out=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$out"
mkdir -p "$out/elsewhere"
cmake --install "$build" --prefix "$out/installed" >"$out/install.log"
# Any prefix, even one moved after the installation.
mv "$out/installed" "$out/prefix"
prefix=$out/prefix
game=$prefix/bin/zorban
desktop=$prefix/share/applications/zorban.desktop
manual=$prefix/share/man/man6/zorban.6.gz

for file in bin/zorban bin/zorban-headless share/zorban/panel.pcx \
  share/applications/zorban.desktop share/man/man6/zorban.6.gz share/man/man6/zorban-headless.6.gz; do
  [ -f "$prefix/$file" ] || fail "the installation has no $file"
done
# The clips' module, in the architecture's private library folder.
set -- "$prefix"/lib/*/zorban/zorban-video.so
[ -f "$1" ] || fail "the installation has no lib/ARCH/zorban/zorban-video.so"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/zorban.png
  [ -f "$icon" ] || fail "no ${size}x$size icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$dimensions" = "${size}x$size" ] || fail "the ${size}x$size icon is $dimensions"
done

# The text screen's font is part of the program, not read from console-data at run time.
! grep -q /usr/share/consolefonts "$game" || fail "zorban reads the console font at run time"

cd "$out/elsewhere"
for program in zorban zorban-headless; do
  "$prefix/bin/$program" --headless --steps 10 --dump-state state.json 2>errors.txt ||
    fail "the run of $program failed"
  # The panel warning would say the data folder was not found.
  [ ! -s errors.txt ] || fail "the installed $program complained: $(cat errors.txt)"
  grep -q '"step": 10,' state.json || fail "no state dump at step 10 from $program"
  rm state.json

  # --dir still decides.
  "$prefix/bin/$program" --headless --steps 1 --dir "$out/elsewhere" 2>errors.txt ||
    fail "the run of $program with --dir failed"
  grep -q "could not be loaded from $out/elsewhere;" errors.txt ||
    fail "--dir was not used by $program: $(cat errors.txt)"

  # The clips' module is found beside the program too.
  "$prefix/bin/$program" --headless --steps 3 --video clip.mp4 2>errors.txt ||
    fail "$program made no clip: $(cat errors.txt)"
  [ -s clip.mp4 ] || fail "$program wrote no clip.mp4"
  rm clip.mp4

  said=$("$prefix/bin/$program" --version)
  [ "$said" = "zorban $version" ] || fail "$program --version says $said"
done

grep -qx "X-Zorban-Version=$version" "$desktop" || fail "the menu entry carries another version"
grep -qx "Exec=zorban" "$desktop" || fail "the menu entry does not start zorban"
grep -qx "Icon=zorban" "$desktop" || fail "the menu entry does not name the icon"
gzip -dc "$manual" >zorban.6
grep -q "^\.TH ZORBAN 6 \"[^\"]*\" \"zorban $version\"" zorban.6 ||
  fail "the manual page carries another version"
for option in $({ "$game" --help; "$prefix/bin/zorban-headless" --help; } | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  grep -q -- "$escaped" zorban.6 || fail "the manual page does not describe $option"
done
echo "installed, moved and run from another folder: data found, version $version throughout"

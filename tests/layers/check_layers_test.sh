#!/bin/sh
# scripts/check-layers on small trees: each with one bad include planted must fail, naming the
# file, the line and what is wrong; a tree of allowed includes passes.
# usage: check_layers_test.sh CHECK_LAYERS
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
trees=0

# A tree of pc/, src/ and host/ with the given files (PATH, its one line, ...).
tree() {
  trees=$((trees + 1))
  root="$work/$trees"
  mkdir -p "$root/pc" "$root/src" "$root/host"
  while [ $# -gt 0 ]; do
    mkdir -p "$root/$(dirname "$1")"
    printf '%s\n' "$2" >"$root/$1"
    shift 2
  done
}

# what, file, include, the message expected
refused() {
  tree "$2" "$3"
  if out=$("$check" "$root" 2>&1); then
    echo "FAILED: $1: passed"
    failed=1
  elif ! printf "%s\n" "$out" | grep -F "$2:1: " | grep -qF "$4"; then
    echo "FAILED: $1: $out"
    failed=1
  fi
}

refused "a relative include" src/base/word.h '#include "../frame/map.h"' "includes ../frame/map.h by a relative path"
refused "a relative include in the same folder" host/sdl/view.cpp '#include "./view.h"' "by a relative path"
refused "a project file in angle brackets" src/ui/text.cpp '#include <src/base/word.h>' "in angle brackets"
refused "a host file in angle brackets" host/sdl/view.cpp '#  include <host/common/time/clock.h>' "in angle brackets"
refused "pc/ including the program" pc/pc.cpp '#include "src/base/word.h"' "not below pc"
refused "a module including one above it" src/ui/text.cpp '#include "src/world/map.h"' "not below src/ui"
refused "the floor including a module" src/base/keys.cpp '#include "src/frame/instance.h"' "not below src/base"
refused "the program including a host" src/frame/main.cpp '#include "host/common/runs/session.h"' "not below src/frame"
refused "common including a front end" host/common/input/feed.cpp '#include "host/sdl/view.h"' "not below host/common"
refused "common including png" host/common/runs/run.cpp '#include "host/png/pictures.h"' "not below host/common"
refused "png including the dumps" host/png/pictures.cpp '#include "host/dumps/dumps.h"' "not below host/png"
refused "the page including the headless host" host/web/page.cpp '#include "host/headless/options.h"' "not below host/web"
refused "the window including the page" host/sdl/view.cpp '#include "host/web/page.h"' "not below host/sdl"
refused "a front end including a main" host/headless/run.cpp '#include "host/main.h"' "not below host/headless"
refused "an include of no layer" src/ui/text.cpp '#include "world/map.h"' "which is in no layer"
refused "a layer named by a part of its name" src/ui/text.cpp '#include "src/u/text.h"' "not below src/ui"
refused "a file of no layer" src/main.cpp '#include "pc/pc.h"' "is in no layer"
refused "SDL in host/common" host/common/time/clock.h '#include <SDL.h>' "includes SDL, which only host/sdl"
refused "SDL in the page" host/web/page.cpp '#include "SDL_events.h"' "includes SDL, which only host/sdl"
refused "SDL in the tests" tests/host/window/shot.cpp '#include <SDL2/SDL.h>' "includes SDL, which only host/sdl"
refused "FFmpeg in the program" src/frame/map.cpp '#include <libavcodec/avcodec.h>' "includes FFmpeg, which only host/video"
refused "FFmpeg in the headless host" host/headless/run.cpp '#include <libswscale/swscale.h>' "includes FFmpeg, which only host/video"
refused "the clips including png" host/video/clip.cpp '#include "host/png/pictures.h"' "not below host/video"
refused "common including the clips" host/common/runs/run.cpp '#include "host/video/clip.h"' "not below host/common"

tree host/main.cpp '#include "host/sdl/view.h"' \
  host/sdl/view.cpp '#include <SDL.h>' \
  host/headless/run.cpp '#include "host/video/clip.h"' \
  host/video/clip.cpp '#include <libavformat/avformat.h>' \
  host/video/clip.h '#include "host/common/screens/layout.h"' \
  host/sdl/view.h '#include "host/dumps/dumps.h"' \
  host/dumps/dumps.h '#include "host/png/pictures.h"' \
  host/png/pictures.h '#include "host/common/screens/layout.h"' \
  host/common/screens/layout.h '#include "host/common/time/clock.h"' \
  host/common/time/clock.h '#include "src/frame/instance.h"' \
  src/frame/instance.h '#include "sprites/sprites.h"' \
  src/assets/sheet.h '#include "pc/pc.h"' \
  pc/pc.h '#include <vector>'
if ! out=$("$check" "$root" 2>&1); then
  echo "FAILED: allowed includes refused: $out"
  failed=1
fi
exit $failed

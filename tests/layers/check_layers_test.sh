#!/bin/sh
# scripts/check-layers on small trees: each with one bad include, or one break of the unity
# build's rule, planted must fail, naming the file, the line and what is wrong; a tree of
# allowed includes and sources passes.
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

# what, FILE:LINE, the message expected, then the tree's files as PATH CONTENT pairs: the check
# must fail there with the message.
refused_at() {
  what=$1
  at=$2
  message=$3
  shift 3
  tree "$@"
  if out=$("$check" "$root" 2>&1); then
    echo "FAILED: $what: passed"
    failed=1
  elif ! printf "%s\n" "$out" | grep -F "$at: " | grep -qF "$message"; then
    echo "FAILED: $what: $out"
    failed=1
  fi
}

# what, file, include, the message expected
refused() {
  refused_at "$1" "$2:1" "$4" "$2" "$3"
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
refused "a folder cycle inside common" host/common/snapshots/choices.cpp '#include "host/common/runs/snapshot_load.h"' "not below host/common/snapshots"
refused "common's files including its screens" host/common/files/read.cpp '#include "host/common/screens/layout.h"' "not below host/common/files"
refused "a file of common in no folder" host/common/common.cpp '#include "pc/pc.h"' "is in no layer"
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

nl='
'
anon_at() {  # NAMESPACE DECLARATION: a source declaring it in an anonymous namespace there
  printf 'namespace %s {\nnamespace {\n\n%s\n\n}  // namespace\n}  // namespace %s' "$1" "$2" "$1"
}
refused_at "a using-directive in an anonymous namespace" pc/bios_keyboard.cpp:4 \
  "a using-directive at namespace scope" \
  pc/bios_keyboard.cpp "$(anon_at pc 'using namespace scan;')" \
  pc/vesa.cpp "namespace pc {${nl}static_assert(kEscape == 0x01);${nl}}  // namespace pc"
refused_at "a using-directive at file scope" tests/soak/soak_test.cpp:2 \
  "a using-directive at namespace scope" \
  tests/soak/soak_test.cpp "#include <vector>${nl}using namespace zorban;"
refused_at "one name in two sources' anonymous namespaces" src/world/mapo.cpp:4 \
  "zorban::cell is also declared in an anonymous namespace of src/ui/box.cpp" \
  src/ui/box.cpp "$(anon_at zorban 'u8* cell(u16 nX, u16 nY) {')" \
  src/world/mapo.cpp "$(anon_at zorban 'SpriteRef cell(const MAP& m, u16 column, u16 row) {')"
refused_at "one type in two sources" tests/src/b_test.cpp:4 \
  "zorban::Case is also declared" \
  tests/src/a_test.cpp "$(anon_at zorban 'struct Case {')" \
  tests/src/b_test.cpp "$(anon_at zorban 'struct Case {')"
# shellcheck disable=SC2016
refused_at "a source another top folder's target takes in" tests/src/a_test.cpp:4 \
  "zorban::kKeys is also declared in an anonymous namespace of host/web/page_keys.cpp" \
  tests/CMakeLists.txt 'add_executable(t ${TEST_SOURCES} ${PROJECT_SOURCE_DIR}/host/web/page_keys.cpp)' \
  tests/src/a_test.cpp "$(anon_at zorban 'constexpr int kKeys = 1;')" \
  host/web/page_keys.cpp "$(anon_at zorban 'constexpr int kKeys = 2;')"

# Names the rule lets through: the same name in other namespaces or top folders, in a named
# namespace, aliases spelled alike, a using-directive inside a function.
tree src/ui/box.cpp "$(anon_at zorban 'u8* cell(u16 nX, u16 nY) {')" \
  src/ui/text.cpp "$(anon_at zorban::ui 'u8* cell(u16 nX, u16 nY) {')" \
  host/common/files/a.cpp "$(anon_at zorban 'u8* cell(u16 nX, u16 nY) {')" \
  src/world/mapo.cpp "namespace zorban {${nl}u8* cell(u16 nX, u16 nY);${nl}}  // namespace zorban" \
  tests/src/a_test.cpp "$(anon_at zorban 'namespace fs = std::filesystem;')" \
  tests/src/b_test.cpp "$(anon_at zorban 'namespace fs = std::filesystem;')" \
  tests/src/c_test.cpp "void f() {${nl}  using namespace zorban;${nl}}"
if ! out=$("$check" "$root" 2>&1); then
  echo "FAILED: sources of the unity build's rule refused: $out"
  failed=1
fi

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

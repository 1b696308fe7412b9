#!/bin/sh
# Builds the Debian package from the build with CPack and checks its name, its files, its
# control fields and lintian's verdict. Skipped (status 77) without Debian's packaging tools.
# Usage: package_test.sh BUILD VERSION OUT
set -eu
build=$1 version=$2 out=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in dpkg-deb dpkg-shlibdeps lintian file; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$out/zorban_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$out")"

dpkg-deb -c "$deb" | awk '$6 !~ /\/$/ { print $6 }' | sort >"$out/files"
sort >"$out/expected" <<FILES
./usr/games/zorban
./usr/games/zorban-headless
./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/zorban/zorban-video.so
./usr/share/applications/zorban.desktop
./usr/share/doc/zorban/changelog.gz
./usr/share/doc/zorban/copyright
./usr/share/icons/hicolor/128x128/apps/zorban.png
./usr/share/icons/hicolor/16x16/apps/zorban.png
./usr/share/icons/hicolor/22x22/apps/zorban.png
./usr/share/icons/hicolor/24x24/apps/zorban.png
./usr/share/icons/hicolor/256x256/apps/zorban.png
./usr/share/icons/hicolor/32x32/apps/zorban.png
./usr/share/icons/hicolor/48x48/apps/zorban.png
./usr/share/icons/hicolor/64x64/apps/zorban.png
./usr/share/man/man6/zorban-headless.6.gz
./usr/share/man/man6/zorban.6.gz
./usr/share/zorban/panel.pcx
FILES
diff -u "$out/expected" "$out/files" >&2 || fail "the package's files differ (- expected, + packaged)"
! dpkg-deb -c "$deb" | grep -q ' \./usr/bin/' || fail "the package keeps a /usr/bin folder"

# No maintainer scripts or configuration files: removing the package takes away all it put.
members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort | tr '\n' ' ')
[ "$members" = "./control ./md5sums " ] || fail "the control archive holds $members"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorban ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
field Maintainer | grep -q '^[^<]* <[^@>]*@[^>]*>$' || fail "Maintainer: $(field Maintainer)"
field Description | sed -n 2p | grep -q . || fail "the description has no long text"
# Computed from the program by dpkg-shlibdeps.
for library in libc6 libsdl2-2.0-0 libpng16-16 libavcodec59 libavformat59 libswscale6; do
  field Depends | grep -q "$library (>= " || fail "Depends lacks $library: $(field Depends)"
done

lintian --fail-on error "$deb" >"$out/lintian.txt" 2>&1 ||
  { cat "$out/lintian.txt"; fail "lintian reports errors"; }
cat "$out/lintian.txt"
echo "$deb: files, fields and lintian as they should be"

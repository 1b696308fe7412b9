# Run by CPack on the package's staged files: Debian keeps the programs of games in
# /usr/games. The data stays in /usr/share/zorban, which is ../share/zorban from there too.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB programs RELATIVE ${staged}/bin ${staged}/bin/*)
file(MAKE_DIRECTORY ${staged}/games)
foreach(program ${programs})
  file(RENAME ${staged}/bin/${program} ${staged}/games/${program})
endforeach()
file(REMOVE_RECURSE ${staged}/bin)

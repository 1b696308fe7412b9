# Run by CPack on the package's staged files: Debian keeps the programs of games in
# /usr/games. The data stays in /usr/share/zorban, which is ../share/zorban from there too.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/zorban ${staged}/games/zorban)
file(REMOVE ${staged}/bin)

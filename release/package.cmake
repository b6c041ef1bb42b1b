# The Debian package of both games, made by CPack from the install rules:
#   cmake --preset package && cmake --build --preset package && cpack --preset package
# Its dependencies are read off the programs by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gorvane-pelloran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the gorvane and pelloran developers")
set(CPACK_PACKAGE_CONTACT "The gorvane and pelloran developers <developers@gorvanepelloran.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "two keyboard games: an arena fight and a ring-and-marble board game
gorvane is an arena action game on a 40 x 25 colour character screen: steer
through the arena, collect energy and beat ten opponents in combat or with
traps, barbs and grids, before they multiply.

pelloran is a ring-and-marble board game for up to four players, the computer
among them, on a 640 x 350 graphics screen: turn rows and columns of rings so
that your balls roll through their openings to the bottom row.

Both play in a window on a desktop (pixel for pixel, resizable, fullscreen) or
in a terminal (the board in half-block and quadrant symbols), keep
their score files in a folder of the player's choice, and can record a game and
replay it screen for screen.")
include(CPack)

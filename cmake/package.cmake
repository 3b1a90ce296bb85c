# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in a prefix, and the Debian package made from it (`cpack -G
# DEB`). An install keeps bin/zelvane and its data in share/zelvane, as games installed into
# a prefix expect; the package moves them to /usr/games and /usr/share/games/zelvane, as
# Debian places games (cmake/deb_layout.cmake). The game finds its data either way. The
# player's saves go to $XDG_DATA_HOME/zelvane.
include(GNUInstallDirs)
# The component id of the menu entry and the AppStream data: a reverse domain name. Whoever
# publishes the game sets these to a domain, a site and an address of their own.
set(ZELVANE_APP_ID "org.example.zelvane" CACHE STRING "Desktop and AppStream id")
set(ZELVANE_HOMEPAGE "https://example.org/zelvane" CACHE STRING
  "Home page; the AppStream screenshots are docs/screenshots/ under <homepage>/screenshots")
set(ZELVANE_MAINTAINER "Zelvane developers <zelvane@example.org>" CACHE STRING
  "The package's maintainer, \"Name <address>\"")
set(ZELVANE_DEVELOPER_ID "org.example" CACHE STRING "The AppStream developer id")

# The release history (dist/releases) gives the AppStream releases, the Debian changelog and
# the manual page's date.
include(${CMAKE_CURRENT_LIST_DIR}/releases.cmake)
zelvane_read_releases(${CMAKE_SOURCE_DIR}/dist/releases zelvane "${ZELVANE_MAINTAINER}")

set(DIST_OUT ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/zelvane.metainfo.xml.in ${DIST_OUT}/${ZELVANE_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/zelvane.6 ${DIST_OUT}/zelvane.6 @ONLY)
configure_file(dist/copyright.in ${DIST_OUT}/copyright @ONLY)
# Written only when it changed, so that a configure does not rebuild what depends on it.
file(WRITE ${DIST_OUT}/changelog.new "${ZELVANE_DEBIAN_CHANGELOG}")
configure_file(${DIST_OUT}/changelog.new ${DIST_OUT}/changelog COPYONLY)
# Compressed without a name or a time in the header.
set(DIST_GZ)
foreach(name zelvane.6 changelog)
  add_custom_command(
    OUTPUT ${DIST_OUT}/${name}.gz
    COMMAND gzip -9 -n -f -k ${DIST_OUT}/${name}
    DEPENDS ${DIST_OUT}/${name}
    COMMENT "Compressing ${name}")
  list(APPEND DIST_GZ ${DIST_OUT}/${name}.gz)
endforeach()
add_custom_target(manpage ALL DEPENDS ${DIST_GZ})
# Everything the install and the package need, and nothing else: the reproducibility check
# builds only this.
add_custom_target(package_files DEPENDS zelvane assets icons manpage)

set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zelvane)
install(TARGETS zelvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${GAME_DIR}/画像 ${GAME_DIR}/音楽 DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvane)
install(DIRECTORY data/packs/first-steps DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvane/packs)
install(DIRECTORY ${ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES dist/zelvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${ZELVANE_APP_ID}.desktop)
install(FILES ${DIST_OUT}/${ZELVANE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DIST_OUT}/zelvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DIST_OUT}/copyright ${DIST_OUT}/changelog.gz DESTINATION ${DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle-platformer of two superimposed layers")
set(CPACK_PACKAGE_DESCRIPTION "Each of the fifteen rounds of Zelvane is a stage of two superimposed layers.
The character walks, jumps and crouches on one layer at a time and can switch
to the other layer on the spot, as long as it would not land inside a wall
there. Take the coins, defeat the enemies, and reach the goal within a minute.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # zelvane_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZELVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The texts are drawn with IPAGothic, found through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
# The Debian layout and the lintian overrides, applied to the staged files before packing.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_layout.cmake)
set(CPACK_ZELVANE_STRIP ${CMAKE_STRIP})
set(CPACK_ZELVANE_LINTIAN_OVERRIDES ${CMAKE_SOURCE_DIR}/dist/lintian-overrides)
# The files' dates in the package: SOURCE_DATE_EPOCH when the builder sets it, otherwise the
# newest release's day, so that a package never carries the time it was built.
set(CPACK_ZELVANE_RELEASE_EPOCH ${ZELVANE_RELEASE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/deb_epoch.cmake)
include(CPack)

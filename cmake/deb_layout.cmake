# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): the
# program goes to /usr/games and its data to /usr/share/games/zelvane, where Debian places
# games, the program loses the sections a package does without, and lintian's overrides
# go where lintian reads them.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${usr}/bin/zelvane" OR NOT IS_DIRECTORY "${usr}/share/zelvane")
  message(FATAL_ERROR "deb_layout: no bin/zelvane or share/zelvane under ${usr}")
endif()
file(MAKE_DIRECTORY "${usr}/games" "${usr}/share/games")
file(RENAME "${usr}/bin/zelvane" "${usr}/games/zelvane")
# What cpack's strip leaves that a package does without (as dh_strip does).
execute_process(COMMAND ${CPACK_ZELVANE_STRIP} --remove-section=.comment --remove-section=.note
  "${usr}/games/zelvane" RESULT_VARIABLE stripped)
if(NOT stripped EQUAL 0)
  message(FATAL_ERROR "deb_layout: ${CPACK_ZELVANE_STRIP} failed on ${usr}/games/zelvane")
endif()
file(GLOB left "${usr}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/bin")
endif()
file(RENAME "${usr}/share/zelvane" "${usr}/share/games/zelvane")
if(EXISTS "${CPACK_ZELVANE_LINTIAN_OVERRIDES}")
  file(MAKE_DIRECTORY "${usr}/share/lintian/overrides")
  file(COPY_FILE "${CPACK_ZELVANE_LINTIAN_OVERRIDES}" "${usr}/share/lintian/overrides/zelvane")
endif()

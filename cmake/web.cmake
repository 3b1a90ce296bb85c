# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (the web preset, emscripten): the game's layers compiled to WebAssembly
# over the kit's browser backend (src/platform/kit_web_*.cpp), the page (web/) and the files
# it loads. The build's own tools (the texts' tables, the stage compiler, the picture and
# sound generator, the text atlas) run on the build machine, so they are built natively in
# host/ first: a build of this same tree without the tests.
include(ExternalProject)
set(HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(HOST_PO2TABLE ${HOST_DIR}/po2table)
set(HOST_STAGE_COMPILE ${HOST_DIR}/src/stage_compile)
set(HOST_ASSETGEN ${HOST_DIR}/assetgen)
set(HOST_WEB_ATLAS ${HOST_DIR}/web_atlas)
ExternalProject_Add(host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${HOST_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DZELVANE_TESTS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${HOST_DIR} --target po2table stage_compile assetgen
    web_atlas
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${HOST_PO2TABLE} ${HOST_STAGE_COMPILE} ${HOST_ASSETGEN} ${HOST_WEB_ATLAS})
foreach(tool po2table stage_compile)
  add_executable(${tool} IMPORTED GLOBAL)
  add_dependencies(${tool} host_tools)
endforeach()
set_target_properties(po2table PROPERTIES IMPORTED_LOCATION ${HOST_PO2TABLE})
set_target_properties(stage_compile PROPERTIES IMPORTED_LOCATION ${HOST_STAGE_COMPILE})

add_subdirectory(src)
add_dependencies(layer_check host_tools)

set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(SITE_GAME ${SITE_DIR}/game)

# The program: the game's loop and the test hook's runner, paused at each flip for the page.
add_executable(zelvane_web tools/web/main.cpp)
target_link_libraries(zelvane_web PRIVATE playback)
set_target_properties(zelvane_web PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})
target_link_options(zelvane_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576 -sALLOW_MEMORY_GROWTH=1 -sMODULARIZE=1
  -sEXPORT_NAME=createZelvane -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS']" -lidbfs.js)

# Pictures and sounds, drawn by the generator as for the desktop.
include(${CMAKE_SOURCE_DIR}/cmake/asset_outputs.cmake)
zelvane_asset_outputs(${SITE_GAME} ASSET_OUTPUTS)
add_custom_command(
  OUTPUT ${ASSET_OUTPUTS}
  COMMAND ${HOST_ASSETGEN} ${SITE_GAME}
  DEPENDS host_tools ${HOST_ASSETGEN}
  COMMENT "Generating pictures and sounds for the page")

# The text atlas, in every font the game makes (read from where it makes them) and the kit's
# default one, over the catalogue, the key names and the sample pack's texts.
file(READ ${CMAKE_SOURCE_DIR}/src/core/assets.cpp assets_text)
string(REGEX MATCHALL "KitCreateFont\\([^,]+, ([0-9]+), ([0-9]+), KIT_FONT_(PLAIN|EDGE)\\)"
  font_calls "${assets_text}")
set(FONT_SPECS 16:6:plain)
foreach(call ${font_calls})
  string(REGEX MATCH ", ([0-9]+), ([0-9]+), KIT_FONT_(PLAIN|EDGE)" _ "${call}")
  string(TOLOWER ${CMAKE_MATCH_3} type)
  list(APPEND FONT_SPECS ${CMAKE_MATCH_1}:${CMAKE_MATCH_2}:${type})
endforeach()
list(REMOVE_DUPLICATES FONT_SPECS)
list(LENGTH font_calls font_count)
if(font_count LESS 2)
  message(FATAL_ERROR "no KitCreateFont calls found in src/core/assets.cpp for the text atlas")
endif()
file(GLOB_RECURSE PACK_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/packs/*)
add_custom_command(
  OUTPUT ${SITE_GAME}/text_atlas.png ${SITE_GAME}/text_atlas.idx
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE_GAME}
  COMMAND ${HOST_WEB_ATLAS} ${SITE_GAME}/text_atlas.png ${SITE_GAME}/text_atlas.idx ${FONT_SPECS}
    -- ${PACK_TEXTS}
  DEPENDS host_tools ${HOST_WEB_ATLAS} ${PACK_TEXTS}
  COMMENT "Drawing the text atlas with the desktop's text code")

# The page, the sample pack and the list of files the page loads with its progress bar.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_command(
  OUTPUT ${SITE_GAME}/manifest.json
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web ${SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/packs ${SITE_GAME}/packs
  COMMAND ${CMAKE_COMMAND} -DGAME=${SITE_GAME} -P ${CMAKE_SOURCE_DIR}/cmake/web_manifest.cmake
  DEPENDS ${ASSET_OUTPUTS} ${SITE_GAME}/text_atlas.png ${SITE_GAME}/text_atlas.idx
    ${WEB_PAGE_FILES} ${PACK_TEXTS} ${CMAKE_SOURCE_DIR}/cmake/web_manifest.cmake
  COMMENT "Laying out the page")
add_custom_target(web_site ALL DEPENDS ${SITE_GAME}/manifest.json)

# SPDX-License-Identifier: GPL-3.0-or-later
# The ghost only draws: a round played beside the ghost of an earlier clear leaves the trace of
# the same round played with the ghost turned off, frame for frame, while the picture shows it.
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}/game/セーブデータ")
foreach(folder 画像 音楽)
  file(CREATE_LINK "${GAME_DIR}/${folder}" "${OUT_DIR}/game/${folder}" SYMBOLIC)
endforeach()
set(records "${OUT_DIR}/game/セーブデータ/Records.dat")
# first: no records yet; its clear leaves the ghost the other two runs start from.
foreach(mode first ghost off)
  set(extra)
  if(mode STREQUAL "off")
    set(extra --no-ghost)
  endif()
  if(NOT mode STREQUAL "first")
    file(COPY_FILE "${OUT_DIR}/first.dat" "${records}")
  endif()
  execute_process(
    COMMAND "${REPLAY}" --workdir "${OUT_DIR}/game" --records --script "${SCRIPT}" --seed 7
            --trace "${OUT_DIR}/${mode}.jsonl" --shot "${SHOT_FRAME}:${OUT_DIR}/${mode}.png"
            ${extra}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "zelvane-replay (${mode}) ended with ${result}")
  endif()
  if(mode STREQUAL "first")
    if(NOT EXISTS "${records}")
      message(FATAL_ERROR "the clear left no records")
    endif()
    file(COPY_FILE "${records}" "${OUT_DIR}/first.dat")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/ghost.jsonl"
                        "${OUT_DIR}/off.jsonl" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the trace with the ghost differs from the one without")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/ghost.png"
                        "${OUT_DIR}/off.png" RESULT_VARIABLE differ)
if(differ EQUAL 0)
  message(FATAL_ERROR "frame ${SHOT_FRAME} shows no ghost")
endif()

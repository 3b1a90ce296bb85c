# SPDX-License-Identifier: GPL-3.0-or-later
# The assist only draws: a round played with it must leave the trace of the same round
# played without it, frame for frame.
file(MAKE_DIRECTORY "${OUT_DIR}")
foreach(mode plain assist)
  set(extra)
  if(mode STREQUAL "assist")
    set(extra --assist)
  endif()
  execute_process(
    COMMAND "${REPLAY}" --workdir "${WORKDIR}" --script "${SCRIPT}" --seed 7
            --trace "${OUT_DIR}/${mode}.jsonl" ${extra}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "zelvane-replay ${extra} ended with ${result}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/plain.jsonl"
                        "${OUT_DIR}/assist.jsonl" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the trace with --assist differs from the one without")
endif()

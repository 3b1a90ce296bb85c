# SPDX-License-Identifier: GPL-3.0-or-later
# The assist and the layer cue only draw: a round played with either must leave the trace of
# the same round played without, frame for frame.
file(MAKE_DIRECTORY "${OUT_DIR}")
foreach(mode plain assist layer-cue)
  set(extra)
  if(NOT mode STREQUAL "plain")
    set(extra --${mode})
  endif()
  execute_process(
    COMMAND "${REPLAY}" --workdir "${WORKDIR}" --script "${SCRIPT}" --seed 7
            --trace "${OUT_DIR}/${mode}.jsonl" ${extra}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "zelvane-replay ${extra} ended with ${result}")
  endif()
endforeach()
foreach(mode assist layer-cue)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/plain.jsonl"
                          "${OUT_DIR}/${mode}.jsonl" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the trace with --${mode} differs from the one without")
  endif()
endforeach()

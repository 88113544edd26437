# Runs crvtool export in the chart folder CHARTS with the arguments ARGS (separated by |),
# writing into a fresh OUT folder, then compares OUT/FILE byte for byte with EXPECTED.
string(REPLACE "|" ";" arguments "${ARGS}")
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${TOOL} export ${arguments} --create-folder --folder ${OUT} WORKING_DIRECTORY ${CHARTS}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "crvtool export exited with ${status}: ${errors}")
endif()
file(READ ${OUT}/${FILE} actual HEX)
file(READ ${EXPECTED} expected HEX)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "crvtool export wrote ${OUT}/${FILE}:\n${actual}\nexpected (${EXPECTED}):\n${expected}")
endif()

# crv's answers on the console need no display: --help, and arguments it refuses.
# Run as cmake -DCRV=<crv binary> -P ConsoleArguments.cmake.
set(cases
  "--help|0|^usage: crv"
  "-h|0|^usage: crv"
  "--data|2|^crv: --data needs the name of a folder")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 argument)
  list(GET fields 1 expected_status)
  list(GET fields 2 expected_text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${CRV} ${argument}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
  if(expected_status EQUAL 0)
    set(text "${output}")
  else()
    set(text "${errors}")
  endif()
  if(NOT "${status}" STREQUAL "${expected_status}" OR NOT text MATCHES "${expected_text}")
    message(FATAL_ERROR "crv ${argument} without a display: status ${status}, expected ${expected_status}\n"
                        "stdout:\n${output}\nstderr:\n${errors}")
  endif()
endforeach()

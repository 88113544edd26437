# Installs BUILD_DIR into PREFIX and checks what a desktop needs of it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(icon_sizes 16 22 24 32 48 64 128 256)
set(expected bin/crv bin/crvtool bin/crv-quoted bin/setup
  share/applications/corvane.desktop share/mime/packages/corvane-chart.xml
  share/icons/hicolor/scalable/apps/corvane.svg)
foreach(size IN LISTS icon_sizes)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/corvane.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# Each PNG is as large as its folder says (width and height from the IHDR chunk).
foreach(size IN LISTS icon_sizes)
  file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/corvane.png header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 16 dimensions)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" side "${side}")
  string(LENGTH "${side}" digits)
  math(EXPR padding "8 - ${digits}")
  string(REPEAT "0" ${padding} zeros)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL "${zeros}${side}${zeros}${side}")
    message(FATAL_ERROR "${size}x${size}/apps/corvane.png is not a ${size} x ${size} PNG: ${header}")
  endif()
endforeach()

# The desktop entry starts crv in the user's data folder with the file double-clicked,
# for the file type that the MIME package gives to *.stk.
file(READ ${PREFIX}/share/applications/corvane.desktop entry)
file(READ ${PREFIX}/share/mime/packages/corvane-chart.xml mime)
foreach(line "Exec=crv --user-data %f" "Icon=corvane" "MimeType=application/x-corvane-chart;")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "corvane.desktop lacks the line ${line}")
  endif()
endforeach()
foreach(part "type=\"application/x-corvane-chart\"" "<glob pattern=\"*.stk\"/>")
  string(FIND "${mime}" "${part}" at)
  if(at LESS 0)
    message(FATAL_ERROR "corvane-chart.xml lacks ${part}")
  endif()
endforeach()

# The installed programs run from where they were put.
foreach(program crv crvtool)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PREFIX}/bin/${program} --help
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT output MATCHES "usage: ${program} ")
    message(FATAL_ERROR "${program} --help: ${status}\n${output}${errors}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/crv-quoted --help RESULT_VARIABLE status OUTPUT_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output MATCHES "usage: crv-quoted")
  message(FATAL_ERROR "crv-quoted --help: ${status}\n${output}")
endif()
file(REMOVE_RECURSE ${PREFIX})

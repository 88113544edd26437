# One place for the language standard, warnings and sanitizers: every target links crv_settings.
add_library(crv_settings INTERFACE)
target_compile_features(crv_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(crv_settings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(CRV_SANITIZE)
  target_compile_options(crv_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(crv_settings INTERFACE -fsanitize=address,undefined)
endif()
if(CRV_SANITIZE OR CRV_SANITIZE_THREAD)
  # Line tables are all a sanitizer report needs for file:line; the full debug
  # information of -g made every compile a fifth slower and every link much slower.
  target_compile_options(crv_settings INTERFACE $<$<CONFIG:Debug>:-g1>)
endif()
# lld (scripts/packages.sh installs it) links the many test programs in a fraction of
# the default linker's time. The Windows cross-build keeps mingw-w64's own linker.
if(NOT WIN32 AND NOT APPLE)
  find_program(CRV_LLD ld.lld)
  if(CRV_LLD)
    target_link_options(crv_settings INTERFACE -fuse-ld=lld)
  endif()
endif()
if(CRV_SANITIZE_THREAD)
  if(CRV_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  # A target that only serves the tests (the quote-service simulator) sets the property
  # CRV_NO_THREAD_SANITIZER and stays uninstrumented: its threads are not what is checked.
  set(crv_tsan $<NOT:$<BOOL:$<TARGET_PROPERTY:CRV_NO_THREAD_SANITIZER>>>)
  target_compile_options(crv_settings INTERFACE $<${crv_tsan}:-fsanitize=thread -fno-omit-frame-pointer>)
  target_link_options(crv_settings INTERFACE $<${crv_tsan}:-fsanitize=thread>)
endif()
if(WIN32)
  # <windows.h> would otherwise define min and max as macros (they break std::min and
  # std::max) and pull in much that nothing here uses.
  target_compile_definitions(crv_settings INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)
endif()

# CRV_WINDOWS_NAME_CHECK (the Windows cross-build): no name of ours may be one that
# <windows.h> turns into its ...A or ...W form, such as LoadString or MessageBox. Including
# <windows.h> everywhere is not enough, because the macro renames the declaration and
# every use alike; a file that includes <windows.h> then calls a function that does not
# exist. So every such name, as this compiler's <windows.h> defines it, is poisoned (in a
# header marked as the system's, so that poisoning a macro draws no warning).
if(CRV_WINDOWS_NAME_CHECK)
  if(NOT WIN32)
    message(FATAL_ERROR "CRV_WINDOWS_NAME_CHECK needs a Windows build (cmake/MingwW64.cmake)")
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/windows-names.cpp "#include <windows.h>\n")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -DNOMINMAX -dM -E ${CMAKE_BINARY_DIR}/windows-names.cpp
                  OUTPUT_VARIABLE crv_windows_macros RESULT_VARIABLE crv_windows_result)
  if(NOT crv_windows_result EQUAL 0)
    message(FATAL_ERROR "CRV_WINDOWS_NAME_CHECK: the compiler could not read <windows.h>")
  endif()
  string(REGEX MATCHALL "#define [A-Za-z_][A-Za-z0-9_]* __MINGW_NAME_U?AW\\(" crv_windows_names "${crv_windows_macros}")
  list(TRANSFORM crv_windows_names REPLACE "#define ([A-Za-z0-9_]+) .*" "\\1")
  list(REMOVE_DUPLICATES crv_windows_names)
  list(JOIN crv_windows_names " " crv_windows_names)
  file(WRITE ${CMAKE_BINARY_DIR}/WindowsNameCheck.h
       "#pragma GCC system_header\n#include <windows.h>\n#pragma GCC poison ${crv_windows_names}\n")
  # A precompiled header is used only when nothing is included before it, so a target
  # with one takes the check as the first line of that header (crv_precompile_headers).
  target_compile_options(crv_settings INTERFACE
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:CRV_NAME_CHECK_IN_PCH>>>:-include${CMAKE_BINARY_DIR}/WindowsNameCheck.h>")
endif()

# target_precompile_headers(target PRIVATE headers...), with the Windows name check in front.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON compiles every file on its own headers alone.
function(crv_precompile_headers target)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  if(CRV_WINDOWS_NAME_CHECK)
    target_precompile_headers(${target} PRIVATE ${CMAKE_BINARY_DIR}/WindowsNameCheck.h)
    set_target_properties(${target} PROPERTIES CRV_NAME_CHECK_IN_PCH ON)
  endif()
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()

# The precompiled header of another target, whose flags this one shares.
function(crv_reuse_precompiled_headers target from)
  get_target_property(headers ${from} PRECOMPILE_HEADERS)
  if(NOT headers)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${from})
  if(CRV_WINDOWS_NAME_CHECK)
    set_target_properties(${target} PROPERTIES CRV_NAME_CHECK_IN_PCH ON)
  endif()
endfunction()

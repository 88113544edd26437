# One place for the language standard, warnings and sanitizers: every target links crv_settings.
add_library(crv_settings INTERFACE)
target_compile_features(crv_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(crv_settings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(CRV_SANITIZE)
  target_compile_options(crv_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(crv_settings INTERFACE -fsanitize=address,undefined)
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

# One place for the language standard, warnings and sanitizers: every target links crv_settings.
add_library(crv_settings INTERFACE)
target_compile_features(crv_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(crv_settings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(CRV_SANITIZE)
  target_compile_options(crv_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(crv_settings INTERFACE -fsanitize=address,undefined)
endif()

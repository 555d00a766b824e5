# The fuzz build: every library compiled with Clang's coverage for libFuzzer and with
# AddressSanitizer and UndefinedBehaviorSanitizer, so that a fault fails the fuzz target at
# once. Included before the libraries are defined; fuzz/ adds the targets.
option(PENDRAKE_BUILD_FUZZ "Build the libFuzzer targets in fuzz/ (Clang only)" OFF)
if(PENDRAKE_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PENDRAKE_BUILD_FUZZ needs Clang (for example -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # The framework's CFile::system, beside the C library's system(), is a shadow Clang reports;
  # it stays a warning here.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -Wno-error=shadow)
  add_link_options(-fsanitize=address,undefined)
endif()

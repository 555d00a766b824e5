# The fuzz build: every library compiled with Clang's coverage for libFuzzer and with
# AddressSanitizer and UndefinedBehaviorSanitizer, so that a fault fails the fuzz target at
# once. Included before the libraries are defined; fuzz/ adds the targets.
option(PENDRAKE_BUILD_FUZZ "Build the libFuzzer targets in fuzz/ (Clang only)" OFF)
if(PENDRAKE_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PENDRAKE_BUILD_FUZZ needs Clang (for example -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Two warnings Clang gives on the framework layer's faithful forms (a message map's
  # "virtual" without "override", CFile::system beside ::system) stay warnings here.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined
                      -Wno-error=inconsistent-missing-override -Wno-error=shadow)
  add_link_options(-fsanitize=address,undefined)
endif()

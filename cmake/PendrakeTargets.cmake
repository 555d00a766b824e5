# Common settings for every target of our own: strict warnings, treated as errors.
function(pendrake_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                         -Wno-sign-conversion -Werror)
endfunction()

# Collects the sources of one area of the tree; new files are picked up at the next build.
function(pendrake_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  # An area that has no sources yet still yields a target, so the rest of the tree configures.
  if(NOT result)
    set(empty ${PROJECT_BINARY_DIR}/empty-area.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// intentionally empty translation unit\n")
    endif()
    set(result ${empty})
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

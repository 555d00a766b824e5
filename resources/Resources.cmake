# Embeds the library's pictures (resources/*.bmp, *.ico) into libpendrake: a generated source
# holds their bytes, and the resource tables in resources/*.cpp register them.
file(GLOB PENDRAKE_RESOURCE_FILES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/resources/*.bmp ${PROJECT_SOURCE_DIR}/resources/*.ico)
list(SORT PENDRAKE_RESOURCE_FILES)
set(PENDRAKE_EMBEDDED_SOURCE ${PROJECT_BINARY_DIR}/resources/EmbeddedFileData.cpp)
add_custom_command(
  OUTPUT ${PENDRAKE_EMBEDDED_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${PENDRAKE_EMBEDDED_SOURCE}
          "-DINPUTS=${PENDRAKE_RESOURCE_FILES}" -P ${PROJECT_SOURCE_DIR}/resources/EmbedFiles.cmake
  DEPENDS ${PENDRAKE_RESOURCE_FILES} ${PROJECT_SOURCE_DIR}/resources/EmbedFiles.cmake
  COMMENT "Embedding the library's bitmaps and icons"
  VERBATIM)
target_sources(pendrake PRIVATE ${PENDRAKE_EMBEDDED_SOURCE})

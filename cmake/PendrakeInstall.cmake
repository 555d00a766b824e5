include(CMakePackageConfigHelpers)

# platform_module_part: the per-module part of the framework, for a host program that wants a
# module state and application object of its own (Pendrake::platform_module_part).
install(TARGETS platform host_standins pendrake platform_module_part EXPORT PendrakeTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pendrake-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Headers keep the tree's layout under include/pendrake, so the quoted includes inside them
# resolve the same way installed as in the tree.
foreach(area platform/base platform/module platform/fs platform/storage platform/window
             platform/gdi platform/dom host module banner run datasets xml automation)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${area}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pendrake/${area}
          FILES_MATCHING PATTERN "*.h" PATTERN "standins" EXCLUDE)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/include/pendrake/pendrake.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pendrake)

install(EXPORT PendrakeTargets NAMESPACE Pendrake:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pendrake)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/templates/PendrakeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PendrakeConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pendrake)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PendrakeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PendrakeConfig.cmake ${PROJECT_BINARY_DIR}/PendrakeConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pendrake)

# pendrake.pc names its prefix relative to its own folder, so an installation moved or made
# with `cmake --install --prefix` elsewhere still resolves.
file(RELATIVE_PATH PENDRAKE_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" PENDRAKE_PC_PREFIX "${PENDRAKE_PC_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/templates/pendrake.pc.in ${PROJECT_BINARY_DIR}/pendrake.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pendrake.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

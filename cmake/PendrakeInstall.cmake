include(CMakePackageConfigHelpers)

# What a consumer builds against: every exported target carries C++20 as a usage requirement,
# so a program that sets no standard of its own still compiles the headers.
set(PENDRAKE_EXPORTED_TARGETS platform host_standins pendrake platform_module_part ui_headless)
set_target_properties(ui_headless PROPERTIES EXPORT_NAME headless)
if(TARGET ui_qt)
  list(APPEND PENDRAKE_EXPORTED_TARGETS ui_qt)
  set_target_properties(ui_qt PROPERTIES EXPORT_NAME qt)
  set(PENDRAKE_HAVE_QT_VIEW ON)
else()
  set(PENDRAKE_HAVE_QT_VIEW OFF)
endif()
foreach(target IN LISTS PENDRAKE_EXPORTED_TARGETS)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/pendrake>)
endforeach()

# platform_module_part: the per-module part of the framework, for a host program that wants a
# module state and application object of its own (Pendrake::platform_module_part).
# Pendrake::headless: the scripted user, for a host's own tests. Pendrake::qt: real windows.
install(TARGETS ${PENDRAKE_EXPORTED_TARGETS} EXPORT PendrakeTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pendrake-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Headers keep the tree's layout under include/pendrake, so the quoted includes inside them
# resolve the same way installed as in the tree.
foreach(area platform/base platform/module platform/fs platform/storage platform/window
             platform/gdi platform/dom host module banner run datasets xml automation ui/headless)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${area})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${area}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pendrake/${area}
            FILES_MATCHING PATTERN "*.h" PATTERN "standins" EXCLUDE)
  endif()
endforeach()
# The Qt view's interface names no Qt type; its other headers are its own business.
if(PENDRAKE_HAVE_QT_VIEW)
  install(FILES ${PROJECT_SOURCE_DIR}/ui/qt/QtHost.h ${PROJECT_SOURCE_DIR}/ui/qt/Export.h
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pendrake/ui/qt)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/include/pendrake/pendrake.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pendrake)

install(EXPORT PendrakeTargets NAMESPACE Pendrake:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pendrake)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/templates/PendrakeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PendrakeConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pendrake)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PendrakeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PendrakeConfig.cmake ${PROJECT_BINARY_DIR}/PendrakeConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pendrake)

# The .pc files name their prefix relative to their own folder, so an installation moved or
# made with `cmake --install --prefix` elsewhere still resolves.
file(RELATIVE_PATH PENDRAKE_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" PENDRAKE_PC_PREFIX "${PENDRAKE_PC_PREFIX}")
set(PENDRAKE_PC_FILES pendrake pendrake-headless)
if(PENDRAKE_HAVE_QT_VIEW)
  list(APPEND PENDRAKE_PC_FILES pendrake-qt)
endif()
foreach(pc IN LISTS PENDRAKE_PC_FILES)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/templates/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

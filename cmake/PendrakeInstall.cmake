include(CMakePackageConfigHelpers)

# What a consumer builds against: every exported target carries C++20 as a usage requirement,
# so a program that sets no standard of its own still compiles the headers.
set(PENDRAKE_EXPORTED_TARGETS platform host_standins pendrake platform_module_part ui_headless)
set_target_properties(ui_headless PROPERTIES EXPORT_NAME headless)
set_target_properties(host_standins PROPERTIES EXPORT_NAME hoststandins)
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

# Pendrake::hoststandins: our stand-ins for the host's services, for a program that has none of
# its own (docs/host-interface.md says what a host provides in their place).
# platform_module_part: the per-module part of the framework, for a host program that wants a
# module state and application object of its own (Pendrake::platform_module_part).
# Pendrake::headless: the scripted user, for a host's own tests. Pendrake::qt: real windows.
# Each file belongs to one component, which is one Debian package (PendrakePackage.cmake):
# runtime (the shared libraries), qt (the Qt view), dev (headers, link names, the static part,
# CMake and pkg-config files) and host (the host program).
list(REMOVE_ITEM PENDRAKE_EXPORTED_TARGETS ui_qt)
install(TARGETS ${PENDRAKE_EXPORTED_TARGETS} EXPORT PendrakeTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
# The drawing module goes with the platform library that opens it, in its pendrake/ folder.
install(TARGETS pendrake-drawing LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pendrake COMPONENT runtime)
if(PENDRAKE_HAVE_QT_VIEW)
  install(TARGETS ui_qt EXPORT PendrakeTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT qt NAMELINK_COMPONENT dev)
  # The host program's window module goes with the Qt view: the host program runs without it.
  install(TARGETS pendrake-host-qt LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pendrake COMPONENT qt)
endif()
# The program finds the libraries relative to its own folder, whatever the prefix and libdir.
file(RELATIVE_PATH PENDRAKE_BIN_TO_LIB "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
set_target_properties(pendrake-host PROPERTIES INSTALL_RPATH "$ORIGIN/${PENDRAKE_BIN_TO_LIB}")
install(TARGETS pendrake-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT host)

# Headers keep the tree's layout under include/pendrake, so the quoted includes inside them
# resolve the same way installed as in the tree.
foreach(area platform/base platform/module platform/fs platform/storage platform/window
             platform/gdi platform/dom host module banner run datasets xml automation ui/headless)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${area})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${area}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pendrake/${area}
            COMPONENT dev FILES_MATCHING PATTERN "*.h" PATTERN "standins" EXCLUDE)
  endif()
endforeach()
# The Qt view's interface names no Qt type; its other headers are its own business.
if(PENDRAKE_HAVE_QT_VIEW)
  install(FILES ${PROJECT_SOURCE_DIR}/ui/qt/QtHost.h ${PROJECT_SOURCE_DIR}/ui/qt/Export.h
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pendrake/ui/qt COMPONENT dev)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/include/pendrake/pendrake.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pendrake COMPONENT dev)

install(EXPORT PendrakeTargets NAMESPACE Pendrake:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pendrake
        COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/templates/PendrakeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PendrakeConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pendrake)
# In a 0.x series each minor version may break the interface: only the same minor version is
# compatible (SameMajorVersion would take 0.2 for 0.1).
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(PENDRAKE_VERSION_COMPATIBILITY SameMinorVersion)
else()
  set(PENDRAKE_VERSION_COMPATIBILITY SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PendrakeConfigVersion.cmake
  COMPATIBILITY ${PENDRAKE_VERSION_COMPATIBILITY})
install(FILES ${PROJECT_BINARY_DIR}/PendrakeConfig.cmake ${PROJECT_BINARY_DIR}/PendrakeConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pendrake COMPONENT dev)

# The .pc files name their prefix relative to their own folder, so an installation moved or
# made with `cmake --install --prefix` elsewhere still resolves.
file(RELATIVE_PATH PENDRAKE_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" PENDRAKE_PC_PREFIX "${PENDRAKE_PC_PREFIX}")
set(PENDRAKE_PC_FILES pendrake pendrake-headless pendrake-hoststandins)
if(PENDRAKE_HAVE_QT_VIEW)
  list(APPEND PENDRAKE_PC_FILES pendrake-qt)
endif()
foreach(pc IN LISTS PENDRAKE_PC_FILES)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/templates/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT dev)
endforeach()

# The licence in full with the docs of an installation; each Debian package carries it as its
# copyright file instead (PendrakePackage.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)

include(${PROJECT_SOURCE_DIR}/cmake/PendrakePackage.cmake)

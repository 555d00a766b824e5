# Debian packages through CPack (`make package`): one package per install component.
#   libpendrake0      the shared libraries: the library, the framework layer, the host
#                     stand-ins and the headless view, and the framework layer's drawing module
#   libpendrake-qt0   the Qt view (and the host program's module that opens it)
#   libpendrake-dev   headers, link names, the static per-module part, CMake and pkg-config files
#   pendrake-host     the host program
# Each carries the licence as its copyright file and the changelog; dpkg-shlibdeps finds the
# system libraries each needs, and the packages depend on one another at the same version.

set(PENDRAKE_PACKAGE_MAINTAINER "Pendrake Developers <pendrake-devel@lists.example.org>"
    CACHE STRING "The Maintainer field of the Debian packages")
set(PENDRAKE_COPYRIGHT "2027 The Pendrake Developers")
set(PENDRAKE_PACKAGE_SOURCE "https://pendrake.example.org/")

set(PENDRAKE_DEB_runtime libpendrake${PROJECT_VERSION_MAJOR})
set(PENDRAKE_DEB_qt libpendrake-qt${PROJECT_VERSION_MAJOR})
set(PENDRAKE_DEB_dev libpendrake-dev)
set(PENDRAKE_DEB_host pendrake-host)
set(PENDRAKE_PACKAGE_COMPONENTS runtime dev host)
if(PENDRAKE_HAVE_QT_VIEW)
  list(APPEND PENDRAKE_PACKAGE_COMPONENTS qt)
endif()

# The copyright file and the compressed changelog, into each package's documentation folder.
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/copyright.in ${PROJECT_BINARY_DIR}/package/copyright
               @ONLY)
find_program(PENDRAKE_GZIP gzip)
set(PENDRAKE_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/package/changelog.gz)
if(PENDRAKE_GZIP)
  # -n: no name or time stamp inside, so the same changelog gives the same bytes.
  execute_process(COMMAND ${PENDRAKE_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/cmake/package/changelog
                  OUTPUT_FILE ${PENDRAKE_CHANGELOG_GZ} RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress the changelog")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/cmake/package/changelog)
endif()
# The host program's manual page, compressed as a distribution installs it.
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/pendrake-host.1.in
               ${PROJECT_BINARY_DIR}/package/pendrake-host.1 @ONLY)
if(PENDRAKE_GZIP)
  execute_process(COMMAND ${PENDRAKE_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/package/pendrake-host.1
                  OUTPUT_FILE ${PROJECT_BINARY_DIR}/package/pendrake-host.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/package/pendrake-host.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT host)
endif()
foreach(component IN LISTS PENDRAKE_PACKAGE_COMPONENTS)
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PENDRAKE_DEB_${component}})
  install(FILES ${PROJECT_BINARY_DIR}/package/copyright DESTINATION ${docdir} COMPONENT ${component})
  if(PENDRAKE_GZIP)
    install(FILES ${PENDRAKE_CHANGELOG_GZ} DESTINATION ${docdir} COMPONENT ${component})
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pendrake)
set(CPACK_PACKAGE_VENDOR "The Pendrake Developers")
set(CPACK_PACKAGE_CONTACT "${PENDRAKE_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
# The packages install into /usr whatever prefix the build was configured for.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL ${PENDRAKE_PACKAGE_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PENDRAKE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PENDRAKE_PACKAGE_SOURCE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries come from our own packages (the component dependencies below); the build
# folders are where dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/platform
    ${PROJECT_BINARY_DIR}/host ${PROJECT_BINARY_DIR}/ui/headless ${PROJECT_BINARY_DIR}/ui/qt)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# The synopsis is each package's own (its description's first line), not the project's.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# A library package tells the loader through the ldconfig trigger; its scripts do nothing else.
set(PENDRAKE_LIBRARY_CONTROL ${PROJECT_SOURCE_DIR}/cmake/package/triggers
    ${PROJECT_SOURCE_DIR}/cmake/package/postinst ${PROJECT_SOURCE_DIR}/cmake/package/postrm)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PENDRAKE_LIBRARY_CONTROL})
set(CPACK_DEBIAN_QT_PACKAGE_CONTROL_EXTRA ${PENDRAKE_LIBRARY_CONTROL})

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${PENDRAKE_DEB_runtime})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "Modal dialogs and XML command documents for the Corvanta host
The Pendrake library, which the Corvanta mass-spectrometry data system loads:
the dialogs that start sample-list runs, create datasets and configure QC
monitoring, and the calibration and PSD command documents. Also the
framework layer the library runs on, stand-ins for the host's services and
the headless view that plays the dialogs for a scripted user.")

set(CPACK_DEBIAN_QT_PACKAGE_NAME ${PENDRAKE_DEB_qt})
set(CPACK_DEBIAN_QT_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_QT_DEPENDS runtime)
set(CPACK_COMPONENT_QT_DESCRIPTION
    "Qt view of the Pendrake dialogs
Shows the dialogs of the Pendrake library as real Qt 6 windows, for a host
whose users work in them.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${PENDRAKE_DEB_dev})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
if(PENDRAKE_HAVE_QT_VIEW)
  list(APPEND CPACK_COMPONENT_DEV_DEPENDS qt)
endif()
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "Development files of the Pendrake library
Headers, link names, the per-module part of the framework layer, the CMake
package (find_package(Pendrake)) and the pkg-config files of the Pendrake
library and its views.")

set(CPACK_DEBIAN_HOST_PACKAGE_NAME ${PENDRAKE_DEB_host})
set(CPACK_DEBIAN_HOST_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_HOST_DEPENDS runtime)
if(PENDRAKE_HAVE_QT_VIEW)
  # Real windows when a display is there; a scripted run never loads the Qt view.
  set(CPACK_DEBIAN_HOST_PACKAGE_RECOMMENDS ${PENDRAKE_DEB_qt})
endif()
set(CPACK_COMPONENT_HOST_DESCRIPTION
    "Command-line host program of the Pendrake library
Plays the Corvanta host: opens resource scopes, drives the settings, the
command documents, the registry and the dialogs of the Pendrake library, and
prints what came back. Dialogs run in real windows or for a scripted user.")

include(CPack)

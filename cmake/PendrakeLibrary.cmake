# libpendrake.so: the library the host loads.
pendrake_glob_sources(PENDRAKE_SOURCES module banner run datasets xml automation resources)
add_library(pendrake SHARED ${PENDRAKE_SOURCES})
add_library(Pendrake::pendrake ALIAS pendrake)
set_target_properties(pendrake PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
target_include_directories(pendrake PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/pendrake>)
# The host's services (host/*.h) come from the host: its own libraries or the program itself
# define them, and the loader binds the library's calls to those. The library links no
# provider of them; our stand-ins are one, which our host program, tests and demo link.
target_link_libraries(pendrake PUBLIC platform PRIVATE platform_module_part)
target_compile_definitions(pendrake PRIVATE PENDRAKE_BUILDING_LIBRARY)
pendrake_target_defaults(pendrake)
include(${PROJECT_SOURCE_DIR}/resources/Resources.cmake)
# A host may unload the library again (dlclose, as FreeLibrary on Windows). GCC's unique
# symbols for inline statics of the standard headers would pin it in memory for good.
target_compile_options(pendrake PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

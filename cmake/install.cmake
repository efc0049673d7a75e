# `cmake --install` puts the engine and the facade under a prefix for other
# programs: the static libraries, the public headers in include/matchwright,
# a CMake package (find_package(Matchwright) gives Matchwright::engine and
# Matchwright::facade) and a pkg-config file (matchwright.pc): the component
# "dev", packaged as libmatchwright-dev. The window and its desktop files are
# the component "app" (packaging/), packaged as matchwright; the tools are the
# project's own and are not installed.
include(CMakePackageConfigHelpers)

set(MW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Matchwright)
install(TARGETS mw_unicode mw_engine mw_facade
  EXPORT MatchwrightTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/matchwright COMPONENT dev)
install(EXPORT MatchwrightTargets NAMESPACE Matchwright:: DESTINATION ${MW_CMAKE_DIR}
        COMPONENT dev)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/MatchwrightConfig.cmake.in
  ${CMAKE_BINARY_DIR}/MatchwrightConfig.cmake INSTALL_DESTINATION ${MW_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/MatchwrightConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/MatchwrightConfig.cmake
              ${CMAKE_BINARY_DIR}/MatchwrightConfigVersion.cmake
        DESTINATION ${MW_CMAKE_DIR} COMPONENT dev)

file(RELATIVE_PATH MW_PC_TO_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
configure_file(${CMAKE_CURRENT_LIST_DIR}/matchwright.pc.in ${CMAKE_BINARY_DIR}/matchwright.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/matchwright.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT dev)

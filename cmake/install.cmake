# What `cmake --install` puts under the prefix: the two programs, the libraries and
# their public headers (under include/morvane, included as
# <morvane/core/transducer.h>; see install_headers.cmake), the CMake package morvane::morvane, a
# pkg-config file, the manual pages, the license and the examples with their built
# transducers.
include(CMakePackageConfigHelpers)

install(TARGETS morvane morvane-fst RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS morvane_core morvane_storage morvane_operations morvane_generator morvane_all
  EXPORT morvaneTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(CODE "set(SOURCE \"${PROJECT_SOURCE_DIR}\")
set(STAGE \"${PROJECT_BINARY_DIR}/public-headers\")
set(INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/install_headers.cmake\")")

set(MORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/morvane)
install(EXPORT morvaneTargets NAMESPACE morvane:: DESTINATION ${MORVANE_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/morvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/morvaneConfig.cmake INSTALL_DESTINATION ${MORVANE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/morvaneConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/morvaneConfig.cmake ${PROJECT_BINARY_DIR}/morvaneConfigVersion.cmake
  DESTINATION ${MORVANE_CMAKE_DIR})

file(RELATIVE_PATH MORVANE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" MORVANE_PC_TO_PREFIX ${MORVANE_PC_TO_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/morvane.pc.in ${PROJECT_BINARY_DIR}/morvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/morvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES ${PROJECT_SOURCE_DIR}/doc/morvane.1 ${PROJECT_SOURCE_DIR}/doc/morvane-fst.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/english ${PROJECT_SOURCE_DIR}/examples/german
  DESTINATION ${CMAKE_INSTALL_DATADIR}/morvane/examples)
foreach(language english german)
  install(FILES ${PROJECT_BINARY_DIR}/examples/${language}/morphology.fst
    ${PROJECT_BINARY_DIR}/examples/${language}/suffixes.fst
    DESTINATION ${CMAKE_INSTALL_DATADIR}/morvane/examples/${language})
endforeach()

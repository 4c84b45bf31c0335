# The .deb: `cpack` in the build folder after a build. Its dependencies on the libraries come
# from dpkg-shlibdeps; the Russian texts of the boxes' buttons and the fonts of the window's
# metrics are recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME classroom-test)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${PROGRAM_PUBLISHER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom testing program with ten picture questions")
set(CPACK_PACKAGE_DESCRIPTION
  "A student signs in, answers ten picture questions on eight answer buttons
under time limits and gets a mark on the five-point school scale; the result
goes into the class's testing protocol. A teacher, behind a password, enters
the answer key of a new test. The window speaks Russian. A sample test comes
with the program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The maintainer is the publisher; the address is a placeholder, which a distribution replaces
# with its own maintainer.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PROGRAM_PUBLISHER} <classroom-test@example.org>"
  CACHE STRING "The Maintainer field of the .deb")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROGRAM_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# --open shows a page with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The archive's members rw-r--r-- whatever the umask of the packaging.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/DebMemberModes.cmake)

# A native package's changelog, where Debian looks for it.
configure_file(changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
set(DEB_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${DEB_CHANGELOG}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${DEB_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(deb_changelog ALL DEPENDS ${DEB_CHANGELOG})
install(FILES ${DEB_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/classroom-test)

# Two packagings of one commit give the same .deb, byte for byte: every file of it bears the
# time of the commit (or the SOURCE_DATE_EPOCH that the packager sets), not the time it was
# built.
execute_process(
  COMMAND git log -1 --format=%ct
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  OUTPUT_VARIABLE COMMIT_TIME
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET)
if(NOT COMMIT_TIME MATCHES "^[0-9]+$")
  set(COMMIT_TIME 0)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/PackageTime.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
  "  set(ENV{SOURCE_DATE_EPOCH} ${COMMIT_TIME})\n"
  "endif()\n")

include(CPack)

# A Debian package's build takes the compiler and linker flags of dpkg-buildflags: fortified
# functions, the stack protector, read-only relocations bound at start (relro, BIND_NOW),
# warnings on format strings, and source paths mapped to ".", so that two builds of one source
# in two folders give the same program. The packager's own DEB_BUILD_MAINT_OPTIONS and
# DEB_*FLAGS_* settings are honoured; without them every hardening feature is on.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED
  DOC "Gives Debian's build flags (Debian: dpkg-dev)")
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
  set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
  set(maint_options "hardening=+all")
endif()

function(dpkg_build_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
            ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

dpkg_build_flags(CPPFLAGS cppflags)
dpkg_build_flags(CXXFLAGS cxxflags)
dpkg_build_flags(LDFLAGS ldflags)
# The optimisation of the build type stays: dpkg's -O2 comes first and -O3 of Release after it.
add_compile_options(${cppflags} ${cxxflags})
# The generated sources (Qt's moc and rcc) lie in the build folder, which has another name in
# every build.
add_compile_options(-ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
add_link_options(${ldflags})
message(STATUS "dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")

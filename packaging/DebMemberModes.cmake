# Run by cpack after it has made the .deb (CPACK_POST_BUILD_SCRIPTS): the package's three
# archive members (debian-binary, control.tar.*, data.tar.*) bear the mode rw-r--r--, as
# dpkg-deb writes them. CPack gives them the modes that the packager's umask gave the files it
# packed (rw-rw-r-- under umask 002), so that the same package would differ by the umask of
# the one who made it. Each member's header is 60 characters, its mode the 8 at offset 40 and
# its size the 10 at offset 48; a member's data is padded to an even length.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${deb} total)
  set(at 8)  # after "!<arch>\n"
  while(at LESS total)
    file(READ ${deb} header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no archive member at ${at}")
    endif()
    if(NOT mode STREQUAL "100644  ")
      math(EXPR mode_at "${at} + 40")
      execute_process(
        COMMAND sh -c "printf '100644  ' | dd of='${deb}' bs=1 seek=${mode_at} conv=notrunc status=none"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()

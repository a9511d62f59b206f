# What a desktop needs to list the program, show its icon and open its documents with it, and the
# licences of the libraries that it is built with, in the standard places below the prefix.

set(_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)

install(FILES ${PROJECT_SOURCE_DIR}/resources/kest.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${_desktop}/kest.xml DESTINATION share/mime/packages)
install(FILES ${_desktop}/example.vellora.Kest.metainfo.xml DESTINATION share/metainfo)

# The entry starts the launcher where this installation puts it. An Exec argument is unescaped
# twice, as a value and then as a command line, so a path with blanks or quotes survives.
install(CODE "set(entry_template \"${_desktop}/kest.desktop\")")
install(CODE [=[
  set(program "${CMAKE_INSTALL_PREFIX}/kest")
  string(REPLACE "\\" "\\\\\\\\" program "${program}")
  foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\\\${special}" program "${program}")
  endforeach()
  string(REPLACE "%" "%%" program "${program}")
  file(READ "${entry_template}" entry)
  string(REPLACE "@PROGRAM@" "\"${program}\"" entry "${entry}")
  file(WRITE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/kest.desktop" "${entry}")
  message(STATUS "Installing: $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/kest.desktop")
]=])

# The libraries are Debian's; their copyright files hold the licence texts.
foreach(package libqt6core6 libqt6svg6 zlib1g libpng16-16 libjpeg62-turbo libtiff6 libgeotiff5
                libgif7 libsqlite3-0 libssl3 libusb-1.0-0 libexpat1)
  install(FILES /usr/share/doc/${package}/copyright
          DESTINATION share/doc/kest/licenses RENAME ${package})
endforeach()

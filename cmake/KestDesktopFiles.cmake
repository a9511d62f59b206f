# What a desktop needs to list the program, show its icon and open its documents with it, the
# manual page, and the licences of the libraries that the program really links, in the standard
# places below the prefix.

set(_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
set(_icon_sizes 16 22 24 32 48 64 128 256 512)
set(_icons ${PROJECT_BINARY_DIR}/icons)

add_custom_command(OUTPUT ${_icons}/rendered.stamp
  COMMAND kest_appicons ${_icons} ${PROJECT_SOURCE_DIR}/resources/kest.svg ${_icon_sizes}
  COMMAND ${CMAKE_COMMAND} -E touch ${_icons}/rendered.stamp
  DEPENDS kest_appicons ${PROJECT_SOURCE_DIR}/resources/kest.svg
  COMMENT "Rendering the program's icon")
# Without timestamps, so that two builds of one source give the same bytes.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/kest.1.gz
  COMMAND gzip -9n -c ${_desktop}/kest.1 > ${PROJECT_BINARY_DIR}/kest.1.gz
  DEPENDS ${_desktop}/kest.1)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND gzip -9n -c ${_desktop}/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${_desktop}/changelog)
add_custom_target(desktop_files ALL
  DEPENDS ${_icons}/rendered.stamp ${PROJECT_BINARY_DIR}/kest.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)
add_dependencies(deliverables desktop_files)

install(FILES ${PROJECT_SOURCE_DIR}/resources/kest.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS _icon_sizes)
  install(FILES ${_icons}/${size}x${size}/apps/kest.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${_desktop}/kest.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${_desktop}/example.vellora.Kest.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/kest.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/settings.md ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${KEST_INSTALL_DOC_DIR})
install(FILES ${_desktop}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kest)

# The entry starts the launcher where this installation puts it. An Exec argument is unescaped
# twice, as a value and then as a command line, so a path with blanks or quotes survives.
install(CODE "set(entry_template \"${_desktop}/kest.desktop\")
              set(launcher_dir \"${CMAKE_INSTALL_BINDIR}\")
              set(applications_dir \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(CODE [=[
  set(program "${CMAKE_INSTALL_PREFIX}/${launcher_dir}/kest")
  string(REPLACE "\\" "\\\\\\\\" program "${program}")
  foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\\\${special}" program "${program}")
  endforeach()
  string(REPLACE "%" "%%" program "${program}")
  file(READ "${entry_template}" entry)
  string(REPLACE "@PROGRAM@" "\"${program}\"" entry "${entry}")
  set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${applications_dir}/kest.desktop")
  file(WRITE "${target}" "${entry}")
  message(STATUS "Installing: ${target}")
]=])

# Last, once the programs are in place: their licences, found from what they link.
install(CODE "set(licence_programs \"${CMAKE_INSTALL_BINDIR};${KEST_INSTALL_PROGRAM_DIR}\")
              set(licence_doc_dir \"${KEST_INSTALL_DOC_DIR}\")
              set(licence_own \"${_desktop}/copyright\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/KestLicences.cmake)

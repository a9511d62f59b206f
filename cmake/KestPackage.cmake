# `cpack -G DEB` in the build folder makes kest_<version>_<architecture>.deb of what
# `cmake --install` puts below /usr. Its dependencies come from the libraries that the programs
# link (dpkg-shlibdeps); the triggers of shared-mime-info, the icon theme and the menus register
# what it installs there.

file(STRINGS ${PROJECT_SOURCE_DIR}/src/platform/base/version.h version_lines
     REGEX "kVersion(Major|Minor|Build) = [0-9]+;")
set(version_parts)
foreach(line IN LISTS version_lines)
  string(REGEX REPLACE ".* = ([0-9]+);" "\\1" part "${line}")
  list(APPEND version_parts ${part})
endforeach()
list(JOIN version_parts "." CPACK_PACKAGE_VERSION)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kest)
set(CPACK_PACKAGE_VENDOR "Vellora Maps")
set(CPACK_PACKAGE_CONTACT "Vellora Maps <kest@vellora.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vellora.example/kest")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "topographic maps, routes and waypoints")
# CPack indents each line of this and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KEST! joins scanned topographic map sheets into one seamless map at five
levels. On it you draw routes, place waypoints, symbols, labels and notes
with photos, read elevation profiles, see the terrain in 3D, print to scale
and export georeferenced pictures.

Waypoints, routes and tracks go to and from GPS receivers over serial ports,
USB and the receivers' storage, or through GPX and text files. The sample
maps that come with it are invented.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The private libraries are found where the build put them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${KEST_DATA_BUILD_DIR})
# What the programs use without linking it: the fonts of the map's labels, and the desktop's
# opener of web pages and files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, xdg-utils")
# On a system with no fonts but these, fontconfig gives Liberation Mono for "sans-serif", and the
# menus and dialogs come out in a typewriter face; Debian's desktops all have DejaVu.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-noto-cjk, libgl1-mesa-dri")

include(CPack)

# Everything here comes from the Debian packages in packages.txt.

find_package(Qt6 6.4 REQUIRED
  COMPONENTS Core Gui Widgets Network OpenGL PrintSupport Svg Test)
# Qt Test's own definitions hold absolute paths, which would defeat the compiler cache.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL GLX)
find_package(X11 REQUIRED)
find_package(OpenSSL REQUIRED)
# The program loads libcrypto when it first needs it (platform/base/crypto_library.h), so most of
# it sees only the headers.
add_library(kest_openssl_headers INTERFACE)
target_include_directories(kest_openssl_headers INTERFACE ${OPENSSL_INCLUDE_DIR})
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(TIFF REQUIRED)
find_package(GIF REQUIRED)
find_package(EXPAT REQUIRED)
# Debian's package has no CMake configuration of its own.
find_library(GeographicLib_LIBRARY GeographicLib REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LibUsb REQUIRED IMPORTED_TARGET libusb-1.0)
pkg_check_modules(XcbGlx REQUIRED IMPORTED_TARGET xcb xcb-glx)
find_package(GTest REQUIRED)

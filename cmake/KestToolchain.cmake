# Language level, warnings, sanitizers and the tools that keep builds quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Debug or RelWithDebInfo" FORCE)
endif()
# Line tables are enough for a backtrace, and a fraction of the size of full debug information.
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -pipe)
# One code model for libraries and programs, so that they can share precompiled headers.
add_compile_options(-fPIC -Wno-error=invalid-pch)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises these inside the standard library's own strings and optionals when it optimises;
  # unoptimised builds keep them.
  add_compile_options(
    "$<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Wno-restrict;-Wno-maybe-uninitialized>"
    "$<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Wno-stringop-overflow;-Wno-stringop-overread>"
    "$<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Wno-array-bounds>"
    # At -O3 it takes a std::optional<int> kept in a local for a dangling pointer.
    "$<$<CONFIG:Release,MinSizeRel>:-Wno-dangling-pointer>"
    -fno-semantic-interposition)
endif()

if(KEST_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KEST_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KEST_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++-16")
  endif()
  # The product code reports its branches to libFuzzer; only the fuzz targets link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

find_program(KEST_MOLD mold)
if(KEST_MOLD)
  # This mold may let the read-only-after-relocation range begin at an empty thread-local
  # section that lies just below the page where the writable segment starts; the loader then
  # refuses the program ("cannot apply additional memory protection after relocation"), or not,
  # by how the sizes fall. Segments that each begin on a page of their own leave no such gap.
  add_link_options(-fuse-ld=mold LINKER:-z,separate-loadable-segments)
endif()

# Debug information names files relative to the top of the checkout: the build folder, where
# every compilation runs, becomes ".", sources "./src/..." and generated files "./build/...".
# Debuggers and symbolizers started at the top find the files of the checkout that uses the
# objects, and the debug information holds no path of the checkout. Where several maps match a
# path, the last one given wins.
file(RELATIVE_PATH kest_build_folder ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=./${kest_build_folder}/)

find_program(KEST_CCACHE ccache)
if(KEST_CCACHE)
  # A base folder keys compilations on paths relative to it, so that several checkouts share
  # objects; the folder of a compilation stays out of the key because the prefix maps keep it out
  # of the object. The sanitizers' own file names (runtime errors, global variables) ignore the
  # maps and keep the absolute paths, so sanitizer objects are keyed on those and cached per
  # checkout. The sloppiness admits precompiled headers.
  if(KEST_SANITIZE OR KEST_FUZZ)
    set(kest_ccache_base_folder "")
  else()
    set(kest_ccache_base_folder ${PROJECT_SOURCE_DIR})
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${kest_ccache_base_folder}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_PCH_EXTSUM=1 CCACHE_DEPEND=1 ${KEST_CCACHE})
endif()

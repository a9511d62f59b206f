/*
 * Makes a folder with a unique name and changes the environment so that this process and the
 * children it starts find their files there. The variables keep their values after the destructor,
 * so the object must outlive whatever reads them.
 */
#include "support/private_home.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace kest::test {

namespace fs = std::filesystem;

PrivateHome::PrivateHome() {
    const fs::path homes = fs::temp_directory_path() / "kest-homes";
    fs::create_directories(homes);
    // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
    std::string pattern = homes / "kest-home-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    m_folder = pattern;

    setenv("HOME", m_folder.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    const fs::path temporary = m_folder / "tmp";
    fs::create_directory(temporary);
    setenv("TMPDIR", temporary.c_str(), 1);
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "KEST_DATA_DIR",
          "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) {
        unsetenv(name);
    }
    setenv("LC_ALL", "C.UTF-8", 1);
}

PrivateHome::~PrivateHome() {
    // With an error code, remove_all reports a failure without throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

}  // namespace kest::test

/*
 * Finds the program's own folders and those of the user. The program side starts from the place of
 * this library: ProgramFolder is found once, and whether a data folder exists relative to it
 * decides between the two layouts. The user side reads the XDG variables at each call and falls
 * back to folders below HomeFolder. Nothing is created here.
 */
#include "platform/base/folders.h"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace kest {
namespace {

namespace fs = std::filesystem;

constexpr char kUserFolderName[] = "kest";

Path Tidy(const Path& path) {
    std::error_code error;
    const Path absolute = fs::absolute(path, error).lexically_normal();
    // A path such as "/opt/maps/" has no file name after its last separator, and its parent is
    // "/opt/maps". The root "/" is its own parent and stays.
    return absolute.has_filename() ? absolute : absolute.parent_path();
}

Path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

Path XdgFolder(const char* variable, const char* fallback) {
    const Path folder = FromEnvironment(variable);
    // An unset variable gives an empty path, which is not absolute, so unset and relative values
    // both take the fallback. Without XDG_CACHE_HOME, a home of "/home/ann" gives
    // "/home/ann/.cache/kest".
    return (folder.is_absolute() ? folder : HomeFolder() / fallback) / kUserFolderName;
}

}  // namespace

Path ProgramFolder() {
    // This library lies in that folder, whichever program has loaded it.
    static const Path folder = [] {
        Dl_info info{};
        // dladdr names the loaded object that contains an address. The array is static data of
        // this library, so the answer is the library's file and not the running program.
        dladdr(kUserFolderName, &info);
        std::error_code error;
        return fs::weakly_canonical(info.dli_fname, error).parent_path();
    }();
    return folder;
}

namespace {

/// The data folder of an installation by GNUInstallDirs, if this is one.
std::optional<Path> InstalledDataFolder() {
    static const std::optional<Path> folder = []() -> std::optional<Path> {
        const Path data = (ProgramFolder() / KEST_DATA_FROM_PROGRAMS).lexically_normal();
        std::error_code error;
        return fs::is_directory(data, error) ? std::optional(data) : std::nullopt;
    }();
    return folder;
}

}  // namespace

Path DataFolder() {
    const Path moved = FromEnvironment("KEST_DATA_DIR");
    // Set but empty counts as not set.
    if (!moved.empty()) return Tidy(moved);
    return InstalledDataFolder().value_or(ProgramFolder());
}

Path LauncherFolder() {
    // Asks for the installed data rather than DataFolder, so that KEST_DATA_DIR moves the data
    // without changing where the launcher is looked for.
    if (!InstalledDataFolder()) return ProgramFolder().parent_path();
    return (ProgramFolder() / KEST_LAUNCHER_FROM_PROGRAMS).lexically_normal();
}

Path ExecutablePath() {
    std::error_code error;
    // If the link cannot be read, the result is an empty path.
    return fs::read_symlink("/proc/self/exe", error);
}

Path HomeFolder() {
    // A missing or relative HOME gives way to the user's entry in the password database, and "/"
    // is the last resort.
    if (const Path home = FromEnvironment("HOME"); home.is_absolute()) return Tidy(home);
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : "/";
}

Path UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

Path UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

Path UserStateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

Path UserCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace kest

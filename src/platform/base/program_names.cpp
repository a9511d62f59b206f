/*
 * Turns stored program and library names into host names and looks for the executables. The folder
 * and the .exe or .dll ending are dropped first; FindProgram then searches the program's own
 * folders, FindSystemProgram those in PATH.
 */
#include "platform/base/program_names.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/base/ascii.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"

namespace kest {
namespace {

constexpr std::string_view kKnownPrograms[] = {kLauncherProgram,     kBywayLauncherProgram,
                                               kMainProgram,         kRenderprobeProgram,
                                               kOlderVersionProgram, kDataManagerProgram};

std::string_view BaseName(std::string_view name, std::string_view extension) {
    name = FileNamePart(name);
    if (EndsWithNoCase(name, extension)) name.remove_suffix(extension.size());
    return name;
}

}  // namespace

std::string HostProgramName(std::string_view name) {
    name = BaseName(name, ".exe");
    // A known program gets its listed spelling whatever the case of `name`; others keep theirs.
    for (const std::string_view known : kKnownPrograms)
        if (EqualsNoCase(name, known)) return std::string(known);
    return std::string(name);
}

std::string HostLibraryName(std::string_view name) {
    const std::string base(BaseName(name, ".dll"));
    // "Foo.dll" becomes "libFoo.so"; a name ending in ".so" gets no prefix.
    return base.ends_with(".so") ? base : "lib" + base + ".so";
}

bool IsExecutableFile(const Path& path) {
    // Folders pass the X_OK test too, hence the check for a file.
    return FileExists(path) && ::access(path.c_str(), X_OK) == 0;
}

Path FindProgram(std::string_view name) {
    // Both spellings are tried in the data folder before the program folder.
    for (const Path& folder : {DataFolder(), ProgramFolder()})
        for (const std::string& spelling : {HostProgramName(name), HostProgramName(name) + ".exe"})
            if (Path path = ResolvePath(folder, spelling); IsExecutableFile(path)) return path;
    return {};
}

Path FindSystemProgram(std::string_view name) {
    const char* folders = std::getenv("PATH");
    for (const std::string_view folder : Split(folders ? folders : "/usr/bin:/bin", ':'))
        if (Path path = Path(folder) / name; path.is_absolute() && IsExecutableFile(path))
            return path;
    return {};
}

}  // namespace kest

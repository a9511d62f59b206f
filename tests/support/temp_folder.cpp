/*
 * Gives tests folders, environment variables and settings of their own and puts things back when
 * the scope ends. Temporary settings combine the other two: they point the configuration variables
 * into a fresh folder and then write the settings file there. The environment belongs to the whole
 * process, so overlapping scopes for one variable must end in reverse order.
 */
#include "support/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/base/drives.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/base/settings.h"

namespace kest::test {
namespace {

namespace fs = std::filesystem;

// Reads errno, so nothing that could change it may run between the failed call and this one.
[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
    // No value removes the variable, while an empty string sets it to empty.
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

std::string AddDrive(std::string_view key, const Path& folder) {
    fs::create_directories(folder);
    // The list is read and extended, so folders added earlier under the same key stay.
    std::vector<std::string> folders = ReadListSetting(key);
    folders.push_back(folder);
    if (!WriteListSetting(key, folders)) ThrowErrno(SettingsPath());
    return DriveOf(folder).Name();
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = fs::temp_directory_path() / "kest-test-XXXXXX";
    // mkdtemp replaces the X's in place, so the string holds the real name afterwards.
    if (!mkdtemp(pattern.data())) ThrowErrno(pattern);
    m_root = fs::canonical(pattern);
}

TempFolder::~TempFolder() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

Path TempFolder::Write(const Path& relative, ByteSpan bytes) const {
    WriteFile(m_root / relative, bytes);
    return m_root / relative;
}

Path TempFolder::MakeFolder(const Path& relative) const {
    fs::create_directories(m_root / relative);
    return m_root / relative;
}

Path TempFolder::WriteScript(const Path& relative, std::string_view commands) const {
    const Path path = Write(relative, "#!/bin/sh\n" + std::string(commands) + "\n");
    // Replaces the mode with 0700, since a newly written file is not executable.
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

std::vector<std::string> TempFolder::Names() const { return ListFolder(m_root); }

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : m_name(std::move(name)) {
    // Copied before the change, which may invalidate the pointer. If the variable was unset,
    // m_previous stays empty and the destructor unsets it again.
    if (const char* previous = std::getenv(m_name.c_str())) m_previous = previous;
    SetVariable(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment() { SetVariable(m_name, m_previous); }

// The members are initialised before this body runs, so SettingsPath() is looked up with the new
// environment in place.
TempSettings::TempSettings() { WriteFile(SettingsPath(), AsBytes("[Drives]\nUseMounts=0\n")); }

std::string TempSettings::AddDisc(const Path& folder) { return AddDrive("Drives/Disc", folder); }

std::string TempSettings::AddRemovableDrive(const Path& folder) {
    return AddDrive("Drives/Removable", folder);
}

void WriteFile(const Path& path, ByteSpan bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // The flush brings write errors out here; the stream's destructor would swallow them.
    if (!(file << AsText(bytes) << std::flush)) ThrowErrno(path);
}

Bytes ReadFile(const Path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) ThrowErrno(path);
    return std::move(*bytes);
}

std::string ReadText(const Path& path) { return std::string(AsText(ReadFile(path))); }

}  // namespace kest::test

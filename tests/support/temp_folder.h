#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest::test {

/// A fresh folder that is removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const Path& Root() const { return m_root; }
    Path operator/(const Path& relative) const { return m_root / relative; }

    /// These create the folders on the way and return the full path.
    Path Write(const Path& relative, ByteSpan bytes) const;
    Path Write(const Path& relative, std::string_view text = {}) const {
        return Write(relative, AsBytes(text));
    }
    Path MakeFolder(const Path& relative) const;
    /// An executable shell script, as a stand-in for a program.
    Path WriteScript(const Path& relative, std::string_view commands) const;

    /// The names at the top of the folder, sorted.
    std::vector<std::string> Names() const;

private:
    Path m_root;
};

/// Sets an environment variable, or unsets it, until the scope ends.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

/// An empty folder that is DataFolder() for this process and its children.
class TempDataFolder : public TempFolder {
    ScopedEnvironment m_variable{"KEST_DATA_DIR", Root()};
};

/// Fresh settings for this process and its children, which the test fills with WriteSetting. They
/// hide the machine's own removable drives. The user's configuration folder, with the preferences,
/// and the state folder, with the logs, are fresh too.
class TempSettings {
public:
    TempSettings();

    /// Make `folder` a drive and return its name, such as "D:\". Add the discs first.
    std::string AddDisc(const Path& folder);
    std::string AddRemovableDrive(const Path& folder);

private:
    TempFolder m_folder;
    ScopedEnvironment m_variable{"XDG_CONFIG_HOME", m_folder.Root()};
    ScopedEnvironment m_stateVariable{"XDG_STATE_HOME", m_folder / "state"};
};

// Plain file access that FailingWrite does not see. A failure throws, and so fails the test.
void WriteFile(const Path& path, ByteSpan bytes);
Bytes ReadFile(const Path& path);
std::string ReadText(const Path& path);

}  // namespace kest::test

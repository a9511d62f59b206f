#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "online/package/install_transaction.h"
#include "online/package/package_file.h"

namespace kest {

/// Installs one update package (docs/formats/update-package.md). Nothing is created, written or
/// started unless the publisher's signature holds. The package is installed whole or not at all:
/// after a failure the install folder is as it was. Entries are names inside the install folder,
/// and no symbolic link below it is followed.
class CUpdateInstaller {
public:
    /// An empty path means the package compiled in as the resource ":/KEST_UPDATE/129".
    explicit CUpdateInstaller(Path packagePath) : m_packagePath(std::move(packagePath)) {}

    /// The folder for packages that ask for the program's data folder.
    void SetDataFolder(Path folder) { m_dataFolder = std::move(folder); }

    /// Returns a UTF-8 text for the user: the package's success message, a failure that begins
    /// with "Failed to update", or nothing when every file was up to date.
    std::string Install();

    static bool IsFailure(std::string_view result);

    /// A header element as UTF-8, such as "titleMsg", "aboutMsg" or "initialStatusMsg".
    /// Available after Install() has read the header.
    std::string GetHeaderText(std::string_view name) const;

private:
    bool OpenPackage();
    bool CheckHeader();
    bool ReadHeader();
    void StartInstalledProgram(const Path& installFolder) const;

    // These return an error text, empty for success.
    std::string ExtractAll(const Path& installFolder);
    std::string ExtractFile(std::string_view entry, const Path& folder,
                            InstallTransaction& install);

    Path m_packagePath;
    Path m_dataFolder;
    std::optional<PackageFile> m_package;
    int64_t m_headerBytes = 0;
    std::string m_header;
    std::string m_root;  ///< The list of files and folders.
    bool m_written = false;
};

}  // namespace kest

/*
 * Works out where a package is to be installed from the rules in its header. A rule that names a
 * single folder settles the matter, even if that folder then fails the prerequisite. Only when
 * none does are the lists of candidates tried, first for a folder that exists, then for one that
 * can be created.
 */
#include "online/package/install_folder.h"

#include <string>
#include <system_error>

#include "online/package/tagged_text.h"
#include "online/package/update_package.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/base/settings.h"

namespace kest {
namespace {

constexpr size_t kShortestCandidate = 3;

/// `rule` reads "HKEY_LOCAL_MACHINE\key path\value name".
Path FromRegistry(std::string_view rule) {
    // "HKEY_LOCAL_MACHINE\Software\Maps\Folder" gives the key "Software\Maps" and the value name
    // "Folder". With fewer than two backslashes there is no key, and the rule gives nothing.
    const size_t hive = rule.find("HKEY_LOCAL_MACHINE");
    const size_t first = rule.find('\\', hive == rule.npos ? 0 : hive);
    const size_t last = rule.rfind('\\');
    if (first == rule.npos || first == last) return {};

    std::string value =
        ReadRegistryString(rule.substr(first + 1, last - first - 1), rule.substr(last + 1))
            .value_or("");
    if (value.empty()) return {};
    // A lone separator stays, since removing it would leave an empty path.
    if (value.size() > 1 && IsSeparator(value.back())) value.pop_back();
    return ResolvePath(value);
}

Path InSystemFolder(std::string_view subfolder) {
    const Path system = ReadSetting(kSystemFolderSetting);
    if (subfolder.empty() || system.empty()) return {};
    return subfolder == kEmptyElementText ? system : ResolvePackagePath(system, subfolder);
}

/// The folder of the first rule that names one. No other rule is tried after it.
Path NamedFolder(std::string_view header, const Path& dataFolder) {
    Path folder = FromRegistry(GetElementText(header, "attemptFromRegistry"));
    if (folder.empty()) folder = InSystemFolder(GetElementText(header, "attemptInSystemDir"));
    // Only the presence of text counts here; what it says is not used.
    if (folder.empty() && !GetElementText(header, "attemptInKestDataDir").empty())
        return dataFolder;
    return folder;
}

// Stops at the first folder accepted, which matters because `accept` may create the folder it is
// asked about.
Path FirstCandidate(std::string_view header, std::string_view rule, auto accept) {
    for (const std::string_view text : GetElementTexts(header, rule)) {
        if (text.size() < kShortestCandidate) continue;
        if (Path folder = ResolvePackagePath({}, text); !folder.empty() && accept(folder))
            return folder;
    }
    return {};
}

}  // namespace

Path FindInstallFolder(std::string_view header, const Path& dataFolder) {
    const std::string_view prereq = GetElementText(header, "prereq");
    const auto qualifies = [&](const Path& folder) {
        std::error_code ignored;
        return exists(prereq.empty() ? folder : ResolvePackagePath(folder, prereq), ignored);
    };

    if (Path named = NamedFolder(header, dataFolder); !named.empty()) {
        return qualifies(named) ? named : Path();
    }
    Path existing = FirstCandidate(header, "attemptExisting", qualifies);
    // A folder created just now would be empty and could not hold a prerequisite, so none is
    // created when one is required.
    if (!existing.empty() || !prereq.empty()) return existing;
    return FirstCandidate(header, "attemptCreate", [](const Path& folder) {
        std::error_code ignored;
        // Makes the last level only, so the parent must exist. The check that follows decides, not
        // the error.
        create_directory(folder, ignored);
        return FolderExists(folder);
    });
}

}  // namespace kest

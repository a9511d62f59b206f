/*
 * Finds the real spelling of stored names on a file system that tells letter case apart.
 * ResolvePath cuts a name into its parts and Descend walks them from a folder, trying the exact
 * spelling first and then the others that SpellingCache finds in the folder's listing. Parts that
 * lead nowhere are appended as given. The cache is shared by all threads under one mutex and
 * relies on the order in which ListFolder sorts. The remaining functions take stored names apart,
 * or test, create and list folders.
 */
#include "platform/base/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/base/ascii.h"
#include "platform/base/clock.h"
#include "platform/base/drives.h"
#include "platform/base/folders.h"
#include "platform/base/last_error.h"

namespace kest {
namespace {

namespace fs = std::filesystem;

/// Folder times are as coarse as two seconds, so a younger folder can change unnoticed.
constexpr time_t kSettlingSeconds = 3;
// Passing this number empties the whole cache; listings are simply read again when next needed.
constexpr size_t kMostCachedFolders = 512;

// Does not follow links, so a link whose target is gone still counts as an existing name.
bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// An empty folder leaves the name relative, and an empty name adds just the final separator.
std::string Join(std::string folder, std::string_view name) {
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder.append(name);
}

std::string WithSlashes(std::string_view stored) {
    std::string path(stored);
    std::ranges::replace(path, '\\', '/');
    return path;
}

/// Remembers folder listings for as long as the folders do not change.
class SpellingCache {
public:
    /// The entries of `folder` that equal `name` but for letter case.
    std::vector<std::string> Find(const std::string& folder, std::string_view name) {
        // The stamp is taken before the folder is listed. A change between the two then shows as a
        // different stamp next time; the other way round, an outdated listing would pass for
        // current.
        struct stat status {};
        if (::stat(folder.c_str(), &status) != 0) return {};
        const Stamp stamp{status.st_dev, status.st_ino, status.st_ctim.tv_sec,
                          status.st_ctim.tv_nsec};

        const std::lock_guard lock(m_mutex);
        if (m_listings.size() > kMostCachedFolders) m_listings.clear();
        Listing& listing = m_listings[folder];
        const bool unchanged = listing.stamp == stamp;
        if (unchanged) {
            // A hit needs no settled folder, as long as the entry is really there.
            auto found = listing.Find(name);
            // A settled listing is also believed when it has no match. An unsettled one is
            // believed only for a hit that still exists, so a miss reads the folder again.
            if (listing.settled || (!found.empty() && Exists(Join(folder, found[0])))) return found;
        }
        // Settled is judged at the time of listing: a folder changed at second 100 and listed at
        // 102 is not settled, at 103 it is.
        listing = {stamp, UnixTimeNow() - status.st_ctime >= kSettlingSeconds, ListFolder(folder)};
        return listing.Find(name);
    }

private:
    using Stamp = std::tuple<dev_t, ino_t, time_t, long>;

    struct Listing {
        Stamp stamp;
        bool settled = false;
        std::vector<std::string> names;

        std::vector<std::string> Find(std::string_view name) const {
            // The binary search needs names ordered without regard to case, as ListFolder returns
            // them. Names that differ only in case are neighbours, so the range holds them all.
            const auto [first, last] =
                std::equal_range(names.begin(), names.end(), name, LessNoCase());
            return {first, last};
        }
    };

    std::mutex m_mutex;
    std::unordered_map<std::string, Listing> m_listings;
};

struct Match {
    std::string path;
    size_t namesFound = 0;
};

std::vector<std::string> OtherSpellings(const std::string& folder, std::string_view name) {
    static SpellingCache cache;
    std::vector<std::string> spellings = cache.Find(folder.empty() ? "." : folder, name);
    // Descend has already tried the exact spelling.
    std::erase(spellings, name);
    return spellings;
}

/// Follows `names` from `folder` as far as they exist. "Maps" and "maps" can stand side by side,
/// so each spelling is tried until one leads all the way.
Match Descend(const std::string& folder, std::span<const std::string_view> names) {
    Match best{folder, 0};
    if (names.empty()) return best;
    const auto leadsAllTheWay = [&](std::string_view spelling) {
        Match match = Descend(Join(folder, spelling), names.subspan(1));
        // The comparison is strict, so among equally deep matches the first one stays, which
        // favours the exact spelling. With an empty "Maps" beside "maps/a.dat", the name
        // "Maps/A.DAT" finds one part by the first and two by the second, and the second wins.
        if (++match.namesFound > best.namesFound) best = std::move(match);
        return best.namesFound == names.size();
    };
    // An exact path is followed by lstat alone, without listing a folder.
    if (Exists(Join(folder, names[0])) && leadsAllTheWay(names[0])) return best;
    for (const std::string& spelling : OtherSpellings(folder, names[0]))
        if (leadsAllTheWay(spelling)) break;
    return best;
}

}  // namespace

Path ResolvePath(const Path& folder, std::string_view relative) {
    const std::string text = WithSlashes(relative);
    std::vector<std::string_view> names = Split(text, '/');
    // Leading, doubled and final separators leave empty parts, which would otherwise be looked up
    // as names. The final one is put back at the end.
    std::erase(names, "");

    auto [path, namesFound] = Descend(folder, names);
    for (const std::string_view name : std::span(names).subspan(namesFound))
        path = Join(path, name);
    return text.ends_with('/') ? Join(path, "") : path;
}

Path ResolvePath(std::string_view stored) {
    if (HasDriveLetter(stored)) {
        // "C:\Maps" continues as "\Maps" below the root of drive C.
        const auto drive = FindDrive(stored[0]);
        return drive ? ResolvePath(drive->root, stored.substr(2)) : Path();
    }
    // Tried before backslashes are converted, so a host file with a backslash in its name is found
    // as it stands.
    if (stored.empty() || Exists(std::string(stored))) return stored;
    return ResolvePath(IsSeparator(stored[0]) ? "/" : "", stored);
}

Path DataFile(std::string_view relative) { return ResolvePath(DataFolder(), relative); }

Path UserFile(const Path& folder, std::string_view name) {
    // A failure shows when the file is written.
    CreatePrivateFolders(folder);
    return folder / name;
}

// "C:" and "C:\Maps" qualify; "C:Maps" does not and is treated as an ordinary relative name.
bool HasDriveLetter(std::string_view stored) {
    return stored.size() >= 2 && IsAsciiLetter(stored[0]) && stored[1] == ':' &&
           (stored.size() == 2 || IsSeparator(stored[2]));
}

std::string_view FolderPart(std::string_view stored) {
    // Without a separator, npos + 1 wraps to 0 and the folder part is empty. Otherwise it keeps
    // its separator, so the folder and name parts together always give back `stored`.
    return stored.substr(0, stored.find_last_of("/\\") + 1);
}

std::string_view FileNamePart(std::string_view stored) {
    return stored.substr(FolderPart(stored).size());
}

bool StaysInsideFolder(std::string_view relative) {
    if (relative.empty() || IsSeparator(relative[0]) || HasDriveLetter(relative) ||
        relative.find('\0') != std::string_view::npos)
        return false;
    // The added slashes make ".." match as a whole part wherever it stands: "Maps\.." is refused,
    // "a..b" is not.
    return ("/" + WithSlashes(relative) + "/").find("/../") == std::string::npos;
}

bool FileExists(const Path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FolderExists(const Path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool CreateFolders(const Path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // What counts is that the folder is there, whoever made it; the error matters only if it is
    // not.
    return FolderExists(folder) || FailWith(ErrorFromErrno(error.value()));
}

bool CreatePrivateFolders(const Path& folder) {
    constexpr mode_t kOwnerOnly = 0700;
    Path made;
    int error = 0;
    // Goes from the top down, because mkdir makes one level at a time. EEXIST is the normal answer
    // for the levels already there.
    for (const Path& part : folder) {
        made /= part;
        // The first refusal says why; those below it only follow from it.
        if (::mkdir(made.c_str(), kOwnerOnly) != 0 && errno != EEXIST && error == 0) error = errno;
    }
    return FolderExists(folder) || FailWith(ErrorFromErrno(error));
}

std::vector<std::string> ListFolder(const Path& folder, std::string_view pattern) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(folder.c_str()), ::closedir);
    while (const dirent* entry = stream ? ::readdir(stream.get()) : nullptr) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && MatchesWildcard(name, pattern)) names.emplace_back(name);
    }
    std::ranges::sort(names, [](const std::string& a, const std::string& b) {
        const int order = CompareNoCase(a, b);
        // Names equal but for case fall back to byte order, so "Maps" comes before "maps" whatever
        // order the disk returns.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

}  // namespace kest

#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kest::tracklane {

/// Where the files of each kind of media lie, for records that hold only a bare file name.
/// Kinds are compared exactly, and the first entry of a kind wins. For use from any thread.
class MultimediaTable {
public:
    struct Entry {
        std::u16string localFolder;
        /// Used instead when the database is on the handheld.
        std::u16string deviceFolder;
        /// Appended to the bare name.
        std::u16string extension;
        std::u16string mediaKind;
    };

    std::optional<std::u16string> FindFolder(std::u16string_view mediaKind, bool remote) const;
    std::optional<std::u16string> FindExtension(std::u16string_view mediaKind) const;

    void AddEntry(Entry entry);
    /// Walk the entries in the order added.
    std::optional<Entry> FirstEntry();
    std::optional<Entry> NextEntry();
    bool IsTableEmpty() const;
    void ClearTable();

private:
    std::optional<std::u16string> Find(std::u16string_view mediaKind,
                                       std::u16string Entry::*part) const;

    mutable std::recursive_mutex m_lock;
    std::vector<Entry> m_entries;
    size_t m_next = 0;
};

/// The table of this process. It starts empty, and is so again after the release.
MultimediaTable& GetMultimediaTable();
void ReleaseMultimediaTable();

}  // namespace kest::tracklane

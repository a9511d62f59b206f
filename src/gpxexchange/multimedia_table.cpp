/*
 * Keeps a list of media kinds with their folders and file extension, and answers lookups by kind.
 * Both public lookups go through Find, which is told by a member pointer which text of the entry
 * to return. FirstEntry and NextEntry walk the list with one cursor that belongs to the table, so
 * simultaneous walks advance each other.
 */
#include "gpxexchange/multimedia_table.h"

#include <algorithm>
#include <utility>

namespace kest::tracklane {

std::optional<std::u16string> MultimediaTable::Find(std::u16string_view mediaKind,
                                                    std::u16string Entry::*part) const {
    const std::lock_guard guard(m_lock);
    const auto found = std::ranges::find(m_entries, mediaKind, &Entry::mediaKind);
    if (found == m_entries.end()) return std::nullopt;
    // Returns a copy made under the lock, so the caller's text survives a later ClearTable.
    return *found.*part;
}

std::optional<std::u16string> MultimediaTable::FindFolder(std::u16string_view mediaKind,
                                                          bool remote) const {
    return Find(mediaKind, remote ? &Entry::deviceFolder : &Entry::localFolder);
}

std::optional<std::u16string> MultimediaTable::FindExtension(std::u16string_view mediaKind) const {
    return Find(mediaKind, &Entry::extension);
}

void MultimediaTable::AddEntry(Entry entry) {
    const std::lock_guard guard(m_lock);
    m_entries.push_back(std::move(entry));
}

std::optional<MultimediaTable::Entry> MultimediaTable::FirstEntry() {
    // NextEntry takes the same lock again on this thread, which is why the mutex has to be
    // recursive.
    const std::lock_guard guard(m_lock);
    m_next = 0;
    return NextEntry();
}

std::optional<MultimediaTable::Entry> MultimediaTable::NextEntry() {
    const std::lock_guard guard(m_lock);
    if (m_next >= m_entries.size()) return std::nullopt;
    return m_entries[m_next++];
}

bool MultimediaTable::IsTableEmpty() const {
    const std::lock_guard guard(m_lock);
    return m_entries.empty();
}

void MultimediaTable::ClearTable() {
    const std::lock_guard guard(m_lock);
    m_entries.clear();
}

MultimediaTable& GetMultimediaTable() {
    static MultimediaTable table;
    return table;
}

void ReleaseMultimediaTable() { GetMultimediaTable().ClearTable(); }

}  // namespace kest::tracklane

#pragma once

#include <array>
#include <memory>
#include <vector>

#include "online/collection_entry.h"
#include "platform/services/document.h"

namespace kest {

class CMapModTimesList;

enum class MapFileKind { kQuad, kStreet };
inline constexpr std::array kMapFileKinds = {MapFileKind::kQuad, MapFileKind::kStreet};

/// The files that the user has downloaded, kept in "mymaps.kvc", together with the results of the
/// last search. An entry stays where it is until it is deleted; whoever deletes entries updates
/// the views before anything else runs.
class CMapCollectionDoc final : public Document {
public:
    using EntryList = std::vector<std::unique_ptr<CCollectionMapEntry>>;

    /// `modTimes` tells how old the maps on the user's discs are, and must outlive the document.
    explicit CMapCollectionDoc(const CMapModTimesList& modTimes);

    const EntryList& GetEntries(MapFileKind kind) const {
        return m_lists[static_cast<size_t>(kind)];
    }

    /// Lists the results that are newer than the user's copies on disc, or with `showAll` every
    /// result, even one as old as the disc's copy; a result whose download in My Maps is current
    /// stays out either way. True when any were listed.
    bool AddSearchResults(CXmlDoc& reply, bool showAll);
    /// Makes a downloaded result part of the collection, and deletes the entry that it supersedes.
    void AddToCollection(CCollectionMapEntry& result, const QString& localPath);

    double GetCollectionSizeMB() const { return SumMegabytes(&CCollectionEntry::InCollection); }
    double GetFlaggedSizeMB() const { return SumMegabytes(&CCollectionEntry::FlaggedForDownload); }

    bool OnNewDocument() override;
    bool OnOpenDocument(const Path& path) override;
    bool OnSaveDocument(const Path& path) override;
    /// Saves without asking.
    bool SaveModified() override;
    /// Drops the search results; the collection stays.
    void DeleteContents() override;

private:
    EntryList& Entries(MapFileKind kind) { return m_lists[static_cast<size_t>(kind)]; }
    void OnTitleChanged() override;
    void ReadCollection(CXmlDoc& xml);
    void ReadOverlays(CXmlDoc& xml, bool inCollection);
    bool IsWorthListing(const CCollectionMapEntry& result, bool showAll) const;
    double SumMegabytes(bool CCollectionEntry::*flag) const;

    const CMapModTimesList& m_modTimes;
    std::array<EntryList, kMapFileKinds.size()> m_lists;
    std::vector<CCollectionOverlayEntry> m_overlays;
};

}  // namespace kest

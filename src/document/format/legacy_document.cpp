/*
 * Reads an older document in stored order: the constructor takes the region name and version code,
 * GetKind judges the code, ReadRegion moves past the region's description, and ReadObjects fills a
 * group list by list. The steps share one archive position, so none can be left out or repeated.
 * ReadGpsFile reads its two lists from the very start of a file and lets an ArchiveError out to
 * the caller.
 */
#include "document/format/legacy_document.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "document/format/header_block.h"
#include "document/objects/kest_group.h"

namespace kest {
namespace {

constexpr int kVersionCodeLength = 3;
constexpr size_t kUnusedRegionBytes = 2 * sizeof(double) + 6 * sizeof(uint32_t);
constexpr int kPathCount = 8;
constexpr int kOverviewCount = 2;

template <typename Object, typename List>
void ReadList(CLegacyArchive& archive, std::string_view className, List& list) {
    archive.ReadObjectList(className, [&] {
        // The object joins the list only once its record is complete. If Serialize throws, the
        // pointer frees the partial object and the list keeps the earlier ones.
        auto object = std::make_unique<Object>();
        object->Serialize(archive);
        list.Add(std::move(object));
    });
}

std::unique_ptr<CKestNote> ReadBookmark(CLegacyArchive& archive) {
    const QString name = archive.ReadString();
    const CGeoPoint position = archive.ReadPosition();
    // Name and position are already in locals because C++ does not fix the order in which call
    // arguments are evaluated; only one read may stand here.
    auto note = std::make_unique<CKestNote>(position, name, archive.Read<uint16_t>());
    note->m_bShortcutOnly = true;
    return note;
}

}  // namespace

CLegacyDocument::CLegacyDocument(ByteSpan file) : m_archive(file) {
    try {
        m_regionName = m_archive.ReadString();
        m_versionCode = m_archive.ReadString();
    } catch (const ArchiveError&) {
        // An empty code fails the length test below, so a file too short for both strings is
        // reported as BadSchema too.
        m_versionCode.clear();
    }
    if (m_versionCode.size() != kVersionCodeLength)
        throw ArchiveError(ArchiveError::Cause::BadSchema);
}

CLegacyDocument::Kind CLegacyDocument::GetKind() const {
    if (m_versionCode == kSectionedVersionCode) return Kind::Sectioned;
    // The constructor guarantees three characters, so both indexes exist. "TX1" ends in a digit
    // and is convertible, whereas "TXB" is not.
    const bool brookfell = m_versionCode[0] == u'T' && !m_versionCode[2].isDigit() &&
                           m_versionCode != "TAH" && m_versionCode != "TAC";
    return brookfell ? Kind::Brookfell : Kind::Convertible;
}

CGeoRect CLegacyDocument::ReadRegion() {
    const int levels = m_archive.Read<uint16_t>();
    const CGeoRect bounds = m_archive.ReadRect();
    m_archive.Skip(kUnusedRegionBytes);
    // Two 16-bit factors can exceed 32 bits, hence the wide type. A grid of 3 by 4 means 12 + 8 =
    // 20 strings to pass over.
    const int64_t columns = m_archive.Read<uint16_t>();
    const int64_t gridEntries = columns * m_archive.Read<uint16_t>();
    for (int64_t i = 0; i < gridEntries + kPathCount; ++i) m_archive.ReadString();
    for (int i = 0; i < kOverviewCount; ++i) {
        m_archive.ReadString();
        m_archive.ReadRect();
    }
    for (int i = 0; i < levels; ++i) m_archive.SkipMapLevel();
    return bounds;
}

bool CLegacyDocument::ReadObjects(CKestGroup& group) {
    try {
        // An object of another class than the one named throws, so this order has to match the
        // file's. An empty list passes without a class check.
        ReadList<CKestRoute>(m_archive, "CKestRoute", group.m_lstRoutes);
        ReadList<CKestAzimuth>(m_archive, "CKestAzimuth", group.m_lstAzimuths);
        ReadList<CKestText>(m_archive, "CKestText", group.m_lstTexts);
        ReadList<CKestSymbol>(m_archive, "CKestSymbol", group.m_lstSymbols);
        m_archive.ReadObjectList("CKestBookmark", [&] { group.AddNote(ReadBookmark(m_archive)); });
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

void ReadGpsFile(ByteSpan file, CKestGroup& root) {
    CLegacyArchive archive(file);
    ReadList<CKestWaypoint>(archive, "CKestWaypoint", root.m_lstWaypoints);
    ReadList<CKestGpsRoute>(archive, "CKestGpsRoute", root.m_lstGpsRoutes);
}

}  // namespace kest

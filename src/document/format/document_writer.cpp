/*
 * Builds the bytes of a document file in memory: the header block, then a chain of sections. The
 * same path makes a full save and the package for the handheld viewer, which differ in the filter
 * for objects, the map data and the treatment of notes. Folders, styles and waypoints are referred
 * to by number, so the numbers in the records must agree with the order of what is written. The
 * field order and widths here must match what CDocumentReader reads.
 */
#include "document/format/document_writer.h"

#include <optional>

#include "document/format/header_block.h"
#include "document/format/kest_archive.h"
#include "document/format/position_record.h"
#include "document/kest_doc.h"
#include "document/styles/kest_style_table.h"
#include "platform/base/clock.h"
#include "platform/base/version.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

void WriteGeneral(CKestArchive& archive, CKestDoc& document, const QString& fileName) {
    archive.BeginSection(KsoSection::General);
    // Write takes the width of a field from the type of its argument. Without the cast a wider
    // time value would shift all the fields after it.
    archive.Write(static_cast<int32_t>(UnixTimeNow()));
    archive.Write(kVersionNumber);
    const CGeoRect rect = document.GetDocumentRect();
    archive.WritePoint(rect.TopLeft());
    archive.WritePoint(rect.BottomRight());
    archive.Write<int64_t>(0);
    archive.WriteFixedString(document.GetAppHost().GetRegionCode(), CKestArchive::kRegionCodeWidth);
    archive.WriteFixedString(document.m_strLabel, CKestArchive::kTextFieldWidth);
    archive.WriteFixedString(FormatPositionRecord(document.GetMapPosition(), fileName),
                             CKestArchive::kTextFieldWidth);
    archive.WriteString({});
}

/// A map that could not be compiled leaves its section empty and says so; the objects and notes
/// are written all the same.
void WriteMapData(CKestArchive& archive, CMapViewHost& view, const CGeoRect& area) {
    const PrintPrefs& prefs = Prefs().PrintSettings;
    archive.BeginSection(KsoSection::MapData);
    const std::optional<Bytes> quad =
        view.CompileViewerMap(area, prefs.PDAMinTileX, prefs.PDAMinTileY);
    if (quad) {
        // Written without a count in front, unlike a block.
        archive.WriteBytes(*quad);
        return;
    }
    ShowMessage(
        "There was insufficient system memory to process the entire export.\n"
        "You may proceed with the export, but some areas may be missing.\n"
        "Please select a smaller area or fewer map levels and try again.",
        "Insufficient Memory");
}

// With PDAAllLevels set and level 3 showing, the mask holds levels 1, 2 and 3; otherwise it holds
// level 3 alone.
LevelMask ExportedLevels(int current) {
    LevelMask levels = 0;
    const int lowest = Prefs().PrintSettings.PDAAllLevels ? 1 : current;
    for (int level = lowest; level <= current; ++level) levels |= LevelBit(level);
    return levels;
}

// Waypoints keep their style in a member of another name. This overload wins over the template
// below only for a pointer to const, which is why WriteObjects loops with `const auto*`.
const CKestStyle* StyleOf(const CKestWaypoint* waypoint) { return waypoint->m_pSymbolStyle; }

const CKestStyle* StyleOf(const auto* object) { return object->m_pStyle; }

// The count stands in front of the records, so the list is gone through twice. The filter must
// give the same answer both times, or the reader would lose its place in the section.
template <typename List>
void WriteObjects(CKestArchive& archive, KsoSection section, const List& objects,
                  const ObjectFilter& filter) {
    const auto passes = [&](const CKestObject* object) { return filter.Passes(*object); };
    archive.BeginSection(section);
    archive.WriteCount(std::ranges::count_if(objects, passes));
    for (const auto* object : objects) {
        if (!passes(object)) continue;
        constexpr size_t kRootFolder = 0;
        archive.WriteCount(kRootFolder);
        // 0 stands for no style.
        archive.WriteCount(StyleOf(object) ? StyleOf(object)->m_nFileNumber : 0);
        object->WriteKso(archive);
    }
}

/// About what the objects take, so that the buffer grows once or not at all: a waypoint's record
/// is its texts and some 30 bytes, and a route's a byte for each point.
size_t EstimateSize(const CKestGroup& root) {
    // Only a reservation: a low estimate costs another growth of the buffer, not correctness. A
    // waypoint with a name of 6 letters and a comment of 10 counts as 48 bytes.
    constexpr size_t kFixedWaypointBytes = 32;
    constexpr size_t kFixedObjectBytes = 64;
    size_t size = CKestArchive::kHeaderSize;
    for (const CKestWaypoint* waypoint : root.m_lstWaypoints) {
        size += kFixedWaypointBytes + static_cast<size_t>(waypoint->GetName().size()) +
                static_cast<size_t>(waypoint->m_strComment.size());
    }
    for (const CKestRoute* route : root.m_lstRoutes)
        size += kFixedObjectBytes + static_cast<size_t>(route->GetPointCount());
    return size;
}

}  // namespace

Bytes WriteDocument(CKestDoc& document, const QString& fileName, bool withMapData,
                    QStringList* lossyTexts) {
    CKestArchive archive;
    archive.Reserve(EstimateSize(document.m_rootGroup));
    archive.WriteBytes(MakeHeaderBlock());
    WriteGeneral(archive, document, fileName);

    CMapViewHost* view = GetMapViewHost();
    // Stays empty for a full save, and also when there is no map view or no export area. The
    // filter then keeps its default, which lets every object through, and no map section is
    // written.
    const std::optional<ExportArea> area =
        withMapData && view ? view->GetExportArea() : std::nullopt;
    ObjectFilter filter;
    if (area) {
        filter = {area->rect, ExportedLevels(view->GetGeometry().GetLevel())};
        WriteMapData(archive, *view, area->rect);
    }

    CKestGroup& root = document.m_rootGroup;
    archive.BeginSection(KsoSection::Folders);
    root.WriteKsoFolders(archive);
    archive.BeginSection(KsoSection::Notes);
    // A package takes notes only if the export area asks for them. Otherwise a count of 0 keeps
    // the section readable.
    if (!withMapData || (area && area->notesAttached)) {
        root.WriteKsoNotes(archive, filter);
    } else {
        archive.WriteCount(0);
    }
    if (!withMapData) {
        archive.BeginSection(KsoSection::NoteExtras);
        root.WriteKsoNoteExtras(archive, filter);
    }

    GetStyleTable().WriteKso(archive);
    WriteObjects(archive, KsoSection::Symbols, root.m_lstSymbols, filter);
    WriteObjects(archive, KsoSection::Routes, root.m_lstRoutes, filter);
    WriteObjects(archive, KsoSection::Texts, root.m_lstTexts, filter);
    WriteObjects(archive, KsoSection::Azimuths, root.m_lstAzimuths, filter);
    // Every waypoint, since a GPS route inside the area may run through any of them.
    int number = 0;
    // Numbers run from 1 in list order and have to be set before the GPS routes are written. They
    // match the positions in the file only because the waypoints go out unfiltered: if the second
    // of three were dropped, number 3 would be the second record.
    for (CKestWaypoint* waypoint : root.m_lstWaypoints) waypoint->m_nFileNumber = ++number;
    WriteObjects(archive, KsoSection::Waypoints, root.m_lstWaypoints, {});
    WriteObjects(archive, KsoSection::GpsRoutes, root.m_lstGpsRoutes, filter);
    // Fetched after the last section, since texts are gathered while writing.
    if (lossyTexts) *lossyTexts = archive.GetLossyTexts();
    return archive.TakeBytes();
}

}  // namespace kest

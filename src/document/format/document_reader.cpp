/*
 * Turns the sections of a document file into folders, notes, styles and map objects and adds them
 * to an open document. Sections are looked up by tag, but the order of reading matters: notes need
 * the folder numbers, styled objects need the file's style numbers, and GPS routes need the list
 * of waypoints. Those numbers mean something only within one file, so a reader serves a single
 * file. Any read past the end throws ArchiveError, and what was added before that stays in the
 * document.
 */
#include "document/format/document_reader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "document/format/kest_archive.h"
#include "document/kest_doc.h"
#include "document/styles/kest_style_table.h"
#include "platform/base/scope_guard.h"
#include "platform/services/qt_clock.h"

namespace kest {
namespace {

/// Style and folder numbers, two empty names, the point, the elevation, an empty comment and the
/// time.
constexpr size_t kSmallestWaypointRecord = 1 + 1 + 1 + 1 + 8 + 4 + 1 + 4;

class CDocumentReader {
public:
    CDocumentReader(CKestDoc& document, ByteSpan file, ReadMode mode)
        : m_document(document), m_root(document.m_rootGroup), m_archive(file), m_mode(mode) {}

    void Read() {
        if (m_mode == ReadMode::Open) m_document.SetRegion(ReadGeneral(), false);
        if (m_archive.FindSection(KsoSection::Folders))
            m_folders = m_root.ReadKsoFolders(m_archive);
        ReadNotes();
        // Import puts the notes into its own folder and leaves the lists in m_notes empty, so an
        // extra for a known folder would find no partner there and throw.
        if (m_mode != ReadMode::Import) ReadNoteExtras();

        // Set up before the style table is read, so that both calls also run when a read throws
        // half way.
        const ScopeGuard forgetStyleNumbers([this] {
            m_styles.ClearFileStyles();
            m_styles.PurgeStyles();
        });
        m_styles.ReadKso(m_archive);
        ReadStyled(KsoSection::Symbols, m_root.m_lstSymbols, m_styles.m_lstSymbolStyles);
        ReadStyled(KsoSection::Routes, m_root.m_lstRoutes, m_styles.m_lstRouteStyles);
        ReadStyled(KsoSection::Texts, m_root.m_lstTexts, m_styles.m_lstTextStyles);
        ReadStyled(KsoSection::Azimuths, m_root.m_lstAzimuths, m_styles.m_lstAzimuthStyles);
        ReadGpsRoutes(ReadWaypoints());
        // Tested last, so that everything in front of the break is already in the document when
        // the error ends the reading. Sections behind the break were simply not found and counted
        // as empty.
        if (!m_archive.IsChainIntact()) throw ArchiveError();
    }

private:
    /// Enters a section and returns the number of its records; 0 when it is missing.
    size_t Enter(KsoSection section) {
        // Not checked against the bytes left, so that a file cut short gives what it has.
        return m_archive.FindSection(section) ? m_archive.ReadCount() : 0;
    }

    /// Returns the code of the region to open the document in.
    QString ReadGeneral() {
        // Without this section the label and the start position stay as they are.
        if (!m_archive.FindSection(KsoSection::General)) return "US1";
        m_archive.Read<int32_t>();  // When it was saved.
        m_archive.Read<int32_t>();  // By which version.
        // Read in a statement of its own: two ReadPoint calls in one argument list could run in
        // either order and swap the corners.
        const CGeoPoint northWest = m_archive.ReadPoint();
        const CGeoRect rect(northWest, m_archive.ReadPoint());
        m_archive.Read<int64_t>();  // Reserved.
        const QString code = m_archive.ReadFixedString(CKestArchive::kRegionCodeWidth);
        m_document.m_strLabel = m_archive.ReadFixedString(CKestArchive::kTextFieldWidth);
        const QString record = m_archive.ReadFixedString(CKestArchive::kTextFieldWidth);

        // The fallback when the position record cannot be parsed: level 1 at the middle of the
        // saved rectangle, or at its corner when the rectangle is empty.
        const MapPosition aroundObjects{1, rect.IsEmpty() ? northWest : rect.CenterPoint()};
        m_document.SetStartPosition(ParsePositionRecord(record).value_or(aroundObjects));
        // Alaska and Hawaii keep their letters but go to number 1, so "AK3" opens as "AK1". Any
        // other code, an empty one included, opens as "US1".
        return code.startsWith("AK") || code.startsWith("HI") ? code.left(2) + '1' : "US1";
    }

    CKestGroup* MakeImportFolder() {
        const QDate today = LocalDateTimeNow().date();
        return m_root.AddFolder(
            std::make_unique<CKestGroup>("Imported on " + today.toString("MM/dd/yy")));
    }

    // m_notes gets one list for each folder, under the same index as m_folders. A note whose
    // folder number is out of range is still read in full, because the next record starts where it
    // ends, and is then dropped.
    void ReadNotes() {
        m_notes.resize(m_folders.size());
        size_t left = Enter(KsoSection::Notes);
        // Made only when there are notes to put in, so that an import without notes leaves no
        // empty folder behind.
        CKestGroup* importFolder =
            m_mode == ReadMode::Import && left > 0 ? MakeImportFolder() : nullptr;
        for (; left > 0; --left) {
            const uint32_t folder = m_archive.ReadCount();
            auto note = std::make_unique<CKestNote>();
            note->ReadKso(m_archive);
            if (importFolder) {
                importFolder->AddNote(std::move(note));
            } else if (folder < m_folders.size()) {
                m_notes[folder].push_back(m_folders[folder]->AddNote(std::move(note)));
            }
        }
    }

    // An extra names its folder but not its note: the extras of a folder belong to its notes in
    // file order, and `served` counts how many have been given out. Extras for folders 1, 0, 1 go
    // to the first note of folder 1, the first of folder 0 and the second of folder 1.
    void ReadNoteExtras() {
        std::vector<size_t> served(m_notes.size());
        for (size_t left = Enter(KsoSection::NoteExtras); left > 0; --left) {
            const uint32_t folder = m_archive.ReadCount();
            if (folder >= m_notes.size()) {
                // A temporary note takes in the record, just to move the archive on to the next
                // one.
                CKestNote().ReadKsoExtra(m_archive);
            } else if (served[folder] < m_notes[folder].size()) {
                m_notes[folder][served[folder]++]->ReadKsoExtra(m_archive);
            } else {
                // More extras than notes in this folder: the pairing cannot be relied on any more.
                throw ArchiveError();
            }
        }
    }

    /// Passes over a record's folder number: only notes are saved from other folders than the root.
    uint32_t ReadStyleNumber() {
        m_archive.ReadCount();
        return m_archive.ReadCount();
    }

    // The style number stands in front of the object's own data, so it is read first. The object
    // joins the list only once it is complete; if ReadKso throws, the unique_ptr frees it.
    template <typename Object, typename Style>
    void ReadStyled(KsoSection section, CObjectList<Object>& objects,
                    const CStyleList<Style>& styles) {
        for (size_t left = Enter(section); left > 0; --left) {
            auto object = std::make_unique<Object>();
            object->m_pStyle = styles.GetFileStyle(ReadStyleNumber());
            object->ReadKso(m_archive);
            objects.Add(std::move(object));
        }
    }

    template <typename Style>
    Style* ReadOptionalStyle(const CStyleList<Style>& styles) {
        // WriteObjects saves 0 for an object without a style, so 0 must not be looked up.
        const uint32_t number = ReadStyleNumber();
        return number == 0 ? nullptr : styles.GetFileStyle(number);
    }

    // The result keeps the order of the file, which is also the order in which WriteDocument
    // numbers the waypoints.
    std::vector<CKestWaypoint*> ReadWaypoints() {
        std::vector<CKestWaypoint*> waypoints;
        const size_t count = Enter(KsoSection::Waypoints);
        // As many as the bytes left can hold, for a damaged count may be far too large.
        const size_t room = std::min(count, m_archive.BytesLeft() / kSmallestWaypointRecord);
        // The smallest record takes 21 bytes, so with 2,100 bytes left a count of a million
        // reserves room for just 100.
        waypoints.reserve(room);
        m_root.m_lstWaypoints.Reserve(room);
        // Runs to the full count, not to `room`: a count that is too large then ends in an
        // ArchiveError instead of passing unnoticed.
        for (size_t left = count; left > 0; --left) {
            auto waypoint = std::make_unique<CKestWaypoint>();
            waypoint->m_pSymbolStyle = ReadOptionalStyle(m_styles.m_lstSymbolStyles);
            waypoint->ReadKso(m_archive);
            waypoints.push_back(m_root.m_lstWaypoints.Add(std::move(waypoint)));
        }
        return waypoints;
    }

    void ReadGpsRoutes(const std::vector<CKestWaypoint*>& waypoints) {
        for (size_t left = Enter(KsoSection::GpsRoutes); left > 0; --left) {
            auto route = std::make_unique<CKestGpsRoute>();
            route->m_pStyle = ReadOptionalStyle(m_styles.m_lstAzimuthStyles);
            route->ReadKso(m_archive, waypoints);
            m_root.m_lstGpsRoutes.Add(std::move(route));
        }
    }

    CKestDoc& m_document;
    CKestGroup& m_root;
    CKestStyleTable& m_styles = GetStyleTable();
    CKestArchive m_archive;
    const ReadMode m_mode;
    /// By the file's folder numbers: the folder, and the notes that this file has put into it.
    std::vector<CKestGroup*> m_folders;
    std::vector<std::vector<CKestNote*>> m_notes;
};

}  // namespace

void ReadDocument(CKestDoc& document, ByteSpan file, ReadMode mode) {
    CDocumentReader(document, file, mode).Read();
}

}  // namespace kest

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/objects/kest_azimuth.h"
#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_note.h"
#include "document/objects/kest_route.h"
#include "document/objects/kest_symbol.h"
#include "document/objects/kest_text.h"
#include "document/objects/waypoint_list.h"

namespace kest {

/// Chooses objects by place and by level. The default passes everything.
struct ObjectFilter {
    /// The object's bounds must intersect it.
    std::optional<CGeoRect> area;
    /// The object must be shown on one of these; 0 for no such test.
    LevelMask levels = 0;

    bool Passes(const CKestObject& object) const;
};

/// A choice among the things that a group holds.
struct ObjectKinds {
    bool folders = false;
    bool notes = false;
    bool symbols = false;
    bool routes = false;
    bool texts = false;
    bool azimuths = false;
    bool waypoints = false;
    bool gpsRoutes = false;

    static constexpr ObjectKinds All() { return {true, true, true, true, true, true, true, true}; }
    bool operator==(const ObjectKinds&) const = default;
};

/// Which objects a deletion takes, by how their bounds lie to a rectangle.
enum class RectMode { Everywhere, Intersecting, Outside };

/// Owns map objects, one list per kind, and folders of notes. A document's root group holds all
/// its objects; the folders below it hold only notes and further folders.
class CKestGroup {
public:
    static constexpr uint8_t kShown = 0x01;
    /// Set on the folders that the user makes. It is saved and has no effect.
    static constexpr uint8_t kUserFolder = 0x80;
    /// AddFolder nests no deeper, which bounds every recursion over the tree.
    static constexpr int kMaxDepth = 100;

    /// A root group, "Photos & Notes".
    CKestGroup();
    /// A folder; AddFolder gives it its parent.
    explicit CKestGroup(const QString& name, bool userFolder = true, bool shown = true);
    ~CKestGroup();

    bool IsShown() const { return m_nFlags & kShown; }

    /// These append and set the child's pointer back to its folder. A folder added at kMaxDepth
    /// goes beside this one instead.
    CKestNote* AddNote(std::unique_ptr<CKestNote> note);
    CKestGroup* AddFolder(std::unique_ptr<CKestGroup> folder);

    /// This group and every folder below it, each before its sub-folders. With `shownOnly`, a
    /// hidden folder is left out with all that it holds.
    std::vector<CKestGroup*> GetFolders(bool shownOnly = false);
    /// The objects of one kind in those folders, in that order.
    std::vector<CKestObject*> GetObjects(KestObjectType kind, bool shownOnly = false);
    int CountObjects(KestObjectType kind, const ObjectFilter& filter = {});
    /// The bounds of what shows on these levels and of all waypoints; empty when there is nothing.
    CGeoRect GetBoundsForLevels(LevelMask levels);

    /// Draws the objects that are on screen, as the main map view sees them. False when there is
    /// no view, or `shownOnly` is set and the group is hidden.
    bool Draw(QPainter& painter, bool recurse = true, bool shownOnly = true) const;
    /// Whether Draw of this shown group and its shown folders would draw any object: one is on
    /// screen, and for waypoints and GPS routes they are shown at all.
    bool DrawsAnything() const;

    /// Folders go once they are empty; with RectMode::Everywhere, in any case. Returns whether
    /// this group could go likewise.
    bool DeleteObjectsByType(const ObjectKinds& kinds, RectMode mode = RectMode::Everywhere,
                             const CGeoRect& rect = {});
    /// Deletes these waypoints in one pass, taking them out of the GPS routes first.
    size_t DeleteWaypoints(const std::function<bool(CKestWaypoint*)>& doomed);
    /// The same for all of them, without asking about each.
    size_t DeleteAllWaypoints();
    /// Deletes each object with the bounds of an earlier one in its list. Returns how many went.
    size_t RemoveDuplicates();

    /// Numbers the notes that have a marker inside `rect` on `level` from 1, and the others 0.
    void NumberNotesInRect(const CGeoRect& rect, int level);
    void ClearAttachMarks();
    /// The notes to print, in the order in which they are numbered.
    std::vector<CKestNote*> CollectNotes(bool omitShortcuts = false);
    std::vector<CKestNote*> CollectNotesInRect(const CGeoRect& rect, int level, bool omitShortcuts);

    /// The folder with all its notes and folders as a "FOLDER" block of the clipboard text.
    QString ExportText() const;
    /// Takes the name from the first line of such a block. False when it is not one.
    bool ImportText(const QString& line);

    /// Writes the folder tree, in the order of GetFolders.
    void WriteKsoFolders(CKestArchive& archive) const;
    /// Reads a tree whose top is this group. Returns its folders by their numbers in the file.
    std::vector<CKestGroup*> ReadKsoFolders(CKestArchive& archive);
    /// Each writes the body of its section.
    void WriteKsoNotes(CKestArchive& archive, const ObjectFilter& filter);
    void WriteKsoNoteExtras(CKestArchive& archive, const ObjectFilter& filter);

    QString m_strName;
    uint8_t m_nFlags;
    CKestGroup* m_pParent = nullptr;

    CObjectList<CKestNote> m_lstNotes;
    CObjectList<CKestRoute> m_lstRoutes;
    CObjectList<CKestAzimuth> m_lstAzimuths;
    CObjectList<CKestText> m_lstTexts;
    CObjectList<CKestSymbol> m_lstSymbols;
    CWaypointList m_lstWaypoints;
    CObjectList<CKestGpsRoute> m_lstGpsRoutes;
    CObjectList<CKestGroup> m_lstFolders;

private:
    bool IsEmpty() const;
};

}  // namespace kest

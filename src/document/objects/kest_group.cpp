/*
 * Keeps a tree of folders with one list of objects per kind, and collects, counts, deletes,
 * numbers and saves what the tree holds. Most of this walks the tree through GetFolders, whose
 * order, a folder and then its sub-folders, is also that of WriteKsoFolders. A folder's place in
 * that order is its number in the saved notes sections, so the two walks must stay in step.
 * Waypoints are taken out of the GPS routes before they are destroyed.
 */
#include "document/objects/kest_group.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <set>
#include <unordered_set>
#include <utility>

#include "document/format/kest_archive.h"
#include "document/kest_doc.h"

namespace kest {
namespace {

/// Flags, a name and a count of children.
constexpr size_t kSmallestFolderRecord = 3;

void AppendObjects(const CKestGroup& group, KestObjectType kind, std::vector<CKestObject*>& all) {
    const auto append = [&](const auto& list) { all.insert(all.end(), list.begin(), list.end()); };
    switch (kind) {
    case KestObjectType::Route:
        return append(group.m_lstRoutes);
    case KestObjectType::Azimuth:
        return append(group.m_lstAzimuths);
    case KestObjectType::Text:
        return append(group.m_lstTexts);
    case KestObjectType::Symbol:
        return append(group.m_lstSymbols);
    case KestObjectType::Note:
        return append(group.m_lstNotes);
    case KestObjectType::Waypoint:
        return append(group.m_lstWaypoints);
    case KestObjectType::GpsRoute:
        return append(group.m_lstGpsRoutes);
    }
}

/// A test that is true for an object with the bounds of one that it was asked about before.
auto IsRepeat() {
    // Each call of IsRepeat starts with an empty set. Of two objects with the bounds 0, 0, 10, 10,
    // the first is inserted and gives false; the second finds them there and gives true. Ask once
    // per object, since a second question about the same one would call it its own repeat.
    return [seen = std::set<std::array<int32_t, 4>>()](const CKestObject* object) mutable {
        const auto& [left, top, right, bottom] = object->m_rcBounds;
        return !seen.insert({left, top, right, bottom}).second;
    };
}

bool IsInRect(const CKestNote& note, const CGeoRect& rect, int level) {
    return note.IsShownOnLevel(level) && rect.ContainsPoint(note.GetPosition());
}

void WriteNoteRecords(CKestGroup& root, CKestArchive& archive, const ObjectFilter& filter,
                      void (CKestNote::*write)(CKestArchive&) const) {
    // This must equal the number of records below, so both apply the same filter to the same
    // folders.
    archive.WriteCount(root.CountObjects(KestObjectType::Note, filter));
    size_t number = 0;
    for (const CKestGroup* folder : root.GetFolders()) {
        for (const CKestNote* note : folder->m_lstNotes) {
            if (!filter.Passes(*note)) continue;
            archive.WriteCount(number);
            (note->*write)(archive);
        }
        // Folders without a written note count too. If the root has none and its first folder has
        // two, both records carry 1, the index of that folder in what ReadKsoFolders returns.
        ++number;
    }
}

}  // namespace

bool ObjectFilter::Passes(const CKestObject& object) const {
    return (levels == 0 || (levels & object.GetLevelMask())) &&
           (!area || area->Intersects(object.m_rcBounds));
}

CKestGroup::CKestGroup() : CKestGroup("Photos & Notes", false, true) {}

CKestGroup::CKestGroup(const QString& name, bool userFolder, bool shown)
    : m_strName(name), m_nFlags((userFolder ? kUserFolder : 0) | (shown ? kShown : 0)) {}

CKestGroup::~CKestGroup() = default;

CKestNote* CKestGroup::AddNote(std::unique_ptr<CKestNote> note) {
    note->m_pFolder = this;
    return m_lstNotes.Add(std::move(note));
}

CKestGroup* CKestGroup::AddFolder(std::unique_ptr<CKestGroup> folder) {
    int depth = 0;
    // The root has depth 0. A folder at depth 99 still takes a child, which is then at 100; one at
    // depth 100 hands it to its own parent, which exists because the depth is above zero.
    for (const CKestGroup* above = m_pParent; above; above = above->m_pParent) ++depth;
    CKestGroup* parent = depth < kMaxDepth ? this : m_pParent;
    folder->m_pParent = parent;
    return parent->m_lstFolders.Add(std::move(folder));
}

std::vector<CKestGroup*> CKestGroup::GetFolders(bool shownOnly) {
    std::vector<CKestGroup*> folders;
    for (std::vector<CKestGroup*> pending{this}; !pending.empty();) {
        // The last entry is taken first, so children are pushed in reverse. A root with the
        // folders A and B, where A holds A1, gives root, A, A1, B.
        CKestGroup* folder = pending.back();
        pending.pop_back();
        if (shownOnly && !folder->IsShown()) continue;
        folders.push_back(folder);
        pending.insert(pending.end(), std::reverse_iterator(folder->m_lstFolders.end()),
                       std::reverse_iterator(folder->m_lstFolders.begin()));
    }
    return folders;
}

std::vector<CKestObject*> CKestGroup::GetObjects(KestObjectType kind, bool shownOnly) {
    std::vector<CKestObject*> objects;
    for (const CKestGroup* folder : GetFolders(shownOnly)) AppendObjects(*folder, kind, objects);
    return objects;
}

int CKestGroup::CountObjects(KestObjectType kind, const ObjectFilter& filter) {
    return static_cast<int>(std::ranges::count_if(
        GetObjects(kind), [&](const CKestObject* object) { return filter.Passes(*object); }));
}

CGeoRect CKestGroup::GetBoundsForLevels(LevelMask levels) {
    using enum KestObjectType;
    CGeoRect bounds;
    for (const KestObjectType kind : {Route, Azimuth, Text, Symbol, Waypoint, Note}) {
        for (const CKestObject* object : GetObjects(kind)) {
            if (kind == Waypoint || (object->GetLevelMask() & levels)) {
                bounds.UnionRect(object->m_rcBounds);
            }
        }
    }
    return bounds;
}

bool CKestGroup::IsEmpty() const {
    return m_lstNotes.empty() && m_lstRoutes.empty() && m_lstAzimuths.empty() &&
           m_lstTexts.empty() && m_lstSymbols.empty() && m_lstWaypoints.empty() &&
           m_lstGpsRoutes.empty() && m_lstFolders.empty();
}

bool CKestGroup::DeleteObjectsByType(const ObjectKinds& kinds, RectMode mode,
                                     const CGeoRect& rect) {
    const auto doomed = [&](const CKestObject* object) {
        // For an object that misses `rect`, Intersects is false: Intersecting compares that with
        // true and keeps the object, Outside compares it with false and takes it.
        return mode == RectMode::Everywhere ||
               object->m_rcBounds.Intersects(rect) == (mode == RectMode::Intersecting);
    };
    if (kinds.notes) m_lstNotes.DeleteIf(doomed);
    if (kinds.symbols) m_lstSymbols.DeleteIf(doomed);
    if (kinds.routes) m_lstRoutes.DeleteIf(doomed);
    if (kinds.texts) m_lstTexts.DeleteIf(doomed);
    if (kinds.azimuths) m_lstAzimuths.DeleteIf(doomed);
    size_t gpsObjects = 0;
    if (kinds.waypoints) {
        gpsObjects = mode == RectMode::Everywhere ? DeleteAllWaypoints() : DeleteWaypoints(doomed);
    }
    if (kinds.gpsRoutes) {
        // Cleared before the deletion, so that the frame does not keep a pointer to a route that
        // is about to go.
        GetFrameHost().SetActiveGpsRoute(nullptr);
        gpsObjects += m_lstGpsRoutes.DeleteIf(doomed);
    }
    m_lstFolders.DeleteIf([&](CKestGroup* folder) {
        // The recursion stands first, so that a folder's contents are dealt with even when the
        // folders themselves are to stay. With Everywhere it returns true whatever is left, so a
        // folder then goes together with objects of kinds that were not chosen.
        return folder->DeleteObjectsByType(kinds, mode, rect) && kinds.folders;
    });

    if (gpsObjects > 0 && GetActiveDocument()) GetActiveDocument()->OnObjectsChanged(nullptr, true);
    // Sub-folders have a parent and stay silent, so a deletion that starts at the root is
    // announced once, after the whole tree is done.
    if (!m_pParent && (kinds.notes || kinds.folders)) AnnounceNotesChanged();
    return mode == RectMode::Everywhere || IsEmpty();
}

size_t CKestGroup::DeleteWaypoints(const std::function<bool(CKestWaypoint*)>& doomed) {
    // `doomed` is asked once per waypoint, as IsRepeat needs, and the answers serve both the
    // routes and the list. The routes let go first, because afterwards their pointers would lead
    // to destroyed waypoints.
    std::unordered_set<const CKestWaypoint*> gone;
    for (CKestWaypoint* waypoint : m_lstWaypoints) {
        if (doomed(waypoint)) gone.insert(waypoint);
    }
    for (CKestGpsRoute* route : m_lstGpsRoutes) {
        route->ReplaceWaypoints([&](auto* each) { return gone.contains(each) ? nullptr : each; });
    }
    return m_lstWaypoints.DeleteIf([&](const auto* waypoint) { return gone.contains(waypoint); });
}

size_t CKestGroup::DeleteAllWaypoints() {
    for (CKestGpsRoute* route : m_lstGpsRoutes) {
        route->ReplaceWaypoints([](CKestWaypoint*) -> CKestWaypoint* { return nullptr; });
    }
    return m_lstWaypoints.DeleteAll();
}

size_t CKestGroup::RemoveDuplicates() {
    size_t removed = 0;
    for (CKestGroup* group : GetFolders()) {
        // Every list gets a fresh test, so a text and a symbol with equal bounds both stay, and so
        // do two notes in different folders.
        removed += group->m_lstRoutes.DeleteIf(IsRepeat());
        removed += group->m_lstAzimuths.DeleteIf(IsRepeat());
        removed += group->m_lstTexts.DeleteIf(IsRepeat());
        removed += group->m_lstSymbols.DeleteIf(IsRepeat());
        removed += group->m_lstGpsRoutes.DeleteIf(IsRepeat());
        removed += group->DeleteWaypoints(IsRepeat());
        removed += group->m_lstNotes.DeleteIf(IsRepeat());
    }
    return removed;
}

void CKestGroup::NumberNotesInRect(const CGeoRect& rect, int level) {
    // Notes outside the rectangle lose an old number this way. A marker's size depends on its
    // number, so the view updates its rectangles once all are set.
    ClearAttachMarks();
    int number = 0;
    for (CKestNote* note : CollectNotesInRect(rect, level, true)) note->m_nNumber = ++number;
    if (CMapViewHost* view = GetMapViewHost()) view->UpdateObjectScreenRects(true);
}

void CKestGroup::ClearAttachMarks() {
    for (CKestNote* note : CollectNotes()) note->m_nNumber = 0;
}

std::vector<CKestNote*> CKestGroup::CollectNotes(bool omitShortcuts) {
    std::vector<CKestNote*> notes;
    for (const CKestGroup* folder : GetFolders()) {
        for (CKestNote* note : folder->m_lstNotes) {
            if (!omitShortcuts || !note->m_bShortcutOnly) notes.push_back(note);
        }
    }
    return notes;
}

std::vector<CKestNote*> CKestGroup::CollectNotesInRect(const CGeoRect& rect, int level,
                                                       bool omitShortcuts) {
    std::vector<CKestNote*> notes = CollectNotes(omitShortcuts);
    std::erase_if(notes, [&](const CKestNote* note) { return !IsInRect(*note, rect, level); });
    return notes;
}

void CKestGroup::WriteKsoFolders(CKestArchive& archive) const {
    archive.Write(m_nFlags);
    archive.WriteString(m_strName);
    // The count goes before the children because nothing marks the end of a folder.
    archive.WriteCount(m_lstFolders.size());
    for (const CKestGroup* folder : m_lstFolders) folder->WriteKsoFolders(archive);
}

std::vector<CKestGroup*> CKestGroup::ReadKsoFolders(CKestArchive& archive) {
    std::vector<CKestGroup*> folders;
    // Without recursion, since the file decides how deep this goes: each folder still being read,
    // and how many of its children are to come.
    std::vector<std::pair<CKestGroup*, size_t>> open;
    const auto read = [&](CKestGroup* folder) {
        folders.push_back(folder);
        folder->m_nFlags = archive.Read<uint8_t>();
        folder->m_strName = archive.ReadString();
        open.emplace_back(folder, archive.ReadRecordCount(kSmallestFolderRecord));
    };
    for (read(this); !open.empty();) {
        // The count goes down before `read` is called, whose emplace_back may move the pairs and
        // leave these references dangling. A folder with 2 children is met with 2, 1 and 0 to
        // come: two reads, then it is closed.
        auto& [folder, childrenLeft] = open.back();
        if (childrenLeft-- == 0) {
            open.pop_back();
        } else {
            // At the depth limit AddFolder attaches the new folder elsewhere, but `folders` keeps
            // the order of the file, so the numbers in the note records still find it.
            read(folder->AddFolder(std::make_unique<CKestGroup>(QString())));
        }
    }
    return folders;
}

void CKestGroup::WriteKsoNotes(CKestArchive& archive, const ObjectFilter& filter) {
    // Both sections go through WriteNoteRecords, so with equal filters and an unchanged tree their
    // records match one for one.
    WriteNoteRecords(*this, archive, filter, &CKestNote::WriteKso);
}

void CKestGroup::WriteKsoNoteExtras(CKestArchive& archive, const ObjectFilter& filter) {
    WriteNoteRecords(*this, archive, filter, &CKestNote::WriteKsoExtra);
}

}  // namespace kest

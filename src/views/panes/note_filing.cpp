/*
 * Inserts, moves and pastes notes and folders within the folder tree. A place is a folder and an
 * index in its note list, and it holds only until that list changes. Lists own their contents, so
 * a move takes the object out of one list and passes it on to the other.
 */
#include "views/panes/note_filing.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/objects/kest_group.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// A folder without subfolders counts 1; one with a child that has a child counts 3.
int HeightOf(const CKestGroup& folder) {
    int below = 0;
    for (const CKestGroup* child : folder.m_lstFolders) below = std::max(below, HeightOf(*child));
    return below + 1;
}

/// Only at the start: a record ends in tabs that count.
QString WithoutIndent(const QString& line) {
    const auto first = std::ranges::find_if(line, [](QChar c) { return c != ' ' && c != '\t'; });
    return line.mid(first - line.begin());
}

// Each attempt uses a fresh object, which is destroyed if the line is not of its kind.
template <typename T>
std::unique_ptr<T> Import(std::unique_ptr<T> object, const QString& line) {
    return object->ImportText(line) ? std::move(object) : nullptr;
}

}  // namespace

NotePlace NotePlace::AtEndOf(CKestGroup& folder) { return {&folder, folder.m_lstNotes.size()}; }

// The note must already be in its folder's list.
NotePlace NotePlace::Beside(const CKestNote& note, bool after) {
    const auto& notes = note.m_pFolder->m_lstNotes;
    const auto index = static_cast<size_t>(std::ranges::find(notes, &note) - notes.begin());
    return {note.m_pFolder, after ? index + 1 : index};
}

CKestNote* InsertNote(std::unique_ptr<CKestNote> note, NotePlace place) {
    note->m_pFolder = place.folder;
    return place.folder->m_lstNotes.Insert(place.index, std::move(note));
}

void MoveNote(CKestNote& note, NotePlace place) {
    const NotePlace from = NotePlace::Beside(note, false);
    // Taking the note out shifts later ones down. Moving A behind C in A, B, C, D asks for index
    // 3, which becomes 2 and gives B, C, A, D.
    if (from.folder == place.folder && from.index < place.index) --place.index;
    InsertNote(from.folder->m_lstNotes.Take(&note), place);
}

void MoveFolder(CKestGroup& folder, CKestGroup& destination) {
    int depth = HeightOf(folder);
    // Climbs from the destination, adding one level per folder below the root. Meeting the moved
    // folder means it would end up inside itself. In both cases nothing is moved.
    for (const CKestGroup* above = &destination; above->m_pParent; above = above->m_pParent) {
        if (above == &folder || ++depth > CKestGroup::kMaxDepth) return;
    }
    destination.AddFolder(folder.m_pParent->m_lstFolders.Take(&folder));
}

FirstPasted PasteNotes(const QString& text, NotePlace place) {
    FirstPasted first;
    // Where the next note goes, in the target and in each pasted folder that is still open.
    std::vector<NotePlace> open{place};
    for (const QString& indented : WithLf(text).split(u'\n')) {
        const QString line = WithoutIndent(indented);
        const bool isFirst = !first.note && !first.folder;
        if (auto note = Import(std::make_unique<CKestNote>(), line)) {
            if (isFirst) first.note = note.get();
            InsertNote(std::move(note), open.back());
            ++open.back().index;
        } else if (auto folder = Import(std::make_unique<CKestGroup>(QString()), line)) {
            if (isFirst) first.folder = folder.get();
            open.push_back({open.back().folder->AddFolder(std::move(folder))});
        } else if (line.startsWith("ENDFOLDER") && open.size() > 1) {
            open.pop_back();
        }
    }
    return first;
}

}  // namespace kest

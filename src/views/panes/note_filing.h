#pragma once

// Putting notes and folders in their places. Nothing here tells the document's observers.

#include <QString>
#include <memory>

namespace kest {

class CKestGroup;
class CKestNote;

/// A place among the notes of a folder.
struct NotePlace {
    static NotePlace AtEndOf(CKestGroup& folder);
    static NotePlace Beside(const CKestNote& note, bool after);

    CKestGroup* folder = nullptr;
    size_t index = 0;
};

CKestNote* InsertNote(std::unique_ptr<CKestNote> note, NotePlace place);
void MoveNote(CKestNote& note, NotePlace place);
/// To the end of `destination`. A folder stays where it is rather than go into itself, or nest
/// deeper than a document allows.
void MoveFolder(CKestGroup& folder, CKestGroup& destination);

/// The first thing that was pasted: a note, a folder or nothing.
struct FirstPasted {
    CKestNote* note = nullptr;
    CKestGroup* folder = nullptr;
};
/// Makes the notes and folders of a clipboard text, skipping the lines that cannot be read. The
/// outermost folders go to the end of the place's folder.
FirstPasted PasteNotes(const QString& text, NotePlace place);

}  // namespace kest

#pragma once

#include <vector>

class QPrinter;

namespace kest {

class CKestGroup;
class CKestNote;
class CPageSetup;
class CPrintJob;
struct SheetSettings;

/// Prints notes one below the other, with their photos and positions as the settings ask.
class CNotePrinter {
public:
    /// Both must outlive it.
    CNotePrinter(CPageSetup& pageSetup, const SheetSettings& settings)
        : m_pageSetup(pageSetup), m_settings(settings) {}

    // Without a printer these run the print dialog. A null note or folder prints nothing.

    void PrintNote(CKestNote* note, QPrinter* printer = nullptr);
    /// With those of its sub-folders.
    void PrintNotesOf(CKestGroup* folder, QPrinter* printer = nullptr);

    /// Adds pages to a map's job, each note under the number of its marker.
    void AppendNumberedNotes(CPrintJob& job, const std::vector<CKestNote*>& notes);

private:
    void Print(const std::vector<CKestNote*>& notes, QPrinter* printer);
    void AppendNotes(CPrintJob& job, const std::vector<CKestNote*>& notes, bool numbered);

    CPageSetup& m_pageSetup;
    const SheetSettings& m_settings;
};

}  // namespace kest

// Notes and folders pasted from the clipboard into the object tree, as its Paste command reads
// them, and copied again.

#include "document/objects/kest_group.h"
#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"
#include "platform/services/qt_text.h"
#include "views/panes/note_filing.h"

namespace {

using namespace kest;

int DepthBelow(const CKestGroup& folder) {
    int deepest = 0;
    for (const CKestGroup* child : folder.m_lstFolders)
        deepest = std::max(deepest, DepthBelow(*child) + 1);
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::DecliningDocument document;
    CKestGroup& root = document.root;
    PasteNotes(FromCp1252(AsText({data, size})), NotePlace::AtEndOf(root));
    fuzz::Expect(DepthBelow(root) <= CKestGroup::kMaxDepth,
                 "no folder nests deeper than a document allows");
    root.ExportText();
    document.Clear();
    return 0;
}

#pragma once

#include "fuzz/fuzz_prompts.h"
#include "support/document/document_fixture.h"

namespace kest::fuzz {

/// A document without windows whose messages and dialogs are all declined, as a user who declines
/// everything would; a merge is confirmed.
struct DecliningDocument : test::WindowlessDocument {
    DecliningDocument() {
        dialogs.editWaypoint = [](WaypointForm&) { return false; };
        dialogs.correctWaypointName = [](GpsNameForm&) { return false; };
        dialogs.resolveClash = [](WaypointClashForm&) { return false; };
        dialogs.editRouteName = [](GpsNameForm&) { return false; };
        dialogs.confirmMerge = [](MergeForm&) { return true; };
        dialogs.askCacheMaps = [] { return CacheAnswer{.never = true}; };
        dialogs.chooseRegion = [] { return std::optional<CGeoPoint>(); };
    }

    /// Empties the document for the next input.
    void Clear() {
        doc.DeleteContents();
        styles.PurgeStyles(true);
    }

    /// Runs a command of the document that asks for a file, and gives it `file`.
    void RunOnFile(void (CKestDoc::*command)(), const Path& file) {
        declining.GiveFile(file);
        (doc.*command)();
        Clear();
    }

    /// Constructed last, and so the prompts in force.
    DecliningPrompts declining;
};

}  // namespace kest::fuzz

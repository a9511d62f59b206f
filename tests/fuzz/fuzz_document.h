#pragma once

#include <optional>
#include <utility>

#include "platform/services/prompts.h"
#include "support/document/document_fixture.h"

namespace kest::fuzz {

/// Answers every message as Escape would and cancels every other prompt, except that the next
/// file dialog may be given a file. Unlike the tests' prompts it keeps nothing of what it showed,
/// so that a long run does not fill the memory.
class DecliningPrompts final : public PromptService {
public:
    void GiveFile(const Path& path) { m_file = FileChoice{path}; }

    Answer ShowMessage(const MessagePrompt& prompt) override { return prompt.Answers().back(); }
    std::optional<FileChoice> ChooseFile(FileMode, const FilePrompt&) override {
        return std::exchange(m_file, std::nullopt);
    }
    std::optional<Path> ChooseFolder(const QString&, const Path&) override { return {}; }
    bool ChoosePrinter(QPrinter&) override { return false; }
    bool ChoosePageSetup(QPrinter&) override { return false; }
    int RunModal(QDialog&) override { return 0; }
    QAction* RunMenu(QMenu&, const QPoint&) override { return nullptr; }

private:
    std::optional<FileChoice> m_file;
};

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

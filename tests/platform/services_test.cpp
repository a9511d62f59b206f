/*
 * Checks the layer between the program's logic and its user: text conversion, prompts, the status
 * line, documents and the list of recent files. Prompts and status messages go through free
 * functions, and an object such as ScriptedPrompts or RecordingStatus answers or records them
 * while it lives. The document tests share one fixture: a script is told beforehand which
 * questions will come, the document is driven through its open and save calls, and then files,
 * flags and the view's count are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/safe_file.h"
#include "platform/services/document.h"
#include "platform/services/qt_text.h"
#include "platform/services/recent_files.h"
#include "support/failing_write.h"
#include "support/prompts/fake_services.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

using testing::ElementsAre;

TEST(QtText, FileTextAndPathsKeepTheirBytes) {
    EXPECT_EQ(FromCp1252("45\xB0 \x80"), "45° €");
    // The Cyrillic letter has no place in Windows-1252 and becomes a question mark, while the
    // degree and euro signs take one byte each.
    EXPECT_EQ(ToCp1252(u"45° € Ж"), "45\xB0 \x80 ?");
    EXPECT_EQ(FromPath("/home/Жук"), "/home/Жук");
    // A lone E9 is not valid UTF-8, so this path comes back only if the conversion keeps bytes
    // that it cannot decode.
    EXPECT_EQ(ToPath(FromPath("/caf\xE9/a.kso")), "/caf\xE9/a.kso");
    // A lone LF and a lone CR each gain the missing half, and the CR LF between them is not
    // doubled.
    EXPECT_EQ(WithCrLf("a\nb\r\nc\r"), "a\r\nb\r\nc\r\n");
}

TEST(Prompts, WithoutAServiceEverythingIsCancelled) {
    EXPECT_EQ(Ask("Save?", "Test", Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_FALSE(AskYesNo("Delete?", "Test"));
    EXPECT_FALSE(ChooseFileToSave({}));
}

TEST(Prompts, AScriptFailsTheTestWhenItIsNotFollowed) {
    EXPECT_NONFATAL_FAILURE(
        {
            const test::ScriptedPrompts prompts;
            ShowWarning("Surprise");
        },
        "Surprise");
    // The temporary dies within this statement with its expectation unmet, and that alone has to
    // fail the test.
    EXPECT_NONFATAL_FAILURE(test::ScriptedPrompts().Expect("Overdue"), "Overdue");
}

TEST(Status, OnlyTheOutermostOperationShowsProgress) {
    test::RecordingStatus status;
    {
        const ScopedStatus connecting("Connecting");
        // A total of 0 steps must bear a Step() call, and its text never appears in the messages
        // below.
        ScopedProgress(QString("Nothing to do"), 0).Step();
        ScopedProgress outer("Sending", 2);
        // Nested inside outer, so neither its text nor its ten steps are recorded: stepsTaken ends
        // at 1, from outer.Step() alone.
        ScopedProgress(QString("Inner"), 10).Step(10);
        outer.Step();
        EXPECT_TRUE(status.active);
    }
    // The scopes end in reverse order, so the end of Sending brings back Connecting, and the end
    // of that brings back Ready.
    EXPECT_THAT(status.messages,
                ElementsAre("Ready", "Connecting", "Sending", "Connecting", "Ready"));
    EXPECT_EQ(status.stepsTaken, 1);
    EXPECT_FALSE(status.active);
}

// Keeps its whole content in one string, so that a test can compare what was opened, edited and
// saved.
struct TextDocument final : Document {
    TextDocument() : Document({"Notes (*.txt)", "txt"}) {}

    void Edit(const std::string& newText) {
        text = newText;
        SetModifiedFlag();
    }
    bool OnOpenDocument(const Path& path) override {
        const auto content = ReadTextFile(path);
        // A failed read keeps the present text, so an edit is not lost to a file that cannot be
        // opened.
        text = content.value_or(text);
        return content.has_value();
    }
    bool OnSaveDocument(const Path& path) override {
        if (SafeReplace(path, text)) return true;
        // Asks for the last error directly after the failed replacement, before another call can
        // set a new one.
        ReportFileFailure(FileFailure::Save, path, GetLastError());
        return false;
    }

    std::string text;
};

struct CountingView final : DocumentView {
    void OnInitialUpdate() override { ++starts; }

    int starts = 0;
};

// Members are built from top to bottom and destroyed in reverse, so settings, script and view are
// ready before the document and outlive it. The document holds a pointer to the view.
struct Documents : testing::Test {
    Documents() { document.AddView(&view); }

    test::TempSettings settings;
    test::TempFolder folder;
    test::ScriptedPrompts prompts;
    CountingView view;
    TextDocument document;
};

TEST_F(Documents, TheFirstSaveAsksForANameAndLaterOnesDoNot) {
    document.Edit("one");
    // An empty path stands for a cancelled dialog: nothing is saved and the edit stays marked as
    // unsaved.
    prompts.ExpectFile({});
    EXPECT_FALSE(document.DoFileSave());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(prompts.FilePrompts().at(0).fileName, "Untitled.txt");

    prompts.ExpectFile(folder / "Trip.txt");
    EXPECT_TRUE(document.DoFileSave());
    document.Edit("two");
    EXPECT_TRUE(document.DoFileSave());
    EXPECT_EQ(test::ReadText(folder / "Trip.txt"), "two");
    EXPECT_EQ(document.GetTitle(), "Trip.txt");
    EXPECT_FALSE(document.IsModified());
}

TEST_F(Documents, ChangesAreLostOnlyWhenTheUserSaysSo) {
    const Path mine = folder.Write("mine.txt", "saved");
    const Path other = folder.Write("other.txt", "other");
    ASSERT_TRUE(document.OpenDocumentFile(mine));
    document.Edit("edited");

    prompts.Expect("Save changes to mine.txt?", Answer::Cancel);
    EXPECT_FALSE(document.OpenDocumentFile(other));
    {
        // The answer Yes starts a save that cannot succeed. The failure is reported, and the other
        // file must stay closed, or the edit would be gone.
        const test::FailingWrite fullDisk;
        prompts.Expect("Save changes", Answer::Yes);
        prompts.Expect("The disk is full.");
        EXPECT_FALSE(document.OpenDocumentFile(other));
    }
    // No gives up the edit only once another file has opened. The missing one fails, so the flag,
    // the path and the view's count stay as they were.
    prompts.Expect("Save changes", Answer::No);
    EXPECT_FALSE(document.OpenDocumentFile(folder / "missing.txt"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), mine);
    EXPECT_EQ(view.starts, 1);

    prompts.Expect("Save changes", Answer::Yes);
    EXPECT_TRUE(document.OpenDocumentFile(other));
    EXPECT_EQ(test::ReadText(mine), "edited");
    EXPECT_EQ(document.text, "other");
    EXPECT_EQ(view.starts, 2);
}

TEST_F(Documents, TheFourLatestFilesAreRememberedOnceEach) {
    // Opening c again moves it to the front instead of listing it twice. Of the five different
    // names, a is the oldest and drops out of the four places.
    for (const char* name : {"a", "b", "c", "d", "e", "c"})
        ASSERT_TRUE(document.OpenDocumentFile(folder.Write(name)));
    // An empty path starts a new document and adds no entry to the list.
    ASSERT_TRUE(document.OpenDocumentFile({}));
    EXPECT_EQ(document.GetTitle(), "Untitled");
    EXPECT_THAT(RecentFiles(), ElementsAre(folder / "c", folder / "e", folder / "d", folder / "b"));
}

}  // namespace
}  // namespace kest

/*
 * Runs the note location, photo and link editors as real dialogs and checks what they hand back. A
 * test first queues a script with ExpectDialog, along with the answers to message boxes and file
 * choosers, and then calls the function that opens the dialog; the script presses the buttons
 * while that call is still running. Afterwards the test compares the caller's values with what was
 * typed, refused or cancelled.
 */
#include <QTest>

#include "document/ui/edit_link_dlg.h"
#include "document/ui/edit_photo_dlg.h"
#include "document/ui/location_editing.h"
#include "platform/services/qt_text.h"
#include "support/document/document_fixture.h"
#include "support/ui/dialog_driver.h"
#include "support/ui/grabbed_pixels.h"

namespace kest::test {
namespace {

// Control numbers have a meaning only within one dialog: 1195 is the first level box here, but a
// different control in the link editor below.
constexpr int kFirstLevel = 1195;
constexpr int kPhotoPath = 1201;

using NoteDialogs = DocumentTest;

TEST_F(NoteDialogs, TheLocationEditorChangesOnlyTheLevelBitsInBothForms) {
    for (const int format : {2, 3}) {
        prefs.CoordDisplay = format;
        CGeoPoint position = Place();
        // Level n sits in bit n. The three clicks flip bits 1 to 3, so 0x0806 becomes 0x0808, and
        // bit 11, which has no box, is carried along.
        LevelMask levels = 0x0806;
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
            EXPECT_TRUE(dialog.Text(kFirstLevel).startsWith("Level 1 of 5, "));
            for (const int level : {0, 1, 2}) dialog.Click(kFirstLevel + level);
            dialog.Ok();
        }));
        ASSERT_TRUE(EditNoteLocation(position, &levels, false, "Note Location"));
        EXPECT_EQ(levels, 0x0808);
        EXPECT_LT(std::abs(position.DeltaX(Place())) + std::abs(position.DeltaY(Place())), 200);

        prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
            dialog.Click(kFirstLevel + 2);
            dialog.Ok();
        }));
        EditNoteLocation(position, &levels, false, "Note Location");
        // Clearing the last level gives 0, not 0x0800: the extra bit goes too once no level is
        // left.
        EXPECT_EQ(levels, 0);
    }
}

TEST_F(NoteDialogs, APlaceOutsideTheRegionIsReportedAndStillEdited) {
    prefs.CoordDisplay = 2;
    CGeoPoint position = CGeoPoint::FromDegrees(-181, 52);
    prompts.Expect("Can't view note location");
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        // A longitude of -181 degrees wraps round to 179 east.
        EXPECT_EQ(dialog.Text(1004) + dialog.Text(1132), "179E");
        EXPECT_FALSE(dialog.IsVisible(1205));
        dialog.Type(1001, "10");
        dialog.Cancel();
    }));
    EXPECT_FALSE(EditNoteLocation(position, nullptr, true, "Symbol Location"));
    EXPECT_EQ(position.GetLatitude(), 52);
}

// File names on this system differ by case: a path turned into lower case would name another
// file, or none.
TEST_F(NoteDialogs, APhotoKeepsTheCaseOfItsPathAndAMissingOneIsRefused) {
    const Path file = folder.Root() / "Summit View.PNG";
    QImage photo(400, 600, QImage::Format_RGB32);
    photo.fill(Qt::green);
    ASSERT_TRUE(photo.save(FromPath(file), "PNG"));

    CEditPhotoDlg editor;
    prompts.ExpectDialog(Drive([&](DialogDriver& dialog) {
        dialog.Click(1192);
        const QImage preview = dialog.Control(1204).grab().toImage();
        // The portrait photo keeps its proportions and leaves a bare margin beside it; the two
        // probes stand on either side of its left edge, near x = 30.
        EXPECT_EQ(ColorShownAt(preview, {31, 45}), Qt::green);
        EXPECT_NE(ColorShownAt(preview, {29, 45}), Qt::green);
        dialog.Type(kPhotoPath, "/nowhere.jpg");
        dialog.Ok();
        // The refused path has been replaced by the last good one, so a second OK succeeds.
        EXPECT_EQ(dialog.Text(kPhotoPath), FromPath(file));
        if (dialog.IsOpen()) dialog.Ok();
    }));
    prompts.ExpectFile(file);
    prompts.Expect("the file '/nowhere.jpg' cannot be found");
    ASSERT_TRUE(editor.DoModal());
    EXPECT_EQ(editor.m_strPhotoPath, FromPath(file));

    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Type(kPhotoPath, "");
        QTest::keyClick(&dialog.Control(kPhotoPath), Qt::Key_Return);
    }));
    ASSERT_TRUE(editor.DoModal());
    EXPECT_TRUE(editor.m_strPhotoPath.isEmpty() && editor.m_thumbnail.isNull());
}

TEST_F(NoteDialogs, ALinkToAPhotoNeedsItsFileAndBrowsingChoosesADocument) {
    CEditLinkDlg editor;
    editor.m_nLinkType = NoteLinkType::Photo;
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        // With the type set to Photo but no photo given, the editor falls back to another choice.
        EXPECT_TRUE(!dialog.IsEnabled(1195) && dialog.Value(1198));
        dialog.Type(1495, "Permit");
        dialog.Click(1191);
        dialog.Ok();
    }));
    prompts.ExpectFile("/trips/Permit.pdf");
    ASSERT_TRUE(editor.DoModal());
    EXPECT_EQ(editor.m_nLinkType, NoteLinkType::File);
    EXPECT_EQ(editor.m_strDocumentPath + editor.m_strLinkText, "/trips/Permit.pdfPermit");
}

}  // namespace
}  // namespace kest::test

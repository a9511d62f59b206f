/*
 * Drives the object tree of the running program with synthetic clicks, keys and drags, then checks
 * the notes and folders in the document. Tests put notes and folders straight into the root group
 * and act on tree items found by their text. Outline flattens the folder hierarchy into one
 * string, so a single comparison covers order and nesting. A drag is split into PickUp, DragTo and
 * DropAt, in that order, so that a test can wait or press a key while the button is down.
 */
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>

#include "document/objects/note_photo.h"
#include "shell/panes/side_panes_fixture.h"

namespace kest::test {
namespace {

class ObjectTree : public SidePanesTest {
protected:
    // A null parent means the root group. The parent takes ownership, so the returned pointer
    // lasts only as long as the folder stays in the document.
    CKestGroup* AddFolder(const QString& name, CKestGroup* parent = nullptr) const {
        CKestGroup* folder =
            (parent ? parent : &Root())->AddFolder(std::make_unique<CKestGroup>(name));
        AnnounceNotesChanged();
        return folder;
    }

    /// "a b F(c G())": notes, then folders.
    static QString Outline(const CKestGroup& folder) {
        QStringList parts;
        for (const CKestNote* note : folder.m_lstNotes) {
            // The back pointers are checked on the way, so a move that files an object in a new
            // list but leaves its old parent set fails here even when the string is right.
            EXPECT_EQ(note->m_pFolder, &folder);
            parts << note->m_strText;
        }
        for (const CKestGroup* child : folder.m_lstFolders) {
            EXPECT_EQ(child->m_pParent, &folder);
            parts << child->m_strName + '(' + Outline(*child) + ')';
        }
        return parts.join(' ');
    }

    // The event names no button as its cause but reports the left one as held, which is how Qt
    // describes a move during a drag.
    static void DragTo(QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, Tree().viewport()->mapToGlobal(point),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(Tree().viewport(), &move);
    }
    static void PickUp(const QString& item) {
        const QPoint grip = Reveal(item).center();
        QTest::mousePress(Tree().viewport(), Qt::LeftButton, {}, grip);
        // The press alone starts no drag. Moving 20 pixels goes past Qt's default drag distance of
        // 10.
        DragTo(grip + QPoint(20, 0));
    }
    static void DropAt(QPoint point) {
        // Moves there first, so the tree has seen the pointer over the target before the button is
        // released.
        DragTo(point);
        QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, {}, point);
    }
};

TEST_F(ObjectTree, ClicksChooseTheSideViewAndKeysDoNot) {
    const std::pair<const char*, SidePaneViewType> branches[] = {
        {"Elevation Profile", SidePaneViewType::kProfile},
        {"Waypoints", SidePaneViewType::kGpsList},
        {"Routes", SidePaneViewType::kEmpty},
        {"Notes and Photos", SidePaneViewType::kNotes}};
    for (const auto& [item, view] : branches) {
        ClickItem(item);
        EXPECT_TRUE(Frame().Panes().IsSideViewShown(view)) << item;
        // None of these keys may move the selection, not even End or a letter, which in a plain Qt
        // tree would jump to another item.
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_End, Qt::Key_G})
            QTest::keyClick(&Tree(), key);
        EXPECT_EQ(SelectedItem(), item);
    }
    // The loop ends on "Notes and Photos", so the command itself has to bring the selection back
    // to the profile.
    Run(kIdProfileView);
    EXPECT_EQ(SelectedItem(), "Elevation Profile");
}

TEST_F(ObjectTree, NextWalksThroughTheFoldersToALevelThatShowsEachNote) {
    GoTo(-110, 40, 2);
    CKestNote* first = AddNote("first");
    // Visible at level 1 alone, while the map stands at level 2, so choosing the note has to
    // change the level.
    first->m_wLevelMask = LevelBit(1);
    AddFolder("Empty");
    CKestNote* second = AddNote("second", AddFolder("Inner", AddFolder("Outer")));
    second->m_wLevelMask = LevelBit(2);
    second->SetPosition(CGeoPoint::FromDegrees(-105, 38));

    ClickItem("first");
    EXPECT_EQ(Map().GetLevel(), 1);
    Editor().Click(CNoteEditView::kIdNext);
    EXPECT_EQ(Frame().GetSelectedNote(), second);
    EXPECT_EQ(Map().GetLevel(), 2);
    EXPECT_NEAR(MapCenter().GetLongitude(), -105, 0.1);

    // Cancel comes first because it stays on the last note, where Next asks again. After Ok the
    // walk is back at the first note.
    for (const auto& [answer, note] : {std::pair{Answer::Cancel, second}, {Answer::Ok, first}}) {
        prompts.Expect("start over at the beginning?", answer);
        Editor().Click(CNoteEditView::kIdNext);
        EXPECT_EQ(Frame().GetSelectedNote(), note);
    }
}

TEST_F(ObjectTree, DraggingReordersNotesAndNeverPutsAFolderIntoItself) {
    for (const char* text : {"a", "b", "c"}) AddNote(text);
    AddFolder("G", AddFolder("F"));
    Tree().expandAll();

    // Pixels from the middle of the target's row: the upper part drops before a note, the lower
    // part after it.
    constexpr int kAbove = -4, kBelow = 4;
    // The rows build on one another, each starting from the outline before it. "a" above "c" turns
    // "a b c" into "b a c", and later, with "c" inside G, the same drag moves "a" into G. F onto G
    // changes nothing, since G lies within F; nor do a folder on a note or a note on "GPS".
    const struct {
        const char* dragged;
        const char* target;
        int offset;
        const char* outline;
    } drags[] = {
        {"b", "a", kBelow, "a b c F(G())"},
        {"a", "c", kAbove, "b a c F(G())"},
        {"b", "c", kBelow, "a c b F(G())"},
        {"c", "G", 0, "a b F(G(c))"},
        {"a", "c", kAbove, "b F(G(a c))"},
        {"F", "G", 0, "b F(G(a c))"},
        {"G", "b", 0, "b F(G(a c))"},
        {"b", "GPS", 0, "b F(G(a c))"},
        {"G", "Notes and Photos", 0, "b F() G(a c)"},
    };
    for (const auto& drag : drags) {
        PickUp(drag.dragged);
        DropAt(Reveal(drag.target).center() + QPoint(0, drag.offset));
        EXPECT_EQ(Outline(Root()), drag.outline) << drag.dragged << " to " << drag.target;
    }
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(SelectedItem(), "G");

    PickUp("b");
    DragTo(Reveal("F").center());
    SaveScreenshot(Frame(), "tree_dragging");
    // Escape ends the drag while the button is still down, so the release over F that follows must
    // not move the note.
    QTest::keyClick(&Tree(), Qt::Key_Escape);
    DropAt(Reveal("F").center());
    EXPECT_EQ(Outline(Root()), "b F() G(a c)");
}

TEST_F(ObjectTree, HoldingANoteAtTheEdgeScrolls) {
    for (int i = 0; i < 40; ++i) AddNote(QString::number(i));
    ClickItem("39");
    const QScrollBar& bar = *Tree().verticalScrollBar();
    const int before = bar.value();
    PickUp("39");
    DragTo({60, 2});
    // No mouse event is sent while waiting, so the scrolling has to go on by itself while the
    // pointer rests 2 pixels below the top edge.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.value() <= before - 2; }, 60'000));
    DropAt({60, 2});
    EXPECT_NE(Root().m_lstNotes.back()->m_strText, "39");
}

TEST_F(ObjectTree, ACutFolderComesBackWithItsPhotoLinkAndTheTextJustTyped) {
    QImage photo(40, 30, QImage::Format_RGB888);
    photo.fill(Qt::blue);
    const QByteArray jpeg = EncodePhoto(photo);
    CKestNote* note = AddNote("lake", AddFolder("Day 1"));
    note->m_photoData = jpeg;
    note->m_strPhotoFile = "/photos/Lake.jpg";
    note->m_strLink = "https://trails.example/lake";
    AddFolder("Trip");
    ClickItem("lake");
    // The typing goes in front of "lake", and the menu command right after it finds the item by
    // its new text, "Blue lake".
    QTest::keyClicks(&Editor().Control(CNoteEditView::kIdText), "Blue ");

    RunOnItem("Blue lake", "Cut");
    EXPECT_EQ(SelectedItem(), "Day 1");
    RunOnItem("Day 1", "Paste");
    RunOnItem("Day 1", "Cut");
    EXPECT_EQ(Outline(Root()), "Trip()");
    RunOnItem("Trip", "Paste");
    EXPECT_EQ(SelectedItem(), "Day 1");
    // Stops here if the folder did not come back, as the click below needs the item.
    ASSERT_EQ(Outline(Root()), "Trip(Day 1(Blue lake))");

    ClickItem("Blue lake");
    // Fetched anew, because cutting and pasting may have replaced the note that the old pointer
    // named.
    note = Tree().GetSelectedNote();
    EXPECT_TRUE(note->m_richText.contains("Blue lake"));
    EXPECT_EQ(note->m_photoData, jpeg);
    EXPECT_EQ(note->m_strLink, "https://trails.example/lake");
}

TEST_F(ObjectTree, PasteSkipsWhatItCannotReadAndBoundsTheNesting) {
    const auto line = [](const char* text) { return CKestNote({}, text).ExportText(); };
    AddNote("a");
    AddNote("z");
    // SetUp emptied the clipboard, so there is nothing to paste. Notes added by AddNote do not
    // mark the document as modified, so the flag would have to come from the failed paste.
    RunOnItem("a", "Paste", "Can't read from the clipboard");
    EXPECT_FALSE(Doc().IsModified());

    // A stray ENDFOLDER, a broken note and blanks before a note must not stop the rest from being
    // read. The notes "b" and "c" land right after the selected "a", and the folder follows the
    // notes.
    QApplication::clipboard()->setText("ENDFOLDER\nFOLDER\tF\t\n" + line("in") +
                                       "NOTE2\tbroken\nENDFOLDER\n \t" + line("b") + line("c"));
    RunOnItem("a", "Paste");
    EXPECT_EQ(Outline(Root()), "a b c z F(in)");
    EXPECT_EQ(SelectedItem(), "F");

    // 300 folders, none of them closed, each inside the one before, with Windows line ends.
    QApplication::clipboard()->setText(QString("FOLDER\tdeep\t\r\n").repeated(300));
    RunOnItem("F", "Paste");
    int depth = 0;
    // Counts the steps up to the root, the one group without a parent: a folder directly in the
    // root has depth 1.
    for (const CKestGroup* folder = Root().GetFolders().back(); folder->m_pParent; ++depth)
        folder = folder->m_pParent;
    EXPECT_EQ(depth, CKestGroup::kMaxDepth);
}

TEST_F(ObjectTree, NewNotesGoToTheSelectionAndDeletingAllNotesKeepsOtherObjects) {
    Doc().AddWaypoint("CAMP", MapCenter(), 0);
    RunOnItem("Notes and Photos", "New Folder");
    // The new folder's name is edited in place, in a line edit that exists inside the tree until
    // Return commits it.
    auto* label = Tree().findChild<QLineEdit*>();
    ASSERT_NE(label, nullptr);
    QTest::keyClicks(label, "Trip");
    QTest::keyClick(label, Qt::Key_Return);
    Settle();

    Run(kIdNotesTool);
    const auto placeNote = [](PixelPoint point, const QString& text) {
        Click(point);
        QTest::keyClicks(&Editor().Control(CNoteEditView::kIdText), text);
    };
    placeNote({300, 150}, "a");
    placeNote({380, 150}, "c");
    // Selecting "a" makes the next note go in right after it, so "b" comes before "c" although it
    // is placed last.
    ClickItem("a");
    placeNote({250, 100}, "b");
    EXPECT_EQ(Outline(Root()), "Trip(a b c)");

    RunOnItem("Trip", "Delete...", "delete this folder and all of its contents?", Answer::Cancel);
    EXPECT_EQ(Outline(Root()), "Trip(a b c)");
    RunOnItem("Notes and Photos", "Delete All Notes...", "delete this folder");
    EXPECT_EQ(Outline(Root()), "");
    // The waypoint lives in the same root group as the notes and has to survive their deletion.
    EXPECT_EQ(Root().m_lstWaypoints.size(), 1u);
}

}  // namespace
}  // namespace kest::test

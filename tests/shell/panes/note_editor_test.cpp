/*
 * Types, formats, pastes and clicks in the note pane as a user would, then checks both the pane
 * and the note in the document. Choosing a note in the tree loads it, and kIdEditToggle switches
 * between viewing and editing, where the format bar is shown. A note holds plain text in m_strText
 * and RTF in m_richText, and the two have to stay in step. Font choices also go into the
 * preferences. Dialogs, menus and questions open inside the click that causes them, so their
 * answers are registered first.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <filesystem>

#include "document/ui/location_editing.h"
#include "geo/distance.h"
#include "platform/services/qt_text.h"
#include "shell/panes/side_panes_fixture.h"
#include "views/panes/note_format_bar.h"
#include "views/panes/note_text_edit.h"

namespace kest::test {
namespace {

using enum CNoteEditView::Id;
using enum CNoteFormatBar::Id;

class NoteEditor : public SidePanesTest {
protected:
    static QTextEdit& Text() { return Editor().Control<QTextEdit>(kIdText); }
    // Finds the first match, ignoring case, and gives the format of its last letter, since the
    // cursor stands at the end of the match. A word that is not there yields a default format, so
    // a check for a missing effect would pass as well.
    static QTextCharFormat FormatOf(const QString& word) {
        return Text().document()->find(word).charFormat();
    }
    static void Paste() { QTest::keyClick(&Text(), Qt::Key_V, Qt::ControlModifier); }

    void ChooseColour(const QColor& colour) {
        // The swatches are buttons inside the menu, known by names such as #ff0000 for red. The
        // click itself makes the choice, so no menu action is returned.
        prompts.ExpectMenu([colour](QMenu& palette) -> QAction* {
            for (QToolButton* swatch : palette.findChildren<QToolButton*>()) {
                if (swatch->accessibleName() == colour.name()) swatch->click();
            }
            return nullptr;
        });
        Editor().Click(kIdColour);
    }
};

TEST_F(NoteEditor, FormattedTextSurvivesSavingAndReopening) {
    Run(kIdNotesTool);
    Click(Map().GetClientRect().CenterPoint());
    EXPECT_TRUE(Editor().HasFocus(kIdText));
    EXPECT_EQ(Editor().Text(kIdEditToggle), "View");
    QTest::keyClicks(&Text(), "Caf");
    // keyClicks derives keys from ASCII characters, so the accented letter is sent as an event
    // with its own text.
    QTest::sendKeyEvent(QTest::Click, &Text(), Qt::Key_Eacute, "é", {});
    QTest::keyClicks(&Text(), " hot");
    // Nothing is selected, so the effects take the word at the caret: hot becomes bold, 14 points
    // and red, and Caf stays as it was.
    Editor().Click(kIdBold);
    Editor().Choose(kIdFontSize, "14");
    ChooseColour(Qt::red);
    QTest::keyClick(&Text(), Qt::Key_Return);
    QTest::keyClicks(&Text(), "more");
    EXPECT_EQ(SelectedItem(), "Café hot");
    // The preference keeps red in the lowest byte, the reverse of QColor's #ff0000.
    EXPECT_EQ(Prefs().NoteFontColor, 0x0000FF);
    SaveScreenshot(Frame(), "note_editing");

    const TempFolder folder;
    ASSERT_TRUE(Doc().DoSave(folder / "trip.kso"));
    // Empties the document, so that what is found below can only come from the file.
    Run(kIdFileNew);
    EXPECT_FALSE(Editor().IsVisible(kIdText));
    ASSERT_TRUE(Doc().OpenDocumentFile(folder / "trip.kso"));
    Settle();
    EXPECT_EQ(Tree().topLevelItem(0)->text(0), "trip.kso");
    ClickItem("Café hot");
    // The document ends a line with a carriage return and a line feed, while the editor holds a
    // single break.
    EXPECT_EQ(Root().m_lstNotes[0]->m_strText, "Café hot\r\nmore");
    EXPECT_TRUE(FormatOf("hot").font().bold());
    EXPECT_EQ(FormatOf("hot").fontPointSize(), 14);
    EXPECT_EQ(FormatOf("hot").foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(FormatOf("Caf").font().bold());
    EXPECT_EQ(FormatOf("Caf").font().family(), "Times New Roman");

    // The format bar follows the caret, and shows an effect only if the whole selection has it.
    EXPECT_FALSE(Editor().IsVisible(kIdBold));
    Editor().Click(kIdEditToggle);
    // One step right puts the caret behind the C, in plain 12-point text. End takes it behind hot,
    // which is bold at 14 points, and selecting everything mixes the two, so Bold shows as off.
    QTest::keyClick(&Text(), Qt::Key_Right);
    EXPECT_TRUE(!Editor().Value(kIdBold) && Editor().Text(kIdFontSize) == "12");
    QTest::keyClick(&Text(), Qt::Key_End);
    EXPECT_TRUE(Editor().Value(kIdBold) && Editor().Text(kIdFontSize) == "14");
    QTest::keyClick(&Text(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(Editor().Value(kIdBold));

    auto& size = Editor().Control<QComboBox>(kIdFontSize);
    // Selected so that 73 replaces the old size and is not added to it.
    size.lineEdit()->selectAll();
    QTest::keyClicks(&size, "73");
    prompts.Expect("Please enter a number between 1 and 72.");
    QTest::keyClick(&size, Qt::Key_Return);
    // A refused size must change neither the preference nor the document.
    EXPECT_EQ(Prefs().NoteFontSize, 14);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(NoteEditor, CtrlBAndCtrlUSetTheEffectsAsTheBarDoes) {
    // Mends Ctrl+B and Ctrl+U, which did nothing in a note's text.
    const CKestNote* note = AddNote("steep climb");
    ClickItem("steep climb");
    Text().setFocus();
    EXPECT_FALSE(Editor().IsVisible(kIdBold));
    // The bar is hidden in view mode, yet the shortcut works. The caret stands at steep, so that
    // word turns bold.
    QTest::keyClick(&Text(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(FormatOf("steep").font().bold());
    EXPECT_TRUE(Prefs().NoteFontBold && Doc().IsModified());

    Editor().Click(kIdEditToggle);
    Text().setFocus();
    QTest::keyClick(&Text(), Qt::Key_End);
    // One step back from the end puts the caret inside climb, so only that word is underlined.
    QTest::keyClick(&Text(), Qt::Key_Left);
    QTest::keyClick(&Text(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(Editor().Value(kIdUnderline) && FormatOf("climb").fontUnderline());
    EXPECT_FALSE(FormatOf("steep").fontUnderline());
    QTest::keyClick(&Text(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(FormatOf("climb").fontUnderline() || Editor().Value(kIdUnderline));
    ClickItem("Waypoints");
    // The shortcuts must not leave characters of their own in the text.
    EXPECT_EQ(note->m_strText, "steep climb");
}

TEST_F(NoteEditor, ReadingANoteChangesNothingAndDamagedFormattingLosesNoText) {
    // The font and the strikeout belong to this markup alone, so they show whether it is kept.
    const QByteArray foreign = R"({\rtf1{\fonttbl{\f0 Trail Hand;}}\strike\fs20 first\par})";
    CKestNote* first = AddNote("first");
    first->m_richText = foreign;
    CKestNote* second = AddNote("second\r\nline");
    // The group is never closed and holds only part of the text, so the pane has to fall back on
    // m_strText.
    second->m_richText = R"({\rtf1 sec)";
    // Italic serves as a marker: first has formatting of its own and stays upright, while second
    // falls back on the preferences and turns italic.
    Prefs().NoteFontItalic = 1;

    ClickItem("first");
    EXPECT_FALSE(FormatOf("first").fontItalic());
    Editor().Click(kIdNext);
    EXPECT_EQ(Text().toPlainText(), "second\nline");
    EXPECT_TRUE(FormatOf("line").fontItalic());
    // Undo straight after loading must not take back the loading itself, which would change the
    // note.
    QTest::keyClick(&Text(), Qt::Key_Z, Qt::ControlModifier);
    ClickItem("first");
    // The same bytes as before: showing a note and leaving it must not write its formatting anew.
    EXPECT_EQ(first->m_richText, foreign);
    EXPECT_FALSE(Doc().IsModified());

    QTest::keyClicks(&Text(), "A ");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Editor().Text(kIdFontName), "Trail Hand");
    ClickItem("Waypoints");
    // Typed text takes on the font around it, so the RTF still names Trail Hand after the edit.
    EXPECT_TRUE(first->m_richText.contains("A first") && first->m_richText.contains("Trail Hand"));
}

TEST_F(NoteEditor, PastingKeepsCharacterFormatsButNoPicturesAndStopsAtTheLimit) {
    const CKestNote* note = AddNote("x");
    ClickItem("x");
    auto* page = new QMimeData;
    page->setHtml("<b>Steep</b> <img src='cliff.png'>trail ");
    // The clipboard takes ownership of page, so the test does not delete it.
    QApplication::clipboard()->setMimeData(page);
    Paste();
    // The paste lands at the caret, before the x, and the picture leaves no character behind.
    EXPECT_EQ(note->m_strText, "Steep trail x");
    EXPECT_TRUE(FormatOf("Steep").font().bold());

    // Nine characters and a break, 4000 times, come to 40,000 in the editor; the paste is cut
    // where the whole text reaches kMaxLength.
    QApplication::clipboard()->setText(QString("long line\r\n").repeated(4000));
    Paste();
    QTest::keyClicks(&Text(), "!");
    EXPECT_EQ(Text().toPlainText().size(), CNoteTextEdit::kMaxLength);
    // Taking one character away makes room for exactly one more. The x behind the caret must not
    // be pushed out by the long paste.
    QTest::keyClick(&Text(), Qt::Key_Backspace);
    QTest::keyClicks(&Text(), "?");
    EXPECT_TRUE(note->m_strText.endsWith("?x"));
}

TEST_F(NoteEditor, AChosenPhotoCaptionAndLinkShowInViewMode) {
    const TempFolder folder;
    const QString file = FromPath(folder / "Dome.PNG");
    // Twice the size at which the pane shows it: 416 by 208 becomes 208 by 104.
    QImage photo(416, 208, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(file, "PNG"));
    CKestNote* note = AddNote("Summit");
    ClickItem("Summit");
    EXPECT_FALSE(Editor().IsVisible(kIdPicture) || Editor().IsVisible(kIdLinkText));

    const auto setPhoto = [&](const QString& path) {
        // The dialog runs inside the click on kIdPhoto, so path is still alive when this lambda
        // reads it. An empty path clicks 1194 instead of typing a file. The caption is typed
        // either way, and has to be gone once the photo is.
        prompts.ExpectDialog(Drive([&](DialogDriver& dialog) {
            path.isEmpty() ? dialog.Click(1194) : dialog.Type(1201, path);
            dialog.Type(1494, "The <dome>");
            dialog.Ok();
        }));
        Editor().Click(kIdPhoto);
    };
    Editor().Click(kIdEditToggle);
    setPhoto(file);
    // No address is typed, yet m_strLink ends up as the photo's file, so the photo has to be set
    // before this.
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Click(1195);
        dialog.Type(1495, "Full size");
        dialog.Ok();
    }));
    Editor().Click(kIdLink);
    Editor().Click(kIdShortcutOnly);
    Editor().Click(kIdEditToggle);
    Settle();
    SaveScreenshot(Frame(), "note_viewing");

    EXPECT_TRUE(note->HasPhoto() && note->m_bShortcutOnly && Doc().IsModified());
    EXPECT_EQ(Editor().Control<QLabel>(kIdPicture).pixmap().size(), QSize(208, 104));
    // The angle brackets have to come back as typed and not be lost as markup.
    EXPECT_EQ(Editor().Text(kIdCaption) + Editor().Text(kIdLinkText), "The <dome>Full size");
    EXPECT_TRUE(Editor().IsVisible(kIdPicture) && Editor().IsVisible(kIdLinkText));
    EXPECT_EQ(note->m_strLink, file);

    Editor().Click(kIdEditToggle);
    setPhoto({});
    EXPECT_TRUE(!note->HasPhoto() && note->m_strPhotoCaption.isEmpty());
}

// Mends links of shared documents that opened whatever they named, programs included: a click on
// the link in the pane opens web and mail addresses, asks about anything else and starts no
// program.
TEST_F(NoteEditor, OnlyWebAndMailLinksOpenWithoutAQuestionAndProgramsNever) {
    const TempFolder folder;
    const QString script = FromPath(folder.WriteScript("tool", "exit 0"));
    const QString entry = FromPath(folder.Write("start.desktop", "[Desktop Entry]\nExec=sh\n"));
    const QString shell = FromPath(folder.Write("run.sh", "#!/bin/sh\n"));
    const QString archive = FromPath(folder.Write("tool.jar", "PK\3\4"));
    // Only its mode makes this one a program.
    const Path program = folder.Write("notes.txt", "echo");
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    const QString plain = FromPath(program);
    // The name looks like a picture, but the link leads to start.desktop, and the target decides.
    std::filesystem::create_symlink(ToPath(entry), folder / "photo.jpg");
    const QString disguised = FromPath(folder / "photo.jpg");

    const QString asks = "It opens:\n\n";
    const QString refuses = "does not start programs from a link:\n\n";
    // Fields left out of a row take their defaults. An empty prompt means that no question may
    // come up, and an empty opened that nothing is passed on to be opened.
    const struct {
        QString link;
        QString prompt;
        Answer answer = Answer::No;
        QString opened;
    } cases[] = {
        {"https://trails.example/a?b", {}, {}, "https://trails.example/a?b"},
        {"http://trails.example", {}, {}, "http://trails.example"},
        {"mailto:ranger@trails.example", {}, {}, "mailto:ranger@trails.example"},
        {"www.trails.example", {}, {}, "http://www.trails.example"},
        {"file:///etc/passwd", asks + "file:///etc/passwd"},
        {"smb://host/share", asks + "smb://host/share", Answer::Yes, "smb://host/share"},
        {"javascript:alert(1)", asks + "javascript:alert(1)"},
        {"ssh://host", asks + "ssh://host"},
        {script, refuses + script, Answer::Ok},
        {"file://" + script, refuses + "file://" + script, Answer::Ok},
        {entry, refuses + entry, Answer::Ok},
        {shell, refuses + shell, Answer::Ok},
        {archive, refuses + archive, Answer::Ok},
        {plain, refuses + plain, Answer::Ok},
        {disguised, refuses + disguised, Answer::Ok},
    };
    int number = 0;
    for (const auto& [link, prompt, answer, opened] : cases) {
        const QString title = QString("Link %1").arg(++number);
        AddNote(title)->m_strLink = link;
        ClickItem(title);
        // The targets gather from case to case, so the list is emptied to hold only those of this
        // click.
        opener.targets.clear();
        if (!prompt.isEmpty()) prompts.Expect(prompt, answer);
        Editor().Click(kIdLinkText);
        // Comparing the whole list also catches a link that was opened twice.
        EXPECT_EQ(opener.targets, opened.isEmpty() ? QStringList{} : QStringList{opened})
            << link.toStdString();
        // Catches a question that was expected but never asked, and names the link concerned.
        EXPECT_TRUE(prompts.AllAnswered()) << link.toStdString();
    }
}

TEST_F(NoteEditor, TakingANoteOffAllLevelsOffersToDeleteIt) {
    CKestNote* note = AddNote("Spring");
    // The note is on one level only, so unchecking that one leaves none.
    note->m_wLevelMask = LevelBit(1);
    ClickItem("Spring");
    Editor().Click(kIdEditToggle);
    const auto uncheckLevel = [&](Answer answer) {
        // The question comes up once the dialog is confirmed, so the two are registered in this
        // order.
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
            dialog.Check(1195, false);
            dialog.Ok();
        }));
        prompts.Expect("Removing this note from all map levels", answer);
    };

    uncheckLevel(Answer::Cancel);
    Editor().Click(kIdLocation);
    // Cancel has to leave the mask as it was, although the dialog was closed with Ok.
    EXPECT_EQ(note->m_wLevelMask, LevelBit(1));

    uncheckLevel(Answer::Ok);
    // Accepting leads to a second question before the note goes. Afterwards the checks read the
    // list and the tree, not note.
    prompts.Expect("Are you sure you want to delete this note?");
    Editor().Click(kIdLocation);
    EXPECT_TRUE(Root().m_lstNotes.empty());
    EXPECT_FALSE(Editor().IsVisible(kIdText));
    EXPECT_EQ(SelectedItem(), "Notes and Photos");
}

TEST_F(NoteEditor, ALocationShownInNad27ComesBackUnshiftedInBothForms) {
    const CGeoPoint place = CGeoPoint::FromDegrees(-119.5, 37.5);
    // Pairs a coordinate form with the control that shows its east-west value.
    for (const auto& [format, eastWestField] : {std::pair(2, 1004), std::pair(3, 1021)}) {
        Prefs().CoordDisplay = format;
        QStringList shown;
        for (const int datum : {1, 0}) {
            Prefs().DatumDisplay = datum;
            prompts.ExpectDialog(Drive([&, field = eastWestField](DialogDriver& dialog) {
                shown << dialog.Text(field);
                dialog.Ok();
            }));
            // A fresh copy for each pass, so that the rounding of one does not add to the next.
            CGeoPoint position = place;
            ASSERT_TRUE(EditNoteLocation(position, nullptr, false, "Note Location"));
            // Nothing is edited, so only the rounding of the shown text may move the place. A
            // datum shift applied one way and not undone would come to tens of metres, far more
            // than 4 feet.
            EXPECT_LE(GetDistanceFeet(position, place), 4u) << format << ' ' << datum;
        }
        // Shows that the datum really changed the text; without this an unmoved position would
        // prove little.
        EXPECT_NE(shown.front(), shown.back());
    }
}

}  // namespace
}  // namespace kest::test

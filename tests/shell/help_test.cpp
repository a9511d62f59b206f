/*
 * Exercises the help side of the program: the start screen, demo maps, web and file links, log
 * commands, user guide, about boxes, legend, street overlay dialog and 3D tips. Dialogs are
 * answered by lambdas queued in `prompts` before the command runs, in the order in which they will
 * appear. Requests to open pages and files go to `opener`, whose `targets` the tests compare and
 * whose `result` they set to imitate a desktop without a suitable program. Several tests change
 * state shared by the whole process, such as palette, font or logging, and put it back with a
 * scope guard.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "gps/link/traffic_log.h"
#include "mapdata/quad_header.h"
#include "platform/base/scope_guard.h"
#include "platform/services/qt_text.h"
#include "shell/dialogs/street_overlays_dlg.h"
#include "shell/dialogs/troubleshooting_3d_dlg.h"
#include "shell/help/about_dlg.h"
#include "shell/help/legend_dlg.h"
#include "shell/help/legend_picture.h"
#include "shell/help/welcome_dlg.h"
#include "support/application/application_fixture.h"
#include "support/build_tree.h"
#include "support/main/run_with_application.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

// These two points are one pixel apart, on either side of the border between the two areas, so
// each use also checks that border.
constexpr QPoint kGo(520, 87);
constexpr QPoint kExit(520, 88);
const QString kProductPage = "https://www.vellora.example/kest";

void ClickAt(QWidget& widget, QPoint point) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, point);
}

class HelpTest : public ApplicationTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // Queues one showing of the start screen. The clicks are captured by copy because the lambda
    // runs later, when the screen opens and this function has returned.
    void ExpectStartScreen(const std::vector<QPoint>& clicks) {
        prompts.ExpectDialog(Drive([clicks](DialogDriver& screen) {
            for (const QPoint point : clicks) ClickAt(screen.Window(), point);
        }));
    }
    void ExpectOk() {
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    }
    /// Mends a message that named only a reader for another system and not the file.
    void ExpectReaderRequired(int button, const Path& file) {
        prompts.ExpectDialog(Drive([button, file](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Window().windowTitle(), "Adobe Reader Required");
            // Gathers the texts of all labels, so the checks do not depend on which label holds
            // which text. The first two checks want a label with exactly that text; the third
            // accepts a part of any.
            QStringList texts;
            for (const QLabel* label : dialog.Window().findChildren<QLabel*>())
                texts << label->text();
            EXPECT_TRUE(texts.contains(
                "The free Adobe Reader is required to read the selected file. Click Continue to go "
                "to the Adobe website for installation instructions or Cancel if you do not want "
                "to open the file."))
                << texts.join('|').toStdString();
            EXPECT_TRUE(texts.contains(FromPath(file))) << texts.join('|').toStdString();
            EXPECT_TRUE(texts.join(' ').contains("Any program for PDF files will do"));
            EXPECT_EQ(dialog.Text(kIdOk), "&Continue");
            dialog.Click(button);
        }));
    }
    // Sends a mouse move straight to the picture and returns the name it then reports. The offsets
    // count from the picture's origin, no button is held, and `sendEvent` returns only after the
    // event has been handled.
    static QString NameAt(DialogDriver& legend, int dx, int dy) {
        auto& picture = legend.Control<CLegendPicture>(CLegendDlg::kIdPicture);
        const QPoint point = CLegendPicture::kOrigin + QPoint(dx, dy);
        QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&picture, &move);
        return picture.GetHotName();
    }
};

TEST_F(HelpTest, StartScreenTurnsClicksIntoChoices) {
    using enum WelcomeItem;
    // No click in the table leads to this item, so finding it afterwards proves that the click
    // chose nothing.
    constexpr WelcomeItem kUnchanged = kGpsSetup;
    // Many points sit in pairs on the edges of the areas: x = 51 chooses and 50 does not, y = 244
    // and 245 give different items, and so do 337 and 338.
    const std::pair<QPoint, WelcomeItem> cases[] = {
        {{51, 60}, kNewMap},      {{50, 60}, kUnchanged},   {{100, 100}, kOpenMap},
        {{520, 160}, kLastMap},   {{100, 188}, kUnchanged}, {{100, 244}, kStateMaps},
        {{100, 245}, kWebsite},   {{100, 337}, kUserGuide}, {{100, 338}, kDemoMap},
        {{630, 210}, kUnchanged}, {{170, 430}, kUnchanged},
    };
    for (const auto& [point, item] : cases) {
        // A new screen for each case keeps an earlier click from influencing the next.
        CWelcomeDlg screen;
        screen.m_item = kUnchanged;
        ClickAt(screen, point);
        EXPECT_EQ(screen.m_item, item) << point.x() << ", " << point.y();
        EXPECT_TRUE(screen.m_bShowAtStart);
    }
}

// The demo list opened dark on a dark desktop, inside the light picture of the screen.
TEST_F(HelpTest, StartScreenDemoListOpensLightOnADarkDesktop) {
    const QPalette desktop = QApplication::palette();
    // The palette belongs to the whole application, and the assertions below can leave the test
    // early; the guard restores it on every way out.
    const ScopeGuard restore([&] { QApplication::setPalette(desktop); });
    QApplication::setPalette(DarkPalette());
    CWelcomeDlg screen;
    screen.show();
    auto* demos = screen.findChild<QComboBox*>();
    ASSERT_TRUE(demos);
    demos->showPopup();
    QAbstractItemView& list = *demos->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.window()));
    const QImage picture = list.viewport()->grab().toImage();
    const QRect row = list.visualRect(list.model()->index(1, 0));  // not the selected one
    // Three pixels from the right edge, at mid-height of the row, to sample the background and not
    // the text.
    const QPoint background(list.viewport()->width() - 3, row.center().y());
    // The grabbed picture is in device pixels while the point is in logical ones; at a ratio of 2
    // the point (97, 10) is pixel (194, 20).
    EXPECT_GT(qGray(picture.pixel(background * picture.devicePixelRatio())), 160);
    demos->hidePopup();
}

TEST_F(HelpTest, StartScreenComesBackAfterADetourAndKeepsItsBoxOnExit) {
    // A single command leads through four showings of the start screen: it returns after the
    // message about the last file, after the dialog closed with OK, and after the choice made by
    // keyboard, and ends only with Exit.
    ExpectStartScreen({{100, 160}, kGo});
    prompts.Expect("KEST! could not locate the last file you used.");
    ExpectStartScreen({{100, 227}, kGo});
    ExpectOk();
    prompts.ExpectDialog(Drive([](DialogDriver& screen) {
        for (int i = 0; i < 5; ++i) QTest::keyClick(&screen.Window(), Qt::Key_Down);
        QTest::keyClick(&screen.Window(), Qt::Key_Return);
    }));
    ExpectStartScreen({{198, 444}, kExit});
    Run(kIdWelcome);

    // The list is compared in full and in order, so an extra or repeated opening fails as well.
    EXPECT_EQ(opener.targets, QStringList({kProductPage, FromPath(data / "PDF/KESTHELP.PDF")}));
    EXPECT_TRUE(App().GetShowSplash());
}

TEST_F(HelpTest, BothDemoMapsOpenOnTheDetailedSampleMaps) {
    const std::pair<QString, QString> demos[] = {{"U.S. National Parks", "National Parks"},
                                                 {"How to add photos and notes", "Tutorial"}};
    for (const auto& [entry, title] : demos) {
        // Capturing by reference is fine here, as the dialog is answered inside `Run`, before the
        // loop moves on to the next entry.
        prompts.ExpectDialog(Drive([&](DialogDriver& screen) {
            screen.Choose(CWelcomeDlg::kIdDemo, entry);
            ClickAt(screen.Window(), kGo);
        }));
        Run(kIdWelcome);
        SaveScreenshot(Frame(), title);

        EXPECT_TRUE(Doc().GetTitle().startsWith(title));
        EXPECT_EQ(Map().GetLevel(), 5);
        CKestGroup& objects = Doc().m_rootGroup;
        EXPECT_GT(objects.CountObjects(KestObjectType::Route), 0);
        EXPECT_GT(objects.CountObjects(KestObjectType::Waypoint), 1);
        // The last note must bring its photo from memory, which shows that the sample map carries
        // the picture itself.
        EXPECT_TRUE(objects.CollectNotes().back()->LoadPhotoFromMemory());
    }
}

TEST_F(HelpTest, AddressesReachTheDesktopWholeOrNotAtAll) {
    EXPECT_TRUE(Frame().OpenURL("trails.example/a b;rm"));
    prompts.Expect("not the address of a web page");
    EXPECT_FALSE(Frame().OpenURL("--profile=/tmp"));
    // Compared after the refused address, so it also shows that nothing of that one reached the
    // desktop.
    EXPECT_EQ(opener.targets, QStringList{"http://trails.example/a b;rm"});

    opener.result = OpenResult::NoApplication;
    prompts.Expect("could not find an internet web browser installed on this computer:\n\n" +
                   kProductPage);
    Run(kIdGoToWebsite);
}

TEST_F(HelpTest, FilesThatCannotBeOpenedAreReported) {
    // Blanks and quotation marks in the name show that the path is handed over as it is, with no
    // quoting or splitting.
    const QString file = FromPath(data / "trip \"notes\".txt");
    prompts.Expect("could not be found.");
    EXPECT_FALSE(Frame().OpenLinkedFile(file));
    data.Write("trip \"notes\".txt");
    EXPECT_TRUE(Frame().OpenLinkedFile(file));
    EXPECT_EQ(opener.targets, QStringList{file});

    opener.result = OpenResult::NoApplication;
    prompts.Expect("for this particular file type.");
    EXPECT_FALSE(Frame().OpenLinkedFile(file));
    // Continue tries to open a page about readers. That fails too, because `opener.result` still
    // says that there is no application, and so a second message follows.
    ExpectReaderRequired(kIdOk, data / "Map Skills Booklet.pdf");
    prompts.Expect("pdf-reader");
    Run(kIdSkillsBooklet);

    std::filesystem::remove(data / "Map Skills Booklet.pdf");
    prompts.Expect("Sorry. Couldn't find ");
    Run(kIdSkillsBooklet);
    // Whether the booklet's command is shown is seen after a restart: with the file gone, the menu
    // no longer offers it.
    Quit();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Frame().Commands().Action(kIdSkillsBooklet)->isVisible());
}

// Where no program shows PDF files, F1 says so and offers a reader instead of doing nothing.
TEST_F(HelpTest, WithoutAPdfViewerTheHelpKeyOffersAReader) {
    opener.result = OpenResult::NoApplication;
    // Keyboard shortcuts work only in the active window, so the key must not be sent before the
    // frame has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame(), 60'000));
    ExpectReaderRequired(kIdCancel, data / "PDF/KESTHELP.PDF");
    QTest::keyClick(&Map(), Qt::Key_F1);
    // A key press that does nothing would raise no prompt and no error, so the queue is checked to
    // show that the dialog really came.
    EXPECT_TRUE(prompts.AllAnswered()) << "F1 showed nothing";
    EXPECT_TRUE(opener.targets.isEmpty());
}

TEST_F(HelpTest, HiddenCommandsNameTheLogs) {
    // Logging is switched for the whole process; left on, it would carry over into later tests.
    const ScopeGuard restore([] { SetGpsLogEnabled(false); });
    // The apostrophe belongs to the expected text: it closes the quoted path, so the match covers
    // the end of the file name.
    prompts.Expect(FromPath(UserStateFolder() / "ZEVUDOR.aro'"));
    Run(kIdActivateGpsLog);
    EXPECT_TRUE(IsGpsLogEnabled());
    prompts.Expect(FromPath(UserStateFolder() / "KestNetworkLog.txt'"));
    Run(kIdActivateNetworkLog);
}

// Mends a guide whose names of commands differ from the menus, and that leaves commands out.
TEST_F(HelpTest, TheUserGuideNamesEveryMenuCommandAsTheMenuDoes) {
    const QString guide = QString::fromStdString(ReadText(SourceDir() / "docs/user-guide.md"));
    // As a menu shows it, less the mnemonic, the shortcut and a final "...".
    const auto plain = [](const QAction* action) {
        // In a menu text "&&" stands for one ampersand and a single "&" marks the mnemonic. The
        // pair is parked as \x01 while single ones are removed: "&Find && Go" becomes "Find & Go".
        QString text = action->text().replace("&&", "\x01").remove('&').replace('\x01', '&');
        text = text.section('\t', 0, 0).trimmed();
        if (text.startsWith("+ ")) text.remove(0, 2);
        if (text.endsWith("...")) text.chop(3);
        return text;
    };
    QStringList missing;
    for (const QAction* menu : Frame().menuBar()->actions()) {
        for (const QAction* item : menu->menu()->actions()) {
            // Separators and other entries without a number as object name give 0 from `toInt` and
            // are skipped; an entry that opens a submenu counts even without a number.
            const bool command = item->menu() || item->objectName().toInt() > 0;
            // Looks for text such as "**File > Open". The closing asterisks are left out, so the
            // guide may continue after the name. Gaps are collected to report them all in one run.
            const QString entry = "**" + plain(menu) + " > " + plain(item);
            if (command && item->isVisible() && !guide.contains(entry)) missing << entry;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}

TEST_F(HelpTest, AboutBoxesShowTheProgramAndTheMap) {
    prompts.ExpectDialog(Drive([](DialogDriver& about) {
        EXPECT_EQ(about.Text(CAboutDlg::kIdVersion), "KEST!® Version 4.5.0");
        about.Click(CAboutDlg::kIdLink);
        about.Ok();
    }));
    Run(kIdAbout);
    EXPECT_EQ(opener.targets, QStringList{"www.vellora.example"});

    // Name and suffix are trimmed before they are joined: " Half Dome " and " CA " give "Half
    // Dome, CA", and a suffix of blanks adds no comma.
    for (const auto& [suffix, name] : {std::pair{" CA ", "Half Dome, CA"}, {"  ", "Half Dome"}}) {
        prompts.ExpectDialog(Drive([name](DialogDriver& about) {
            EXPECT_EQ(about.Text(CAboutMapDlg::kIdName), name);
            about.Ok();
        }));
        Frame().ShowAboutMap({.mapName = " Half Dome ", .nameSuffix = suffix});
    }
}

// At 200 % a screen 1024 pixels wide holds 512 of the program's, as this one of 800 does with
// letters twice as large. The line under the version did not wrap: the box came out wider than
// the screen, its texts cut and OK reached only by scrolling.
TEST_F(HelpTest, TheAboutBoxWrapsItsTextsToFitANarrowScreen) {
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 2);
    // Must come before the dialog is built, so that its layout is worked out with the large
    // letters.
    QApplication::setFont(large);
    const ScopeGuard restore([&] { QApplication::setFont(normal); });
    CAboutDlg about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about, 60'000));
    // No scroller means that the content fits as it is; the frame, borders included, must then lie
    // inside the usable part of the screen.
    EXPECT_EQ(about.findChild<QScrollArea*>("content scroller"), nullptr);
    const QRect room = about.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(about.frameGeometry()))
        << about.frameGeometry().width() << " of " << room.width();
}

TEST_F(HelpTest, LegendNamesTheSymbolUnderTheMouse) {
    prompts.ExpectDialog(Drive([](DialogDriver& legend) {
        EXPECT_EQ(NameAt(legend, 60, 0), "Building");
        EXPECT_EQ(NameAt(legend, 62, 33), "School");
        // An empty name is the answer for a spot where no symbol lies.
        EXPECT_EQ(NameAt(legend, 193, 0), "");
        EXPECT_EQ(NameAt(legend, 100, 178), "");
        legend.Choose(CLegendDlg::kIdCategory, "Miscellaneous");
        EXPECT_EQ(NameAt(legend, 0, 34), "Cave entrance");
        SaveScreenshot(legend.Window(), "legend");
        legend.Ok();
    }));
    Run(kIdLegend);
}

TEST_F(HelpTest, LegendEndsAtAnEmptyLineAndAfter4096Bytes) {
    const Path names = data / "LEGENDS/LGND_STR.txt";
    std::filesystem::remove(names);
    prompts.Expect("Sorry. Can't locate the legend files.");
    Run(kIdLegend);

    std::string text = "One\r\n\r\nHidden\r\n";
    for (int line = 3; line < 15; ++line) text += "\r\n";
    // The text is 15 + 12 * 2 = 39 bytes long here, so 4096 - 4 - 39 = 4053 x are added, up to
    // byte 4092. After the line break "Cut off" starts at 4094, and only "Cu" fits within 4096
    // bytes.
    text += std::string(4096 - 4 - text.size(), 'x') + "\r\nCut off\r\nBeyond\r\n";
    data.Write("LEGENDS/LGND_STR.txt", text);
    prompts.ExpectDialog(Drive([](DialogDriver& legend) {
        EXPECT_EQ(NameAt(legend, 0, 0), "One");
        EXPECT_EQ(NameAt(legend, 150, 0), "");
        legend.Choose(CLegendDlg::kIdCategory, "Control Data and Monuments");
        EXPECT_EQ(NameAt(legend, 100, 0), "Cu");
        EXPECT_EQ(NameAt(legend, 150, 0), "");
        legend.Ok();
    }));
    Run(kIdLegend);
}

TEST_F(HelpTest, StreetsGoOffAtOnceAndComeBackThroughTheirDialog) {
    using Dlg = CStreetOverlaysDlg;
    GoTo(-95.5, 37, 4);
    const QImage withStreets = Map().grab().toImage();
    Run(kIdStreetOverlays);
    EXPECT_FALSE(IsChecked(kIdStreetOverlays));
    EXPECT_NE(Map().grab().toImage(), withStreets);

    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        // The controls depend on each other in a chain: the text style needs the click labels, and
        // the click labels need the popups.
        EXPECT_FALSE(dialog.IsEnabled(Dlg::kIdTextStyle));
        dialog.Check(Dlg::kIdClickLabels);
        EXPECT_TRUE(dialog.IsEnabled(Dlg::kIdTextStyle));
        dialog.Check(Dlg::kIdPopups, false);
        EXPECT_FALSE(dialog.IsEnabled(Dlg::kIdClickLabels));
        dialog.Ok();
    }));
    Run(kIdStreetOverlays);
    EXPECT_EQ(Prefs().ShowStreetPopups, 0);
    // Popups are off now, yet the map must look as at the start, since they do not change what is
    // drawn.
    EXPECT_EQ(Map().grab().toImage(), withStreets);

    // One level further out the dialog still appears and the streets are switched on, but a
    // message says that they cannot be seen from here.
    GoTo(-95.5, 37, 3);
    Run(kIdStreetOverlays);
    ExpectOk();
    prompts.Expect("Zoom in closer to see the streets.");
    Run(kIdStreetOverlays);
    EXPECT_TRUE(IsChecked(kIdStreetOverlays));
}

TEST_F(HelpTest, TroubleshootingTipsStayOpenForTheirButtons) {
    using Dlg = CTroubleshooting3dOpenGLDlg;
    prompts.ExpectDialog(Drive([](DialogDriver& tips) {
        tips.Click(Dlg::kIdConfiguration);
        tips.Click(Dlg::kIdMakersSite);
        tips.Ok();
    }));
    // Queued after the dialog because this message appears while the tips are still open, in
    // answer to the first button.
    prompts.Expect("KEST! 3D is not configured.");
    Dlg(Frame()).DoModal();
    EXPECT_EQ(opener.targets, QStringList{kProductPage + "/video-drivers"});
}

}  // namespace
}  // namespace kest::test

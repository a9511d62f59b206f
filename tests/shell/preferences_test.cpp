/*
 * Drives the modal preferences sheet inside a started application and checks what it leaves in the
 * preferences, the print settings and the data roots. A test hands its steps to
 * PreferencesTest::Edit, which queues them as the answer to the coming dialog, opens the sheet and
 * settles. The steps therefore run while the sheet is open, and lasting results are read once Edit
 * has returned. SheetDriver turns pages by their name in the sheet's tree and hands out a driver
 * for the page then showing. Prompts have to be queued before the step that raises them, since the
 * step does not return until they are answered.
 */
#include <QApplication>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>

#include "mapdata/catalog_manager.h"
#include "print/print_page.h"
#include "shell/prefs/online_pages.h"
#include "shell/prefs/pref_page_3d.h"
#include "shell/prefs/pref_page_data_folders.h"
#include "shell/prefs/pref_page_index.h"
#include "shell/prefs/tree_prop_sheet.h"
#include "shell/printing/print_feature.h"
#include "shell/zephra/zephra_feature.h"
#include "support/application/application_fixture.h"
#include "transfer/ui/pref_page_gps_receiver.h"

namespace kest::test {
namespace {

/// Pages repeat control ids, so a driver for the active page goes with the one for the sheet.
class SheetDriver : public DialogDriver {
public:
    using DialogDriver::DialogDriver;

    // The cast to a reference throws std::bad_cast if the dialog that opened is another one, so no
    // test goes on with the wrong window.
    CTreePropSheet& Sheet() const { return dynamic_cast<CTreePropSheet&>(Window()); }
    QString Caption() const { return Text(CTreePropSheet::kIdPageCaption); }
    // The driver is bound to the page that is current at the time of the call. It stays with that
    // page when another one is opened, so a test may keep it and use it later.
    DialogDriver Page() const {
        return DialogDriver(*Window().findChild<QStackedWidget*>()->currentWidget());
    }
    // Selecting the tree item is what turns the page, and the events are processed before the
    // current page is read. The name must match a whole item at any depth, and the first match
    // wins. If the sheet refuses to leave its page, the driver returned is for the page that
    // stayed.
    DialogDriver Open(const QString& name) const {
        auto& tree = Control<QTreeWidget>(CTreePropSheet::kIdTree);
        tree.setCurrentItem(tree.findItems(name, Qt::MatchRecursive).at(0));
        QApplication::processEvents();
        return Page();
    }
};

class PreferencesTest : public ApplicationTest {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test touches an application
    // that did not start.
    void SetUp() override { ASSERT_TRUE(Start()); }

    /// Queue the prompts that the steps cause from within the steps.
    void Edit(const std::function<void(SheetDriver&)>& steps, int page = kPrefPageUnits) {
        // The steps are queued before the sheet opens because they run during the showPreferences
        // call below. They are captured by reference, which holds because the call and Settle both
        // finish before Edit returns.
        prompts.ExpectDialog(Drive([&](DialogDriver& dialog) {
            SheetDriver sheet(dialog.Window());
            steps(sheet);
        }));
        Frame().Hooks().showPreferences(page);
        Settle();
    }
    // Saves the preferences and returns the raw bytes of the file, so one comparison covers every
    // setting stored in it.
    Bytes SavedFile() {
        EXPECT_TRUE(Prefs().Save());
        return ReadFile(UserConfigFolder() / "PREFS400.ksp");
    }
    static CPrintFeature& Printing() { return *Frame().FindFeature<CPrintFeature>(); }
};

TEST_F(PreferencesTest, NeitherCancelNorLookingAtEveryPageChangesAnything) {
    const Bytes before = SavedFile();
    // Changes on three different pages are thrown away together by one Cancel.
    Edit([](SheetDriver& sheet) {
        sheet.Open("Distance").Click(1287);
        sheet.Open("Additional Settings").Click(1318);
        sheet.Open("Shaded Relief").Click(1558);
        sheet.Cancel();
    });
    // OK after a visit to each page makes the pages store what they loaded. A page that reads a
    // setting one way and writes it back another would show up as a changed file.
    Edit([](SheetDriver& sheet) {
        EXPECT_EQ(sheet.Sheet().GetPageCount(), 23);
        for (int page = 0; page < sheet.Sheet().GetPageCount(); ++page) {
            EXPECT_TRUE(sheet.Sheet().SetActivePage(page));
            QApplication::processEvents();
            // Adding 100 gives names from 100 to 122, equally long, so they sort in page order.
            SaveScreenshot(sheet.Window(), QString("page %1").arg(page + 100));
        }
        sheet.Ok();
    });
    EXPECT_EQ(SavedFile(), before);
}

TEST_F(PreferencesTest, OpensAtTheAskedPageAndFollowsLinks) {
    const std::pair<int, QString> starts[] = {
        {kPrefPagePrint, "Printing / Exporting"}, {kPrefPageGps, "GPS"}, {kPrefPage3D, "3D"}};
    for (const auto& [page, caption] : starts) {
        Edit(
            [&](SheetDriver& sheet) {
                EXPECT_EQ(sheet.Caption(), caption);
                // The click on the GPS page leads to another page of the same sheet, which the
                // changed caption proves without a use of the tree.
                sheet.Open("GPS").Click(1349);
                EXPECT_EQ(sheet.Caption(), "Time Format");
                sheet.Cancel();
            },
            page);
    }
}

// With type twice as large, as at 200 %, the sheet needs more room than the tests' 800 x 800
// screen has. It opened larger than the screen, with OK and Cancel beyond its lower edge.
TEST_F(PreferencesTest, OnAScreenTooSmallEveryControlCanBeReached) {
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 2);
    // The font must be set before the sheet is built, and it belongs to the whole process, so the
    // last line of the test puts the old one back for the tests that follow.
    QApplication::setFont(large);
    Edit([](SheetDriver& sheet) {
        const QWidget& window = sheet.Window();
        const QRect room = window.screen()->availableGeometry();
        EXPECT_TRUE(room.contains(window.frameGeometry()))
            << "room " << room.width() << " x " << room.height() << ", dialog "
            << window.frameGeometry().width() << " x " << window.frameGeometry().height();
        // Maps the control's corner into the coordinates of the area, which must be one of its
        // ancestors, and asks whether the whole rectangle fits, not just the corner.
        const auto within = [](const QWidget& control, const QWidget& area) {
            return area.rect().contains(QRect(control.mapTo(&area, QPoint()), control.size()));
        };
        // These two are measured against the window itself, so they have to be in view without any
        // scrolling.
        for (const int id : {kIdOk, kIdCancel})
            EXPECT_TRUE(within(sheet.Control<QWidget>(id), window)) << id;

        // What lies within the scrolled content can be scrolled into view.
        const auto* scroller = window.findChild<QScrollArea*>("content scroller");
        ASSERT_NE(scroller, nullptr);
        for (int page = 0; page < sheet.Sheet().GetPageCount(); ++page) {
            ASSERT_TRUE(sheet.Sheet().SetActivePage(page));
            QApplication::processEvents();
            for (const QWidget* control : sheet.Page().Window().findChildren<QWidget*>()) {
                // Hidden controls and those that take no focus, such as plain labels, are left
                // out, as the user cannot operate them.
                if (control->isVisible() && control->focusPolicy() != Qt::NoFocus) {
                    EXPECT_TRUE(within(*control, *scroller->widget()))
                        << sheet.Caption().toStdString() << ": "
                        << ControlText(*control).toStdString();
                }
            }
        }
        sheet.Cancel();
    });
    QApplication::setFont(normal);
}

TEST_F(PreferencesTest, WithoutTheExchangeThe3dPageMovesUp) {
    // With QG as the sole product the sheet has 22 pages where it otherwise has 23. The same
    // kPrefPage3D must still open the page captioned "3D".
    App().GetCatalogManager().DeleteAllProducts();
    App().GetCatalogManager().AddProduct("QG", 1);
    Edit(
        [](SheetDriver& sheet) {
            EXPECT_EQ(sheet.Sheet().GetPageCount(), 22);
            EXPECT_EQ(sheet.Caption(), "3D");
            sheet.Ok();
        },
        kPrefPage3D);
}

TEST_F(PreferencesTest, PageSetupSurvivesCancel) {
    Edit([&](SheetDriver& sheet) {
        // The printer dialog is answered with landscape, and the click on 1297 opens it. Its
        // result goes into the page setup at once, so the Cancel below does not take it back.
        prompts.ExpectPrinter(
            [](QPrinter& printer) { return printer.setPageOrientation(QPageLayout::Landscape); });
        const DialogDriver page = sheet.Open("Additional Settings");
        page.Click(1297);
        // The page's own landscape choice has to follow what the printer dialog set.
        EXPECT_EQ(page.Value(1318), 1);
        sheet.Cancel();
    });
    EXPECT_FALSE(Printing().GetPageSetup().IsPortrait());
}

TEST_F(PreferencesTest, ChoicesTakeEffectAtOnceAndSurviveARestart) {
    GoTo(-95.5, 37, 4);
    const QString titleInMiles = Frame().windowTitle();
    const QImage normalShading = Map().grab().toImage();
    // The Compass choice replaces just the low part of this value. From 0x107 the 7 becomes 9 and
    // the 0x100 stays, which gives the 0x109 expected below.
    Prefs().AzimuthDisplay = 0x107;
    Edit([](SheetDriver& sheet) {
        sheet.Open("Distance").Click(1287);
        sheet.Open("Compass").Click(1327);
        sheet.Open("Shaded Relief").Click(1330);
        sheet.Open("Notes and Photos").Check(1505);
        sheet.Open("Additional Settings").Click(1318);
        const DialogDriver waypoints = sheet.Open("Waypoint Display");
        waypoints.Click(1333);
        waypoints.Click(1298);
        // After the click on 1298 neither of the two may be enabled; one enabled control is enough
        // to fail the line.
        EXPECT_FALSE(waypoints.IsEnabled(1333) || waypoints.IsEnabled(1335));
        sheet.Ok();
    });
    // Title and map are compared before the restart, which shows that OK applies the choices to
    // the running program.
    EXPECT_NE(Frame().windowTitle(), titleInMiles);
    EXPECT_NE(Map().grab().toImage(), normalShading);

    // Quitting and starting again makes the checks below read what was stored, not what was left
    // in memory.
    Quit();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Prefs().DistanceFormat, 1);
    EXPECT_EQ(Prefs().AzimuthDisplay, 0x109);
    // The setting reads -1 when on, so code that compares it with 1 would miss it.
    EXPECT_EQ(Prefs().DimUnavailable, -1);
    EXPECT_EQ(
        std::tuple(Prefs().ShowWaypoints, Prefs().ShowWaypointNames, Prefs().ShowWaypointCoords),
        std::tuple(0, 0, 1));
    EXPECT_TRUE(Printing().GetSheet().Settings().OmitShortcuts);
    EXPECT_FALSE(Printing().GetPageSetup().IsPortrait());
}

TEST_F(PreferencesTest, AnOpenPrintSheetShowsTheNewSettingsAndReceiver) {
    Quit();
    // The callback changes the preferences as part of the start, so the print sheet is first built
    // with this receiver and shows the control for exporting waypoints.
    ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) {
        prefs.GPSSettings.Receiver = "Halvoren";
        prefs.GPSSettings.ProtocolCode = 100;
    }));
    Run(kIdExportToClipboard);
    // The print sheet stays open during Edit, and this driver stays bound to it, so the last two
    // checks see the same sheet change and not a new one.
    const DialogDriver printSheet(*Frame().Panes().GetPrintSheet());
    ASSERT_TRUE(printSheet.IsVisible(kIdZephraExportWaypoints));
    ASSERT_EQ(printSheet.Value(CPrintPage::kIdGreyscale), 0);
    Edit([](SheetDriver& sheet) {
        sheet.Open("Receiver Type").Choose(CPrefPageGPSReceiver::kIdMake, "Garmin");
        // The preferences page and the print sheet use the same control id, and each driver finds
        // the one in its own window.
        sheet.Open("Additional Settings").Check(CPrintPage::kIdGreyscale);
        sheet.Ok();
    });
    EXPECT_FALSE(printSheet.IsVisible(kIdZephraExportWaypoints));
    EXPECT_EQ(printSheet.Value(CPrintPage::kIdGreyscale), 1);
}

TEST_F(PreferencesTest, AValueOutOfRangeKeepsTheUserOnItsPage) {
    Edit([&](SheetDriver& sheet) {
        const DialogDriver page = sheet.Open("Magnification");
        page.Type(1101, "9999");
        prompts.Expect("Please enter an integer between 10000 and 10000000.");
        // Turning the page validates the one being left. The value 9999 is one below the limit, so
        // the sheet complains and the old page stays.
        sheet.Open("Distance");
        QApplication::processEvents();
        EXPECT_EQ(sheet.Caption(), "Magnification");
        prompts.Expect("between 10000");
        // OK validates as well and leaves the sheet open, which is why the steps can go on typing.
        // The second OK succeeds because the limit of 10000 itself is allowed.
        sheet.Ok();
        page.Type(1101, "10000");
        sheet.Ok();
    });
    const SheetSettings& print = Printing().GetSheet().Settings();
    // Typing a scale also switches the print settings to a custom scale, without a separate choice
    // for it.
    EXPECT_TRUE(print.UseCustomScale);
    EXPECT_EQ(print.CustomScaleType, CustomScaleMode::kScale);
    EXPECT_EQ(print.CustomScale, 10000);
}

TEST_F(PreferencesTest, MagneticNorthNeedsDeclinationData) {
    // Without declination data the click on 1299 raises a message, and the value stored after OK
    // is 1.
    Doc().m_bDeclination = false;
    Edit([&](SheetDriver& sheet) {
        prompts.Expect("visit our web site at www.vellora.example.");
        sheet.Open("Compass").Click(1299);
        sheet.Ok();
    });
    EXPECT_EQ(Prefs().AzimuthDisplay, 1);
}

TEST_F(PreferencesTest, HeaderKeepsItsPlaceholders) {
    Edit([&](SheetDriver& sheet) {
        const DialogDriver page = sheet.Open("Marginalia");
        page.Type(1304, "Trip of ");
        // The first click appends the placeholder, so "Trip of " becomes "Trip of #d!". The second
        // finds it there, says so and adds nothing.
        page.Click(1305);
        prompts.Expect("The header already contains this text.");
        page.Click(1305);
        // Unchecking disables the text field but does not empty it: OK still stores the header.
        page.Check(1303, false);
        EXPECT_FALSE(page.IsEnabled(1304));
        sheet.Ok();
    });
    EXPECT_EQ(Printing().GetSheet().Settings().HeaderString, "Trip of #d!");
}

TEST_F(PreferencesTest, DataFoldersAreAddedUpToTenAndRemovedExactly) {
    using Page = CPrefPageDataFolders;
    auto& roots = App().GetCatalogManager().DataRoots;
    // Fills places 1 to 9, which leaves room for one more folder. Adding "/maps" makes ten, and
    // the next attempt is refused before a folder is asked for.
    for (int i = 1; i < 10; ++i) roots[i] = i == 1 ? "/Maps/" : QString("/disc%1/").arg(i);
    Edit([&](SheetDriver& sheet) {
        const DialogDriver page = sheet.Open("Data Folders");
        prompts.Expect("Please choose a folder to delete.");
        page.Click(Page::kIdRemove);
        prompts.ExpectFolder("/maps");
        page.Click(Page::kIdAdd);
        prompts.Expect("You may only add up to 10 folders.");
        page.Click(Page::kIdAdd);
        // The chosen folder differs from "/Maps/" in place 1 by case alone. The removal must take
        // the exact match, leaving place 1 as it was and place 10 free for "/new/".
        page.Choose(Page::kIdList, "/maps/");
        prompts.Expect("Are you sure you want to delete /maps/?", Answer::Yes);
        page.Click(Page::kIdRemove);
        prompts.ExpectFolder("/new");
        page.Click(Page::kIdAdd);
        sheet.Ok();
    });
    EXPECT_EQ(roots[1], "/Maps/");
    EXPECT_EQ(roots[10], "/new/");
}

TEST_F(PreferencesTest, DownloadFolderGetsItsSeparatorAndAnUnsavedPasswordIsDropped) {
    using Page = CPrefPageSheetmart;
    Prefs().Sheetmart.Password = "secret";
    Edit([&](SheetDriver& sheet) {
        const DialogDriver page = sheet.Open("Sheetmart");
        EXPECT_EQ(page.Text(Page::kIdAccount), "Sign Up For Account...");
        EXPECT_FALSE(page.IsVisible(Page::kIdChangePassword));
        // A single space counts as no folder. The first OK is refused and the sheet stays open for
        // the correction.
        page.Type(Page::kIdFolder, " ");
        prompts.Expect("Please enter a folder");
        sheet.Ok();
        page.Type(Page::kIdFolder, "/home/ann/maps");
        sheet.Ok();
    });
    EXPECT_EQ(Prefs().Sheetmart.DownloadPath, "/home/ann/maps/");
    EXPECT_EQ(Prefs().Sheetmart.Password, "");
}

TEST_F(PreferencesTest, CheckingForUpdatesEndsTheSheetAsOk) {
    bool checked = false;
    // Replaces the command's action with one that only records the call, so no real update check
    // runs.
    Frame().Commands()[kIdCheckForUpdates].Run([&] { checked = true; });
    Edit([](SheetDriver& sheet) {
        const DialogDriver page = sheet.Open("Automatic Updates");
        page.Check(CPrefPageAutoUpdate::kIdCheckAtStart);
        // No OK follows, as this click closes the sheet itself. The box ticked just before must
        // still be stored, as it would be after OK.
        page.Click(CPrefPageAutoUpdate::kIdCheckNow);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(Prefs().CheckForAppUpdates, 1);
}

TEST_F(PreferencesTest, StoredExaggerationIsBroughtIntoRange) {
    // Within the range a value stays: 2 shows 1.25 and is kept. Above it, 37 shows 40 and becomes
    // 24, while 60 shows 1 and becomes 1. The negative -3 also shows 1 but becomes 0.
    const struct {
        int stored;
        QString shown;
        int afterOk;
    } cases[] = {{2, "1.25", 2}, {37, "40", 24}, {60, "1", 1}, {-3, "1", 0}};
    for (const auto& row : cases) {
        Prefs().Exagerration3d = row.stored;
        Edit(
            [&](SheetDriver& sheet) {
                EXPECT_EQ(sheet.Text(CPrefPage3D::kIdFactor), "VE Factor: " + row.shown + "x");
                sheet.Ok();
            },
            kPrefPage3D);
        EXPECT_EQ(Prefs().Exagerration3d, row.afterOk);
    }
}

}  // namespace
}  // namespace kest::test

/*
 * Drives the map collection window from end to end against a service run by the test: placing the
 * search area, searching, flagging results, downloading them and closing. The fixture offers four
 * quads, opens the window and reaches its parts through static helpers, while the test checks both
 * what the window shows and which commands the service received. Messages and dialogs are
 * announced to the scripted prompts before the click that raises them, since a search runs to its
 * end inside the click. Downloads go on after the click, so those tests wait for the batch.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QScreen>

#include "install/ui/disc_dialogs.h"
#include "mapdata/catalog_manager.h"
#include "online/network_log.h"
#include "online/online_fixture.h"
#include "online/ui/account_forms.h"
#include "online/ui/collection_dialog_bar.h"
#include "online/ui/collection_frame.h"
#include "online/ui/collection_list_view.h"
#include "online/ui/collection_results_view.h"
#include "online/ui/logon_dlg.h"
#include "online/ui/marker_cells.h"
#include "platform/base/folders.h"
#include "platform/services/input_check.h"
#include "platform/services/recent_files.h"
#include "support/failing_write.h"
#include "support/mapdata/quad_fixture.h"
#include "support/ui/grabbed_pixels.h"

namespace kest::test {
namespace {

using testing::HasSubstr;
using enum CMapCollectionDialogBar::ControlId;
using enum MapFileKind;

class CollectionWindowTest : public OnlineTest {
protected:
    // A search area 50 miles high spans about 0.72 degrees of latitude, or 0.36 either way from
    // 44.3, so the first three quads fall inside it. "Far Away" lies 21 degrees to the east and
    // must not be listed.
    void SetUp() override {
        service.AddFile(ServiceFile::Around("N44121C6.ksq", -121.7, 44.3, "Black Crater"));
        service.AddFile(ServiceFile::Around("N44121D5.ksq", -121.55, 44.45, "Black Butte"));
        service.AddFile(ServiceFile::Around("N44121C8.ksq", -121.95, 44.3, "Clear Lake"));
        service.AddFile(ServiceFile::Around("N40100A1.ksq", -100, 40, "Far Away"));
        OpenWindow();
    }

    // The main map is moved before the window opens, because the search area starts at that map's
    // centre. One test calls this again after Quit to start the program afresh.
    void OpenWindow() {
        ASSERT_TRUE(Start({}, RememberAccount));
        GoTo(-121.7, 44.3, 2);
        Run(kIdLiveMapUpdates);
    }

    // These helpers look the window up at each call and dereference it, so they may be used only
    // while it is open; after closing, GetOpenFrame gives null.
    static CMapCollectionFrame& Window() { return *CMapCollectionFrame::GetOpenFrame(); }
    static CMapCollectionView& Pane() { return *Window().GetMapView(); }
    static CMapCollectionResultsView& Tabs() { return Window().GetResultsView(); }
    static DialogDriver Bar() { return DialogDriver(Window().GetDialogBar()); }

    // Gives the names in the order shown, with "*" before each that is ticked. The tick is in
    // column 0 and the name in column 1.
    static QStringList Rows(MapFileKind kind) {
        QStringList names;
        const CMapCollectionListView& list = Tabs().GetList(kind);
        for (int row = 0; row < list.GetRowCount(); ++row) {
            const QTreeWidgetItem& item = *list.topLevelItem(row);
            names << (item.checkState(0) == Qt::Checked ? "*" : "") + item.text(1);
        }
        return names;
    }
    static void FlagAll(MapFileKind kind) {
        QTest::keyClick(&Tabs().GetList(kind), Qt::Key_A, Qt::ControlModifier);
    }
    // The pixel holds only for the present position and zoom of the pane, so it is worked out anew
    // at each use.
    static QPoint PixelOf(double longitude, double latitude) {
        return Pane().GeoToClient(CGeoPoint::FromDegrees(longitude, latitude));
    }
    static QColor ColorAt(QPoint point) { return ColorShownAt(Pane().grab().toImage(), point); }
    static void Picture(const QString& name) {
        Pane().RedrawNow();
        Settle();
        SaveScreenshot(Window(), name);
    }
    static bool WaitForBatch() {
        return WaitUntil([] { return !Window().GetDownloadListener().IsRunning(); });
    }

    void AddStreets() {
        service.AddFile(ServiceFile::Around("N44121C6.ksl", -121.7, 44.3, "Sisters"));
    }
    // The button has two roles: it starts a search, but while results are shown it clears them
    // instead. Taking the commands also empties the service's record, so later checks see only
    // what was sent since.
    void Search() {
        Bar().Click(kIdSearch);
        commands = service.TakeCommands();
    }

    // The folders for the point -121.7, 44.3, relative to the user's data folder.
    const Path folder = "My Maps/Quads/US_NW/B40120/D44121";
    QStringList commands;
};

TEST_F(CollectionWindowTest, PlacesAndSizesTheSearchArea) {
    Picture("placement");
    Run(kIdLiveMapUpdates);
    EXPECT_EQ(Window().windowTitle(), "My Map Collection - KEST!");
    EXPECT_TRUE(Pane().GetSearchArea().ContainsPoint(CGeoPoint::FromDegrees(-121.7, 44.3)));
    EXPECT_EQ(Bar().Text(kIdSizeLabel), "50 miles x 50 miles");
    // A degree of latitude is about 69 miles, so 50 miles make roughly 0.725 degrees.
    EXPECT_NEAR(Pane().GetSearchArea().GetHeightDegrees(), 50 / 69.0, 0.01);

    QTest::mouseClick(&Pane(), Qt::LeftButton, {}, PixelOf(-118, 42));
    EXPECT_NEAR(Pane().GetSearchArea().CenterPoint().GetLongitude(), -118, 0.1);
    EXPECT_NEAR(Window().GetOptionSets().GetCurrent().Center.GetLatitude(), 42, 0.1);

    Prefs().DistanceFormat = 1;
    Frame().RefreshCoordinateDisplays();
    // 50 miles are 80.47 km, shown as 80.
    EXPECT_EQ(Bar().Text(kIdSizeLabel), "80 km x 80 km");
    QTest::keyClick(&Bar().Control(kIdSizeSlider), Qt::Key_Home);
    // The slider's least value is 40 km here, but the option set still holds miles: 40 / 1.609344
    // = 24.855.
    EXPECT_NEAR(Window().GetOptionSets().GetCurrent().SelectionSize, 24.855, 0.001);
    EXPECT_NEAR(Pane().GetSearchArea().GetHeightDegrees(), 40 / 111.0, 0.01);

    Window().resize(1200, 500);
    Settle();
    EXPECT_EQ(Tabs().width(), 320);
}

// The first size, 980 x 660, is more than a 1600 x 1000 screen holds at 200 %, and the window
// opened with its search button and status bar beyond the screen's edges. So it does on the tests'
// narrower screen.
TEST_F(CollectionWindowTest, OpensWithinItsScreen) {
    const QSize screen = Window().screen()->availableGeometry().size();
    // On a screen at least 980 wide the window would fit anyway and the test would prove nothing,
    // so it stops here.
    ASSERT_LT(screen.width(), 980);
    EXPECT_LE(Window().width(), screen.width());
    EXPECT_LE(Window().height(), screen.height());
}

// Mends search options and favorite authors that were written after the window had gone, where a
// failure was told to no one.
TEST_F(CollectionWindowTest, ClosingSavesTheSearchAndTheAuthorsOrSaysWhyNot) {
    // Settle is needed before the last check, since the window is gone only once pending events
    // have been handled.
    const auto closeWindow = [] {
        Window().close();
        Settle();
        EXPECT_FALSE(CMapCollectionFrame::GetOpenFrame());
    };
    const auto setSize = [](Qt::Key key) {
        QTest::keyClick(&Bar().Control(kIdSizeSlider), key);
        return Window().GetOptionSets().GetCurrent().SelectionSize;
    };
    const float saved = setSize(Qt::Key_Home);
    Window().GetFavoriteAuthors().Names = {"Ann"};
    closeWindow();

    Run(kIdLiveMapUpdates);
    EXPECT_EQ(Window().GetOptionSets().GetCurrent().SelectionSize, saved);
    // The End key must give another size than the one saved, or the last check could not tell a
    // kept file from an overwritten one.
    EXPECT_NE(setSize(Qt::Key_End), saved);
    Window().GetFavoriteAuthors().Names = {"Bob"};
    // The collection, the search options and the authors are saved separately, and each failure
    // has its own message; one that fails must not keep the others from being tried.
    prompts.Expect("Failed to save document.");
    prompts.Expect("Your search options could not be saved in");
    prompts.Expect("Your favorite authors could not be saved in");
    {
        // Writes fail only within this block, and the window closes all the same. Opening it again
        // must bring back the size and the author of the first, successful close.
        const FailingWrite fullDisk;
        closeWindow();
    }
    EXPECT_TRUE(prompts.AllAnswered());

    Run(kIdLiveMapUpdates);
    EXPECT_EQ(Window().GetOptionSets().GetCurrent().SelectionSize, saved);
    EXPECT_EQ(Window().GetFavoriteAuthors().Names, QStringList{"Ann"});
}

TEST_F(CollectionWindowTest, SearchListsAndMarksTheResults) {
    const QSize size = Window().size();
    // Streets are put in front first, so the check of the current tab shows that the search itself
    // turns to the tab that has results.
    Tabs().setCurrentIndex(1);
    Search();
    EXPECT_EQ(commands, (QStringList{"Logon", "SearchKSQ", "SearchKSL", "Logout"}));
    EXPECT_EQ(Tabs().tabText(0) + Tabs().tabText(1), "Quads (3)Streets (0)");
    EXPECT_EQ(Tabs().GetCurrentTab(), kQuad);
    EXPECT_EQ(Pane().GetLevel(), 2);
    // The rows are neither alphabetical nor in the order the files were added. Row 1 is Clear
    // Lake, which the download test relies on.
    EXPECT_EQ(Rows(kQuad), (QStringList{"Black Butte", "Clear Lake", "Black Crater"}));
    EXPECT_EQ(ColorAt(PixelOf(-121.55, 44.45)), QColor(Qt::red));

    // The click lands two pixels right of the marker and one below, so a near miss must still tick
    // the map.
    QTest::mouseDClick(&Pane(), Qt::LeftButton, {}, PixelOf(-121.95, 44.3) + QPoint(2, 1));
    EXPECT_EQ(Rows(kQuad), (QStringList{"Black Butte", "*Clear Lake", "Black Crater"}));
    EXPECT_TRUE(Window().GetStatusMessage().startsWith("Clear Lake; 2008; "));
    EXPECT_TRUE(Bar().Text(kIdQuadTotal).startsWith("1 Quads; "));

    // Choosing a row must also pick its marker on the map, the reverse of the double click above.
    Tabs().GetList(kQuad).setCurrentItem(Tabs().GetList(kQuad).topLevelItem(0));
    ASSERT_TRUE(Pane().GetPickedEntry());
    EXPECT_EQ(Pane().GetPickedEntry()->Filename, "N44121D5.ksq");
    Picture("results");

    // With results shown, the same button clears them, returns to the wider map level and brings
    // back the size slider in place of the download button.
    Bar().Click(kIdSearch);
    EXPECT_TRUE(Rows(kQuad).isEmpty());
    EXPECT_EQ(Pane().GetLevel(), 1);
    EXPECT_TRUE(Bar().IsVisible(kIdSizeSlider) && !Bar().IsVisible(kIdDownload));
    EXPECT_EQ(Window().size(), size);
}

TEST_F(CollectionWindowTest, RightsDecideWhatIsSearchedAndListed) {
    AddStreets();
    service.Edit([](SheetmartModel& model) { model.accounts[0].rights = 2 | 16; });
    Search();
    EXPECT_TRUE(Rows(kQuad).isEmpty());
    EXPECT_EQ(Rows(kStreet), QStringList{"Sisters"});

    // This press only clears the streets found above; the search with the new rights is the next
    // one. Without it the last call would clear the list and send no commands.
    Search();
    // Rights are read at logon, and each search logs on afresh, so the change takes effect without
    // a restart. Now quads are not even asked for, and the streets that match are not listed.
    service.Edit([](SheetmartModel& model) { model.accounts[0].rights = 8; });
    prompts.Expect("No updates were found for this area.");
    Search();
    EXPECT_EQ(commands, (QStringList{"Logon", "SearchKSL", "Logout"}));
}

TEST_F(CollectionWindowTest, TheUpdateRightListsOnlyWhatIsNewerThanTheUsersDisc) {
    const TempFolder shelf;
    const TempFolder drive;
    settings.AddDisc(drive.Root());
    const Path quads = shelf / "OR_D01/D44121";
    const QuadSpec inSearchArea{.bounds = CGeoRect::FromDegrees(-121.75, 44.375, -121.625, 44.25)};
    WriteQuad(quads / "N44121C6.ksq", inSearchArea);
    WriteQuad(quads / "N44121D5.ksq", inSearchArea);
    // Zero seconds is the start of 1970, so the disc's N44121C6.ksq is older than the one offered,
    // while N44121D5.ksq keeps the time at which it was just written.
    const timespec longAgo[2] = {};
    ASSERT_EQ(utimensat(AT_FDCWD, (quads / "N44121C6.ksq").c_str(), longAgo, 0), 0);
    // The catalog goes to the user's data while the disc itself stays on the shelf, outside the
    // drive. The program therefore knows the disc but cannot read it, and has to ask for it.
    WriteDiscCatalog(shelf / "OR_D01", data / "Catalogs/OR_D01.ksc");
    Quit();
    OpenWindow();

    service.Edit([](SheetmartModel& model) { model.accounts[0].rights = 2; });
    prompts.ExpectDialog(Drive([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(CPromptUnseenCDDlg::kIdDiscName), "KEST! Oregon Disc 1");
        // Moving the folder into the drive plays the part of inserting the disc, and must happen
        // before OK is pressed.
        std::filesystem::rename(shelf / "OR_D01", drive / "OR_D01");
        dialog.Ok();
    }));
    Search();
    // Black Butte is newer on the disc, and Clear Lake is not on the disc at all, so neither
    // counts as an update.
    EXPECT_EQ(Rows(kQuad), QStringList{"Black Crater"});
}

TEST_F(CollectionWindowTest, AFailedSearchLeavesNoResults) {
    // Quads are searched first and succeed, so this also shows that a later error discards what
    // was already found. The answer is used once, and the next search works.
    service.AnswerOnce("SearchKSL", {"<r><Error>Streets are closed.</Error></r>"});
    prompts.Expect("Streets are closed.");
    Search();
    EXPECT_EQ(commands.last(), "SearchKSL");
    EXPECT_EQ(Bar().Text(kIdSearch), "Search Now");
    Search();
    EXPECT_EQ(Rows(kQuad).size(), 3);
}

TEST_F(CollectionWindowTest, ARefusedPasswordIsAskedForAgain) {
    Prefs().Sheetmart.Password = "stale";
    prompts.Expect("Wrong username or password.");
    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(kIdUsername), "hiker");
        // The refused password is not filled in again, unlike the user name.
        EXPECT_EQ(dialog.Text(kIdPassword), "");
        EXPECT_EQ(dialog.Value(CMapCollectionLogonDlg::kIdRemember), 0);
        // While the dialog is open the main window refuses to close, or the search waiting beneath
        // it would lose its windows.
        prompts.Expect("Please close all open dialog windows");
        EXPECT_FALSE(Frame().close());

        prompts.Expect("Wrong username or password.");
        // The first OK sends an empty password, which is refused and leaves the dialog open; only
        // the second try succeeds.
        dialog.Ok();
        dialog.Type(kIdPassword, "trailmix");
        dialog.Ok();
    }));
    Search();
    EXPECT_EQ(Rows(kQuad).size(), 3);
    // The box to remember the password was left unticked, so the stored choice is switched off.
    EXPECT_EQ(Prefs().Sheetmart.SavePassword, 0);
}

// Mends a logon that asked for the password again and again when the server could not be reached,
// which no password mends.
TEST_F(CollectionWindowTest, AFaultOnTheWayEndsTheLogonAfterOneMessage) {
    // Without a saved password the logon dialog must open, which is where the fault then occurs.
    Prefs().Sheetmart.SavePassword = 0;
    service.GoDown();
    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        dialog.Type(kIdPassword, "trailmix");
        prompts.Expect(
            "Connection failed. Please check your connection to the internet and try "
            "again.\nCannot reach 127.0.0.1.");
        dialog.Ok();
        EXPECT_FALSE(dialog.IsOpen());
    }));
    Search();
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(Rows(kQuad), QStringList());
}

// Mends a search that held every window, deaf to Escape and Cancel, for as long as a silent server
// was waited for. A press ends the wait without a word, and leaves no results.
TEST_F(CollectionWindowTest, APressEndsTheWaitForASilentServer) {
    /// Lets the windows repaint, and is pressed once the search has reached the server.
    struct PressOnSearch final : InputService {
        bool TakePendingPress() override {
            QCoreApplication::processEvents();
            // The exchange hands a press over once and clears it, so it cannot also end the second
            // search.
            return pressed.exchange(false);
        }
        void SetWaitCursor(bool) override {}
        std::atomic<bool> pressed = false;
    } input;
    service.Hold("SearchKSQ");
    service.Edit([&](SheetmartModel&) {
        service.onCommand = [&input](const QString& command) {
            if (command == "SearchKSQ") input.pressed = true;
        };
    });
    Search();
    // The wait ends during the first search command, so neither the street search nor a logout
    // follows.
    EXPECT_EQ(commands, (QStringList{"Logon", "SearchKSQ"}));
    EXPECT_EQ(Rows(kQuad), QStringList());
    EXPECT_EQ(Bar().Text(kIdSearch), "Search Now");
    // The callback refers to the local input, which is destroyed before the fixture's service, so
    // it must be removed before the test ends.
    service.Edit([&](SheetmartModel&) { service.onCommand = nullptr; });
    service.Release();
    Search();
    EXPECT_EQ(Rows(kQuad).size(), 3);
}

TEST_F(CollectionWindowTest, DownloadsTheFlaggedFilesIntoTheCollectionAndTheCatalog) {
    AddStreets();
    Search();
    prompts.Expect("First select files to download");
    Bar().Click(kIdDownload);

    FlagAll(kStreet);
    FlagAll(kQuad);
    // Row 1 is Clear Lake, which leaves two quads and one street file to download.
    Tabs().GetList(kQuad).topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // With the warning on and a limit of 0, any download at all asks first; Yes lets it go on.
    Prefs().Sheetmart.WarnFolderSize = 1;
    Prefs().Sheetmart.MaxFolderSize = 0;
    prompts.Expect("downloads folder will be 0.0", Answer::Yes);
    Bar().Click(kIdDownload);
    EXPECT_TRUE(Window().windowTitle().startsWith("0% - Black Crater; 2008; "));
    ASSERT_TRUE(WaitForBatch());

    EXPECT_EQ(service.TakeCommands(),
              (QStringList{"Logon", "GetMap", "GetMap", "GetMap", "Logout"}));
    // The last request is the logout, so the one before it is the last GetMap. Streets thus come
    // after the quads, although they were flagged first.
    EXPECT_EQ(DecodeForm(service.Requests().end()[-2].body)["filename"], "N44121C6.ksl");
    EXPECT_EQ(Tabs().tabText(0) + Tabs().tabText(1), "Quads (1)Streets (0)");
    EXPECT_EQ(ColorAt(PixelOf(-121.55, 44.45)), QColor(Qt::green));
    EXPECT_TRUE(exists(UserDataFolder() / folder / "N44121C6.ksq") &&
                exists(UserDataFolder() / "My Maps/mymaps.ksc"));
    // A street file goes to the folders of the middle of the area that its header names.
    EXPECT_TRUE(exists(UserDataFolder() / "My Maps/Streets/US_NW/B40120/D44121/N44121C6.ksl"));
    GoTo(-121.7, 44.3, 5);
    EXPECT_TRUE(
        App().GetCatalogManager().CatalogTree.FindLeafInRect(Pane().GetSearchArea(), LevelFlag(5)));

    Window().close();
    Settle();
    EXPECT_FALSE(CMapCollectionFrame::GetOpenFrame());
    // Closing saves the collection, with one local path for each of the three downloaded files.
    EXPECT_EQ(QString::fromStdString(ReadText(UserDataFolder() / "My Maps/mymaps.kvc"))
                  .count("<LocalPath>[MyMaps]"),
              3);

    Run(kIdLiveMapUpdates);
    Search();
    // The two downloaded quads are now up to date and are not offered again. The document still
    // holds them beside the new result, which makes three entries.
    EXPECT_EQ(Rows(kQuad), QStringList{"Clear Lake"});
    EXPECT_EQ(Window().GetCollection().GetEntries(kQuad).size(), 3U);
    EXPECT_TRUE(RecentFiles().empty());
}

// A marker that stands for a map beyond the search area sits on its edge, and the pointer that
// is on it may be just outside the area; a cell's width further out finds nothing.
TEST(MarkerCells, AMarkerOnAnEdgeIsFoundFromEitherSideOfIt) {
    const CGeoRect area = CGeoRect::FromDegrees(-122, 45, -121, 44);
    CMapCollectionDoc::EntryList entries;
    // The points lie half a degree beyond the right edge, in the middle, and half a degree beyond
    // the left edge. Each coverage is the whole area, so all three maps belong in it although two
    // points do not.
    for (const double longitude : {-120.5, -121.5, -122.5}) {
        auto& entry = *entries.emplace_back(std::make_unique<CCollectionMapEntry>());
        entry.PrimaryPoint = CGeoPoint::FromDegrees(longitude, 44.5);
        entry.Coverage = area;
    }
    CMarkerCells cells;
    cells.Fill(area, entries);
    // A cell is a tenth of the area's width, here 0.1 degree. Ten units past an edge is within
    // reach of the marker held there, and a further cell's width is not.
    const int32_t cell = static_cast<int32_t>(area.Width() / 10);
    const int32_t middle = CGeoPoint::FromDegrees(0, 44.5).y;
    const struct {
        int32_t x;
        const CCollectionEntry* found;
    } cases[] = {{area.right + 10, entries[0].get()},
                 {area.left - 10, entries[2].get()},
                 {(area.left + area.right) / 2, entries[1].get()},
                 {area.right + cell + 10, nullptr},
                 {area.left - cell - 10, nullptr}};
    for (const auto& [x, found] : cases) {
        CGeoPoint point;
        point.x = x;
        point.y = middle;
        EXPECT_EQ(cells.FindNearest(point, 20, 20), found) << x - area.left;
    }
}

TEST_F(CollectionWindowTest, AFailedDownloadEndsTheBatch) {
    Search();
    FlagAll(kQuad);
    // With the warning off, no size is too large to ask about.
    Prefs().Sheetmart.WarnFolderSize = 0;
    Prefs().Sheetmart.MaxFolderSize = 0;
    service.AnswerOnce("GetMap", {.body = "<html>Not found</html>", .status = 404});
    prompts.Expect("The server 127.0.0.1 gave the error status 404 in place of N44121C6.ksq.");
    Bar().Click(kIdDownload);
    ASSERT_TRUE(WaitForBatch());
    // After the error no other file is asked for and no logout is sent.
    EXPECT_EQ(service.TakeCommands(), (QStringList{"Logon", "GetMap"}));
    // Black Crater was the first file fetched and has lost its tick, while the two that were never
    // tried keep theirs for another attempt.
    EXPECT_EQ(Rows(kQuad), (QStringList{"*Black Butte", "*Clear Lake", "Black Crater"}));

    Quit();
    const std::string log = ReadText(UserStateFolder() / CNetworkLog::kFileName);
    EXPECT_THAT(log, HasSubstr("HTTP status 404"));
    EXPECT_THAT(log, HasSubstr("Batch download ended at"));
}

// Mends a Cancel that waited for the file in transit, which a slow server held for days, and an
// Exit that could only be refused meanwhile.
TEST_F(CollectionWindowTest, CancelAndExitEndABatchAtOnceWhateverTheServerDoes) {
    Search();
    FlagAll(kQuad);
    // The service keeps back its answer until Release, so the batch is sure to be running during
    // the checks below.
    service.Hold("GetMap");
    Bar().Click(kIdDownload);
    EXPECT_FALSE(Bar().IsEnabled(kIdSearch));
    EXPECT_EQ(Bar().Text(kIdDownload), "Cancel");
    SaveScreenshot(Window(), "downloading");
    prompts.Expect("Please wait for downloads to finish");
    EXPECT_FALSE(Window().close());
    prompts.Expect("There are downloads currently in progress.", Answer::No);
    EXPECT_FALSE(Frame().close());

    QStringList sent;
    // TakeCommands empties the record at each call, so the pieces are gathered in sent. The wait
    // makes sure that the file is in transit before Cancel is pressed.
    ASSERT_TRUE(WaitUntil([&] { return (sent += service.TakeCommands()).contains("GetMap"); }));
    Bar().Click(kIdDownload);
    // There is no wait before this check: the batch must be over as soon as the click returns,
    // though the service has not answered.
    EXPECT_FALSE(Window().GetDownloadListener().IsRunning());
    EXPECT_EQ(Bar().Text(kIdDownload), "Download Now");
    EXPECT_TRUE(Bar().IsEnabled(kIdSearch));
    // The logout must arrive while GetMap is still held, so it cannot depend on that answer.
    ASSERT_TRUE(WaitUntil([&] { return (sent += service.TakeCommands()).contains("Logout"); }));
    EXPECT_EQ(sent, (QStringList{"Logon", "GetMap", "Logout"}));
    // The late answer is now let out, and must neither write the file nor add to the collection.
    service.Release();
    Settle();
    EXPECT_FALSE(exists(UserDataFolder() / folder / "N44121C6.ksq"));
    EXPECT_EQ(Window().GetCollection().GetCollectionSizeMB(), 0);

    service.Hold("GetMap");
    // The rows are still ticked after the cancel, so the same button starts a new batch.
    Bar().Click(kIdDownload);
    EXPECT_TRUE(Window().GetDownloadListener().IsRunning());
    prompts.Expect("There are downloads currently in progress.", Answer::Yes);
    EXPECT_TRUE(Frame().close());
    EXPECT_FALSE(Window().GetDownloadListener().IsRunning());
}

}  // namespace
}  // namespace kest::test

/*
 * Drives the export and import wizards from menu command to closing message and checks what they
 * leave behind. Each test first queues the wizard steps, file choice and messages it expects, then
 * calls Run, during which they are met in turn. Afterwards it compares the document's waypoint and
 * route lists, the list view, the status bar or the stored preferences with the input. Inputs are
 * small files written to a work folder, or objects put on the map beforehand.
 */
#include <QClipboard>
#include <QPlainTextEdit>

#include "platform/services/qt_text.h"
#include "transfer/ui/column_table.h"
#include "transfer_fixture.h"
#include "wizard_fixture.h"

namespace kest {
namespace {

using namespace test;
using FileWizardTest = WizardTest;

TEST_F(FileWizardTest, WaypointsAndARouteSurviveEachFileAndTheClipboard) {
    AddSampleObjects(Doc());
    // Each pass after the first exports what the previous pass imported, so a loss in one format
    // would also show up in the next. The clipboard pass queues no file choice, since no file is
    // asked for there.
    for (const TransferPlace place : {kGpxFilePlace, kTextFilePlace, kClipboardPlace}) {
        SCOPED_TRACE(place);
        ExpectExport(place);
        if (place != kClipboardPlace) prompts.ExpectFile(work / "trip");
        prompts.Expect("Exported 3 waypoints and 1 route to ");
        Run(kIdGpsExport);
        // Emptying the map leaves the import as the only source of the objects checked below.
        Doc().DeleteContents();

        ExpectImport(place);
        if (place != kClipboardPlace) prompts.ExpectFile(work / "trip");
        prompts.Expect("Imported 3 waypoints and 1 route.");
        Run(kIdGpsImport);
        ExpectSampleObjects(Doc(), 2);
        // Before, a second import said the same, though the map gained nothing.
        ExpectImport(place);
        if (place != kClipboardPlace) prompts.ExpectFile(work / "trip");
        const QString again =
            "Imported 3 waypoints and 1 route. 3 of the waypoints and 1 of the routes were on "
            "the map already.";
        prompts.Expect(again);
        Run(kIdGpsImport);
        // Expect is also given mere beginnings of messages, such as "Exported 3 waypoints and 1
        // route to " above. Comparing the whole text here makes sure that nothing else stands in
        // the message.
        EXPECT_EQ(prompts.Messages().back().text, again);
        ExpectSampleObjects(Doc(), 2);
        EXPECT_EQ(Prefs().GPSExport.Destination, place);
        EXPECT_EQ(Prefs().GPSImport.Source, place);
    }
    // The clipboard pass came last and named no file, so the path from the text pass must have
    // outlived it.
    EXPECT_EQ(Prefs().GPSExport.TXTPath, FromPath(work / "trip"));
}

// The import's progress put back the count that stood before it, "0 waypoint(s) in this file",
// over the list's new one.
TEST_F(FileWizardTest, TheStatusBarCountsWhatAFileImportBroughtToTheList) {
    work.Write("pair.gpx", "<gpx><wpt lat='37' lon='-119'/><wpt lat='37.1' lon='-119'/></gpx>");
    // The list is opened before the import, so its row count and the status text must both follow
    // a change made while it is showing.
    Run(kIdGpsListView);
    EXPECT_EQ(StatusText(), "0 waypoint(s) in this file");
    ExpectImport(kGpxFilePlace, {});
    prompts.ExpectFile(work / "pair.gpx");
    prompts.Expect("Imported 2 waypoints.");
    Run(kIdGpsImport);
    ASSERT_TRUE(List().isVisible());
    EXPECT_EQ(List().model()->rowCount(), 2);
    EXPECT_EQ(StatusText(), "2 waypoint(s) in this file");
}

TEST_F(FileWizardTest, ADelimitedFileImportsByItsColumnsWhichAreKept) {
    // The quoted semicolon in the second hut's name must not split the field, and the empty last
    // field of that record must not keep the waypoint from being imported.
    work.Write("huts.csv",
               "id;hut;zone;east;north;metres\n"
               "1;Rock Hut;11S;300000;4150000;2500\n2;\"Lake; upper\";11S;301000;4151000;\n");
    ExpectWizard(kTextFilePlace, [](WizardDriver& wizard) {
        wizard.Next();
        // The file's lines as they are, numbered from 1, to choose the first one to read.
        const auto* preview = wizard.Page().Window().findChild<QPlainTextEdit*>();
        ASSERT_TRUE(preview);
        // Numbers are padded to two places, and the newline that ends the file adds no empty
        // fourth line.
        EXPECT_EQ(preview->toPlainText(),
                  " 1  id;hut;zone;east;north;metres\n 2  1;Rock Hut;11S;300000;4150000;2500\n"
                  " 3  2;\"Lake; upper\";11S;301000;4151000;");
        wizard.Page().Choose(Import::kIdDelimiter, "Semicolon");
        wizard.Page().Type(Import::kIdFirstLine, "2");
        wizard.Next();
        // The column lists have consecutive ids, so one counter serves all six columns and keeps
        // its place across the refused Next below.
        int list = CColumnTable::kIdFirstList;
        // Name is given to column 0 and then to column 1. A field belongs to one column at a time,
        // so the second choice takes it from the first, and column 0 is stored as ignored in the
        // end.
        for (const char* field : {"Name", "Name", "UTM Zone", "Easting"})
            wizard.Page().Choose(list++, field);
        // An easting without a northing gives no position. This Next therefore brings the "Choose
        // the columns" message and stays on the page; only after the last two lists are set does
        // the next one go on.
        wizard.Next();
        EXPECT_EQ(wizard.PageId(), Import::kColumnsPage);
        for (const char* field : {"Northing", "Elev. (m)"}) wizard.Page().Choose(list++, field);
        wizard.Next();
        wizard.Finish();
    });
    prompts.ExpectFile(work / "huts.csv");
    prompts.Expect("Choose the columns");
    prompts.Expect("Imported 2 waypoints.");
    Run(kIdGpsImport);

    ASSERT_EQ(NamesOf(Root().m_lstWaypoints), "Rock Hut Lake; upper");
    // Zone 11 has its central meridian at 117° W, where the easting is 500000. An easting of
    // 300000 lies 200 km west of it, about 2.26° at this latitude, which gives -119.26.
    EXPECT_NEAR(Root().m_lstWaypoints[0]->GetPosition().GetLongitude(), -119.2620, 1e-3);
    // Elevations are held in hundredths of a metre, so 2500 m becomes 250000.
    EXPECT_EQ(Root().m_lstWaypoints[0]->m_nElevation, 250000);
    EXPECT_EQ(Prefs().GPSImport.Delimeter, ';');
    EXPECT_EQ(Prefs().GPSImport.Column[0], GpsImportPrefs::kIgnoredColumn);
    EXPECT_EQ(Prefs().GPSImport.Column[1], static_cast<int>(TextField::Name));
}

TEST_F(FileWizardTest, AFileWithOnlyATrackHasThatKindProposed) {
    work.Write("day.gpx",
               "<gpx><trk><trkseg><trkpt lat='37' lon='-119'/><trkpt lat='37.001' lon='-119'/>"
               "</trkseg></trk></gpx>");
    ExpectImport(kGpxFilePlace, {});
    prompts.ExpectFile(work / "day.gpx");
    prompts.Expect("Imported 1 track. 1 new waypoint marks where the track begins.");
    Run(kIdGpsImport);
    // Tracks arrive in m_lstRoutes, whereas a file's routes go to m_lstGpsRoutes, as the test of
    // points outside the world shows.
    EXPECT_EQ(Root().m_lstRoutes.size(), 1u);
}

// Tracks outside the region vanished and a sparse track was deleted, while the message said that
// all had arrived.
TEST_F(FileWizardTest, TheClosingMessageAccountsForEveryObjectOfTheFile) {
    work.Write("mixed.gpx", TracksOfEachFate());
    ExpectImport(kGpxFilePlace, {Import::kIdTracksAsRoutes});
    prompts.ExpectFile(work / "mixed.gpx");
    prompts.Expect(kTracksOfEachFateReport);
    Run(kIdGpsImport);
    // This has to be an ASSERT, because the next line indexes the list.
    ASSERT_EQ(Root().m_lstRoutes.size(), 3u);
    EXPECT_EQ(Root().m_lstRoutes[1]->GetPointCount(), 10);
}

// The import wizard read a file's points outside the world as the command does, but its closing
// message left them out, so that they went without a word.
TEST_F(FileWizardTest, PointsOutsideTheWorldAreToldOfByTheWizardToo) {
    work.Write("far.gpx",
               "<gpx>\n<wpt lat='37' lon='-119'><name>Near</name></wpt>\n"
               "<wpt lat='91' lon='-119'><name>Pole</name></wpt>\n"
               "<rte><rtept lat='37' lon='-119'/><rtept lat='37.1' lon='-190'/></rte>"
               "<rte><rtept lat='91' lon='-119'/></rte></gpx>");
    ExpectImport(kGpxFilePlace);
    prompts.ExpectFile(work / "far.gpx");
    prompts.Expect(
        "Imported 1 waypoint and 1 route. 1 new waypoint is a point of the route.\n\n1 waypoint "
        "and 2 route points were left out: their positions lie outside the world or are no "
        "numbers (the first on line 3).\n1 route was left out, for all its points were.");
    Run(kIdGpsImport);
    EXPECT_EQ(Root().m_lstGpsRoutes.size(), 1u);

    work.Write("pole.gpx", "<gpx><wpt lat='91' lon='-119'/></gpx>");
    ExpectWizard(kGpxFilePlace, [](WizardDriver& wizard) {
        wizard.Next();
        // With its only point left out, the file has nothing to import, so Next does not leave the
        // source page and the wizard has to be cancelled.
        EXPECT_EQ(wizard.PageId(), Import::kSourcePage);
        wizard.Cancel();
    });
    prompts.ExpectFile(work / "pole.gpx");
    prompts.Expect(
        "There are no waypoints, routes or tracks in " + FromPath(work / "pole.gpx") +
        ".\n\n1 waypoint was left out: its position lies outside the world or is no number (line "
        "1).");
    Run(kIdGpsImport);
    // The names are those from the first import: 001 is the number given to the nameless route
    // point, and the second file added nothing.
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "Near 001");
}

// Cancel in the dialog for a name that the map has for a waypoint far away still imported the
// waypoint, under the next number; the list showed it while the dialog asked.
TEST_F(FileWizardTest, CancelInTheNameClashLeavesThatWaypointOutAndSaysSo) {
    Doc().AddWaypoint("CAMP", Place(), 8600);
    Doc().AddWaypoint("LAKE", Place(3000, -500), kNoElevation);
    Doc().AddWaypoint("PASS", Place(0, 9000), kNoElevation);
    Run(kIdGpsListView);
    // "camp" and "Pass" differ from the map's names only in case and still clash, so names are
    // compared without regard to case. Spring is the one free name.
    work.Write("clash.gpx",
               "<gpx><wpt lat='37.6' lon='-119.5'><name>camp</name></wpt>"
               "<wpt lat='37.62' lon='-119.5'><name>Spring</name></wpt>"
               "<wpt lat='37.64' lon='-119.5'><name>LAKE</name></wpt>"
               "<wpt lat='46.37' lon='14.11'><name>Pass</name></wpt></gpx>");
    ExpectImport(kGpxFilePlace, {});
    prompts.ExpectFile(work / "clash.gpx");
    // Each asks in turn; the list shows a waypoint of a taken name only once it has been named.
    const struct {
        const char* name;
        bool cancel;
        const char* listed;
    } clashes[] = {{"camp", true, "CAMP LAKE PASS Spring"},
                   {"LAKE", false, "CAMP LAKE PASS Spring"},
                   {"Pass", true, "001 CAMP LAKE PASS Spring"}};
    for (const auto& clash : clashes) {
        // The handlers run later, inside Run, when this loop is over. Capturing by value gives
        // each its own copy of the clash.
        prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
            constexpr int kIdName = 1027, kIdSuggest = 1041;
            EXPECT_EQ(dialog.Window().windowTitle(), "KEST! Warning: Waypoint Already Exists!");
            EXPECT_EQ(dialog.Text(kIdName), clash.name);
            QStringList listed;
            for (int row = 0; row < List().model()->rowCount(); ++row)
                listed << List().model()->index(row, 0).data().toString();
            EXPECT_EQ(listed.join(' '), clash.listed) << clash.name;
            if (clash.cancel) {
                dialog.Cancel();
            } else {
                dialog.Click(kIdSuggest);
                dialog.Ok();
            }
        }));
    }
    prompts.Expect(
        "Imported 2 waypoints.\n\n"
        "2 waypoints were not imported: their names were taken, and naming them was cancelled.");
    Run(kIdGpsImport);
    // The document keeps the order of arrival, so 001 comes last here, though the list view showed
    // it first.
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "CAMP LAKE PASS Spring 001");
    EXPECT_EQ(List().model()->rowCount(), 5);
}

TEST_F(FileWizardTest, AMalformedFileOrCancelChangesNeitherDocumentNorPreferences) {
    work.Write("bad.gpx", "<gpx>\n<wpt lat='37' lon='-119'/>\n<wpt></gpx>");
    ExpectWizard(kGpxFilePlace, [](WizardDriver& wizard) {
        wizard.Next();
        EXPECT_EQ(wizard.PageId(), Import::kSourcePage);
        wizard.Cancel();
    });
    prompts.ExpectFile(work / "bad.gpx");
    prompts.Expect("Line 3: ");
    Run(kIdGpsImport);

    ExpectWizard(kClipboardPlace, [](WizardDriver& wizard) {
        wizard.Next();
        wizard.Next();
        wizard.Cancel();
    });
    prompts.Expect("no waypoints or GPS routes to export");
    Run(kIdGpsExport);

    EXPECT_TRUE(Root().m_lstWaypoints.empty());
    // Both wizards had been given another place before Cancel, so a place is stored only when the
    // wizard is finished.
    EXPECT_EQ(Prefs().GPSImport.Source, kReceiverPlace);
    EXPECT_EQ(Prefs().GPSExport.Destination, kReceiverPlace);
}

TEST_F(FileWizardTest, TheExportStartsAtTheSelectionOrElseAtTheActiveRoute) {
    AddSampleObjects(Doc());
    // Steps through the wizard without changing a choice, so the counts in the closing message
    // reveal what it proposed by itself.
    const auto exportAsProposed = [&](const QString& result) {
        ExpectWizard(kClipboardPlace, [](WizardDriver& wizard) {
            wizard.Next();
            wizard.Next();
            wizard.Finish();
        });
        prompts.Expect(result);
        Run(kIdGpsExport);
    };
    exportAsProposed("Exported 3 waypoints and 1 route to");
    Frame().SetActiveGpsRoute(Root().m_lstGpsRoutes[0]);
    exportAsProposed("Exported 1 route to");
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().section(u'\n', 1, 1).startsWith("KEST! GPS Route,"));

    Frame().ShowGpsListView();
    Settle();
    for (const int row : {0, 1}) {
        // Select without Clear adds to the selection, so both rows are selected after the loop.
        // The route is still active at this point, which shows that the selection goes before it.
        List().selectionModel()->select(List().model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    exportAsProposed("Exported 2 waypoints to");
}

}  // namespace
}  // namespace kest

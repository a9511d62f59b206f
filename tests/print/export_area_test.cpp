/*
 * Drives the export area of a running program through its commands, a keyboard shortcut and the
 * buttons of the print page, then reads back the area, the pixel size and the settings. An output
 * command given while its page is not active only brings up the area and that page. The print
 * sheet exists only while the area is shown, whereas the area and its settings stay reachable
 * through Sheet() afterwards. Answers to dialogs are queued before the command that opens them.
 */
#include <QMenu>
#include <QPrinter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "geo/utm.h"
#include "print/grid_snapping.h"
#include "print_fixture.h"

namespace kest::test {
namespace {

using testing::HasSubstr;

class ExportAreaTest : public PrintTest {
protected:
    // Needs the area to be shown: GetPrintSheet() is null otherwise, and the pointer is
    // dereferenced here without a check.
    static ExportTarget ActivePage() { return Feature().GetPrintSheet()->GetActivePage(); }

    // Update() comes first so that the visibility of the actions matches the present state. Hidden
    // entries stay in the menu and are skipped; a visible separator is an action too and counts.
    static int DropDownItems() {
        Frame().Commands().Update();
        const auto* button = static_cast<QToolButton*>(
            Frame().GetToolBar().widgetForAction(Frame().Commands().Action(kIdExportArea)));
        return static_cast<int>(
            std::ranges::count_if(button->menu()->actions(), &QAction::isVisible));
    }
};

TEST_F(ExportAreaTest, AnOutputCommandFirstShowsTheAreaAndItsPage) {
    // Three entries depend on the area being shown: four are visible before the shortcut and seven
    // after it.
    EXPECT_EQ(DropDownItems(), 4);
    QTest::keyClick(&Map(), Qt::Key_P, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(IsChecked(kIdExportArea));
    EXPECT_EQ(ActivePage(), ExportTarget::kPrinter);
    EXPECT_EQ(DropDownItems(), 7);
    SaveScreenshot(Frame(), "printer_page");

    // The area is already shown, so this changes from the printer page to the disk page and asks
    // for no file name.
    Run(kIdExportMapToDisk);
    EXPECT_EQ(ActivePage(), ExportTarget::kDisk);
    EXPECT_TRUE(IsChecked(kIdExportToDisk));
    SaveScreenshot(Frame(), "disk_page");

    // The magnifier closes the sheet, which lets the copy command prove that it too can open the
    // area from nothing.
    Run(kIdMagnifier);
    ASSERT_EQ(Feature().GetPrintSheet(), nullptr);
    Run(kIdCopyMap);
    EXPECT_EQ(ActivePage(), ExportTarget::kClipboard);

    Run(kIdExportArea);
    EXPECT_FALSE(Sheet().IsShown());
    EXPECT_EQ(Feature().GetPrintSheet(), nullptr);
}

TEST_F(ExportAreaTest, ALockedAreaFollowsThePaperAndTheLevelButNotTheZoom) {
    Run(kIdPrintMap);
    const CGeoRect portrait = Sheet().GetArea();
    EXPECT_NEAR(portrait.CenterPoint().GetLatitude(), kLatitude, 1e-3);
    // 7.5 by 10 inches at 144 pixels each, less the marginalia.
    EXPECT_EQ(Sheet().GetGeometry().GetPixels().Size(), QSize(1028, 1250));

    Map().SetMagnification(2);
    EXPECT_EQ(Sheet().GetArea(), portrait);

    // Turning the paper makes 1080 by 1440 pixels into 1440 by 1080. The marginalia take the same
    // 52 and 190 pixels either way, which leaves 1388 by 890 around an unchanged centre.
    Page().Click(CPrintPage::kIdLandscape);
    EXPECT_EQ(Sheet().GetGeometry().GetPixels().Size(), QSize(1388, 890));
    EXPECT_NEAR(Sheet().GetArea().CenterPoint().GetLongitude(), kLongitude, 1e-3);

    // Another level keeps the pixels of the paper and changes the ground they cover, here to more
    // than twice the height.
    GoTo(kLongitude, kLatitude, 4);
    EXPECT_EQ(Sheet().GetGeometry().GetPixels().Size(), QSize(1388, 890));
    EXPECT_GT(Sheet().GetArea().Height(), 2 * portrait.Height());
}

TEST_F(ExportAreaTest, FlipsAdjoinAndCornersMoveTheMap) {
    SelectArea(ExportTarget::kDisk);
    const CGeoRect first = Sheet().GetArea();
    // Each flip moves the area by exactly its own size, so neighbours share an edge without gap or
    // overlap. East then north gives the diagonal neighbour, and the two opposite flips must
    // return to the start without rounding drift.
    Run(kIdFlipEast);
    EXPECT_EQ(Sheet().GetArea().TopLeft(), first.TopRight());
    Run(kIdFlipNorth);
    EXPECT_EQ(Sheet().GetArea().BottomLeft(), first.TopRight());
    Run(kIdFlipWest);
    Run(kIdFlipSouth);
    EXPECT_EQ(Sheet().GetArea(), first);

    Run(kIdScrollToSECorner);
    EXPECT_LE((Map().GeoToClient(first.BottomRight()) - Map().rect().center()).manhattanLength(),
              4);
}

TEST_F(ExportAreaTest, SnapsToEitherGridAndKeepsOneCell) {
    // The area is 0.002 degrees wide, so both its sides snap to -95.5 and it would vanish; it is
    // widened to one cell of a minute instead. Its top and bottom, 1.2 minutes from latitude 37,
    // each round to one minute.
    SelectArea(ExportTarget::kDisk, 0.002, 0.04);
    Sheet().Settings().SnapToGrid = true;
    Prefs().DatumDisplay = 1;
    Sheet().SnapAreaToGrid();
    EXPECT_EQ(Sheet().GetArea(),
              CGeoRect::FromDegrees(-95.5, 37 + 1 / 60.0, -95.5 + 1 / 60.0, 37 - 1 / 60.0));

    Prefs().GridLatLon = 0;
    Sheet().SnapAreaToGrid();
    for (const CGeoPoint corner : {Sheet().GetArea().TopLeft(), Sheet().GetArea().BottomRight()}) {
        const UtmPoint utm = GeoToUtm(corner, Datum::kNad83);
        // std::remainder measures to the nearest multiple: an easting of 499999.8 gives -0.2,
        // where fmod would give 999.8 and fail.
        EXPECT_NEAR(std::remainder(utm.easting, 1000), 0, 0.5);
        EXPECT_NEAR(std::remainder(utm.northing, 1000), 0, 0.5);
    }
    // Beyond the bands of the UTM grid there is no line to snap to.
    const CGeoPoint polar = CGeoPoint::FromDegrees(-95.5, 85);
    EXPECT_EQ(SnapToGrid(polar), polar);
}

TEST_F(ExportAreaTest, TheHeaderTurnsBackIntoItsPlaceholders) {
    // The expanded header is handed back as if it had been typed. The parts that match current
    // values become placeholders again, the centre text for example #c!, and the words between
    // them stay.
    Sheet().SetHeaderTemplate(Sheet().FormatHeader() + " at " + Sheet().GetCenterText());
    EXPECT_EQ(Sheet().Settings().HeaderString, "KEST! map printed on #d! from #t! at #c!");
}

TEST_F(ExportAreaTest, SettingsAndPageSetupOutliveTheRun) {
    prompts.ExpectPrinter([](QPrinter& printer) {
        return printer.setPageMargins({1, 0.75, 0.5, 0.25}, QPageLayout::Inch);
    });
    Run(kIdPageSetup);
    Run(kIdPrintMap);
    Page().Click(CPrintPage::kIdLandscape);
    Page().Check(CPrintPage::kIdGreyscale);
    Page().Check(CPrintPage::kIdAttachNotes);
    Quit();

    ASSERT_TRUE(Start());
    EXPECT_TRUE(Sheet().Settings().Greyscale);
    EXPECT_FALSE(Sheet().AreNotesAttached());
    CPageSetup& setup = Feature().GetPageSetup();
    EXPECT_EQ(setup.GetPaperSize(), QSize(11000, 8500));
    // The margins were entered for upright paper as left, top, right and bottom in inches. The
    // landscape choice was kept as well, so the paper is turned back before they are compared in
    // thousandths of an inch.
    setup.SetPortrait(true);
    EXPECT_EQ(setup.GetMargins(), QMargins(1000, 750, 500, 250));
}

TEST_F(ExportAreaTest, MoreSettingsOpensThePreferences) {
    Run(kIdPrintMap);
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    const CGeoRect area = Sheet().GetArea();
    Page().Click(CPrintPage::kIdMoreSettings);
    EXPECT_EQ(Sheet().GetArea(), area);
}

TEST_F(ExportAreaTest, SheetsByPostOrdersTheCenterOfTheArea) {
    SelectArea(ExportTarget::kPrinter);
    // The map moves east after the area was chosen, so an order built from the centre of the view
    // would carry -95.49 instead of -95.5.
    GoTo(kLongitude + 0.01, kLatitude, 5);
    QString address;
    // Keeps the address for the check below and returns true when it is not empty, so no browser
    // is needed.
    Frame().Hooks().openUrl = [&](const QString& opened) { return !(address = opened).isEmpty(); };
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    Page().Click(CPrintPage::kIdSheetsByPost);
    EXPECT_THAT(address.toStdString(), HasSubstr("/kest/order?lat=37.00000&lon=-95.50000"));
}

}  // namespace
}  // namespace kest::test

/*
 * Drives the grid, coordinate format, datum and coordinate locator commands through a running
 * application and checks what they leave in the preferences, the map position and the drawn
 * pixels. Each test queues its dialog answers and expected messages in `prompts` first, because
 * `Run` opens the dialog and the queued lambda answers it while the command is still running. The
 * fixture puts the map at the same place and level before each test, so images and distances
 * within a test have a known base.
 */
#include "geo/distance.h"
#include "geo/geo_format.h"
#include "shell/dialogs/coordinate_locator_dlg.h"
#include "shell/dialogs/grid_wizard_dlg.h"
#include "support/application/application_fixture.h"
#include "support/german_numbers.h"
#include "support/views/tool_state.h"

namespace kest {
namespace {

using test::DialogDriver;
using test::Drive;
using Locator = CCoordinateLocatorDlg;

class CoordinateCommandsTest : public test::ApplicationTest {
protected:
    // A failed start ends SetUp with a fatal failure, and GoogleTest then skips the test body, so
    // no test touches a frame that is not there.
    void SetUp() override {
        ASSERT_TRUE(Start());
        GoTo(-95.5, 37, 4);
    }

    // Distance from the middle of what the map shows now, in whole feet. The tests compare it with
    // a tolerance because a position that has passed through text fields comes back rounded.
    static uint32_t FeetFromCenter(CGeoPoint point) {
        return GetDistanceFeet(Map().GetCanvas().GetVisibleCenter(), point);
    }
};

TEST_F(CoordinateCommandsTest, TheGridAsksToGoOnButNotToGoOff) {
    using Wizard = CGridWizardDlg;
    const QImage plain = Map().grab().toImage();
    // One dialog session covers both tries: 99 is refused with a message that mentions 100, the
    // dialog stays open, and 2000 is then accepted by the second OK.
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Type(Wizard::kIdMeters, "99");
        dialog.Click(Wizard::kIdThisAndCloser);
        dialog.Ok();
        dialog.Type(Wizard::kIdMeters, "2000");
        dialog.Ok();
    }));
    prompts.Expect("100");
    Run(kIdGrid);
    EXPECT_EQ(std::tuple(Prefs().GridLatLon, Prefs().GridMeters, Prefs().GridLevels),
              std::tuple(0, 2000, 104));
    EXPECT_NE(Map().grab().toImage(), plain);

    // With the grid on, the same command removes it without a dialog; an unexpected wizard would
    // find no answer queued here.
    Run(kIdGrid);
    EXPECT_EQ(Map().grab().toImage(), plain);

    // The wizard comes up with the earlier choice of levels still set, and Cancel must leave the
    // grid off.
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.Value(Wizard::kIdThisAndCloser));
        dialog.Cancel();
    }));
    Run(kIdGrid);
    EXPECT_FALSE(IsChecked(kIdGrid));
}

// The wizard once listed the colours in one order and the drawing read them in another, so "Red
// Solid" drew black lines and the default "Black Solid" dashed ones.
TEST_F(CoordinateCommandsTest, TheGridIsDrawnInTheColourAndLineTheWizardNames) {
    using Wizard = CGridWizardDlg;
    const QImage plain = Map().grab().toImage();
    const struct {
        const char* name;
        QRgb color;
        bool dashed;
    } kCases[] = {{"Red Solid", qRgb(255, 0, 0), false},
                  {"Black Solid", qRgb(0, 0, 0), false},
                  {"Blue Dashed", qRgb(0, 0, 255), true}};
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.name);
        prompts.ExpectDialog(Drive([&](DialogDriver& dialog) {
            dialog.Type(Wizard::kIdSeconds, "300");
            dialog.Click(Wizard::kIdAllLevels);
            dialog.Choose(Wizard::kIdColor, entry.name);
            dialog.Ok();
        }));
        Run(kIdGrid);
        const QImage grid = Map().grab().toImage();
        // Only pixels that differ from the map without a grid count as ink. `otherInk` counts
        // those in a colour other than the one named, so a single blended or wrongly coloured
        // pixel fails the case.
        int otherInk = 0;
        int longestRow = 0;
        for (int y = 0; y < grid.height(); ++y) {
            int row = 0;
            for (int x = 0; x < grid.width(); ++x) {
                if (grid.pixel(x, y) == plain.pixel(x, y)) continue;
                ++row;
                otherInk += grid.pixel(x, y) != entry.color;
            }
            longestRow = std::max(longestRow, row);
        }
        EXPECT_EQ(otherInk, 0);
        // A parallel crosses the whole map; a dashed one inks half of it.
        if (entry.dashed) {
            // On a map 800 pixels wide this accepts 300 to 500 inked pixels in the fullest row,
            // while a solid line needs more than 720.
            EXPECT_NEAR(longestRow, grid.width() / 2.0, grid.width() / 8.0);
        } else {
            EXPECT_GT(longestRow, grid.width() * 9 / 10);
        }
        // Turns the grid off again; otherwise the next round's command would only remove it and
        // never open the wizard.
        Run(kIdGrid);
    }
}

TEST_F(CoordinateCommandsTest, TheLocatorSplitsAnAngleByTheFormatWithADecimalPoint) {
    // Needs a name to last until the end of the test; an unnamed temporary would be destroyed
    // before the first case runs.
    const test::GermanNumbers german;
    // The latitude 34.5125 is 34 degrees and 0.5125 * 60 = 30.75 minutes, and 0.75 * 60 = 45
    // seconds. Fields that a format does not use hold "0".
    const std::pair<int, QStringList> cases[] = {
        {kIdShowDegMinSec, {"34", "30", "45"}},
        {kIdShowDegMin, {"34", "30.75", "0"}},
        {kIdShowDegrees, {"34.5125", "0", "0"}},
    };
    for (const auto& [format, fields] : cases) {
        Run(format);
        Locator locator(Map(), CGeoPoint::FromDegrees(175, 34.5125));
        locator.UpdateControls();
        constexpr auto kIds = Locator::kLatitudeIds;
        EXPECT_EQ(QStringList({locator.GetText(kIds.degrees), locator.GetText(kIds.minutes),
                               locator.GetText(kIds.seconds)}),
                  fields);
        EXPECT_EQ(locator.GetText(Locator::kLongitudeIds.hemisphere), "E");
    }
}

TEST_F(CoordinateCommandsTest, TheLocatorGoesToWhatWasTyped) {
    // The anchor equals the centre of the map, so the line in the dialog measures from there to
    // whatever has been typed.
    test::ToolStateOf(Map()).m_ptAnchor = CGeoPoint::FromDegrees(-95.5, 37);
    Prefs().AzimuthDisplay = kBearingTrue;
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Type(Locator::kLatitudeIds.degrees, "");
        EXPECT_EQ(dialog.Text(Locator::kIdFromLine), "Out of range");
        dialog.Type(Locator::kLatitudeIds.degrees, "37");
        // One minute of latitude is about 1.15 miles. Longitude minutes of 30 keep the target on
        // the meridian of the anchor, 95.5 degrees, which makes the direction exactly 0.00.
        dialog.Type(Locator::kLatitudeIds.minutes, "1");
        dialog.Type(Locator::kLongitudeIds.minutes, "30");
        EXPECT_EQ(dialog.Text(Locator::kIdFromLine),
                  "Dir: 0.00°TN, 1.15 miles; click here for Magnetic North");
        // A click switches the kind of north, and the text then offers the other one.
        dialog.Click(Locator::kIdFromLine);
        EXPECT_TRUE(dialog.Text(Locator::kIdFromLine).endsWith("click here for True North"));
        dialog.Choose(Locator::kIdLevel, "5 of 5, 1:24,000");
        dialog.Ok();
    }));
    Run(kIdCoordinateLocator);
    EXPECT_EQ(Map().GetLevel(), 5);
    // The divisor must be 60.0, since 1 / 60 in integers is 0 and would test against the starting
    // point.
    EXPECT_LT(FeetFromCenter(CGeoPoint::FromDegrees(-95.5, 37 + 1 / 60.0)), 30);
}

TEST_F(CoordinateCommandsTest, BothFormsReturnToWhereTheyStartedOnEitherDatum) {
    GoTo(-95.5, 37, 5);
    for (const int datum : {kIdShowNad27, kIdShowNad83}) {
        for (const int format : {kIdShowDegMin, kIdShowUtm}) {
            Run(datum);
            Run(format);
            // Taken after the datum and format are set and just before the dialog, so only the
            // trip through the dialog's fields can move the centre.
            const CGeoPoint before = Map().GetCanvas().GetVisibleCenter();
            prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
            Run(kIdCoordinateLocator);
            EXPECT_LT(FeetFromCenter(before), 30) << datum << ' ' << format;
        }
    }
}

}  // namespace
}  // namespace kest

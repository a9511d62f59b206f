/*
 * Checks how editing a map object changes its style, which several objects may share through
 * m_pStyle. The object's editor opens the style editor from a button, so the scripts are queued in
 * the order in which the dialogs appear, before the call to Edit that runs them. The tests then
 * look at the objects, the style table and sometimes a saved and reopened file, to see whether a
 * change went to the shared style, to a copy split off for one object, or nowhere.
 */
#include <QComboBox>
#include <QTest>

#include "document/ui/object_editing.h"
#include "mapdata/qimage_bridge.h"
#include "support/document/document_fixture.h"
#include "support/document/fake_map_view.h"
#include "support/ui/dialog_driver.h"

namespace kest::test {
namespace {

constexpr int kModifyStyle = 5;
constexpr int kNewStyle = 6;
constexpr int kName = 1027;
constexpr int kFirstLevel = 1195;
constexpr int kStyleList = 1206;
constexpr int kPreview = 1207;
constexpr int kColor = 1209;
constexpr int kStyleName = 1210;
constexpr int kApplyToAll = 1211;
constexpr int kUseAsDefault = 1212;
// The same number as kUseAsDefault: 1212 is a check box in the object's editor and a list in the
// style editor, so the constant must match the dialog being driven.
constexpr int kLineStyle = 1212;
// Red is in the lowest byte of a ColorRef, so 0x0000FF is red, not blue.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x008000;

using Steps = std::function<void(DialogDriver&)>;

class StyleEditing : public DocumentTest {
protected:
    CKestRoute& AddRoute(CKestRouteStyle* style) {
        return *root.m_lstRoutes.Emplace(Place(), style, 1, 1);
    }
    /// Presses `button` in an object's editor, and then OK in the style editor after `steps`.
    void ExpectStyleEditor(int button, const Steps& steps) {
        prompts.ExpectDialog(Drive([button](DialogDriver& editor) { editor.Click(button); }));
        // `steps` is captured by value because the script runs later, inside Edit, when the
        // caller's temporary function is already gone.
        prompts.ExpectDialog(Drive([steps](DialogDriver& style) {
            steps(style);
            style.Ok();
        }));
    }
    void ExpectGreen(bool applyToAll) {
        ExpectStyleEditor(kModifyStyle, [applyToAll](DialogDriver& style) {
            style.Choose(kColor, "Green");
            style.Check(kApplyToAll, applyToAll);
        });
    }
    // Follows the list's order, so a test can tell which route changed and not just how many.
    std::vector<ColorRef> RouteColors() const {
        std::vector<ColorRef> colors;
        for (const CKestRoute* each : root.m_lstRoutes) colors.push_back(each->m_pStyle->m_crColor);
        return colors;
    }
    // Afterwards the list holds routes read from the file, so tests reach them through
    // root.m_lstRoutes and no longer through `route` or `trail`. A failed ASSERT leaves this
    // helper only; the test itself goes on.
    void SaveAndReopen() {
        const Path file = folder.Root() / "trip.kso";
        ASSERT_TRUE(doc.OnSaveDocument(file));
        ASSERT_TRUE(doc.OnOpenDocument(file));
    }

    // Must stay above `route`: members are initialized in the order of declaration, and the route
    // takes this style.
    CKestRouteStyle* trail = styles.AddRouteStyle(kAllLevels, kRed, 3, 0, "Trail");
    CKestRoute& route = AddRoute(trail);
};

TEST_F(StyleEditing, AChangeReachesOneRouteOrWithTheApplyBoxAllThatShareTheStyle) {
    AddRoute(trail);
    AddRoute(trail);
    ExpectGreen(false);
    EXPECT_EQ(Edit(route, {}), ObjectAction::Ok);
    // Without the apply box the route gets a copy of its own, which has no name, while the other
    // two stay on the red "Trail".
    EXPECT_EQ(route.m_pStyle->m_strName, "");
    SaveAndReopen();
    EXPECT_EQ(RouteColors(), (std::vector{kGreen, kRed, kRed}));

    // This time the shared style itself is changed through the second route, so the third turns
    // green as well and the name stays.
    ExpectGreen(true);
    Edit(*root.m_lstRoutes[1], {});
    SaveAndReopen();
    EXPECT_EQ(RouteColors(), (std::vector{kGreen, kGreen, kGreen}));
    EXPECT_EQ(root.m_lstRoutes[2]->m_pStyle->m_strName, "Trail");
}

TEST_F(StyleEditing, SplittingOffANamedStyleLeavesASharedUntitledOneAlone) {
    route.m_pStyle = styles.AddRouteStyle(kAllLevels, 0, 1, 0);
    AddRoute(route.m_pStyle);
    // A second untitled style, made the default, must not crowd the list: "Untitled" comes once,
    // for the route's own style, and "Trail" follows directly.
    styles.m_lstRouteStyles.SetDefault(styles.AddRouteStyle(kAllLevels, 0, 2, 0));
    prompts.ExpectDialog(Drive([](DialogDriver& editor) {
        const auto& list = editor.Control<QComboBox>(kStyleList);
        EXPECT_EQ(list.currentIndex(), 0);
        EXPECT_EQ(list.itemText(0) + list.itemText(1), "UntitledTrail");
        editor.Choose(kStyleList, "Trail");
        editor.Click(kModifyStyle);
    }));
    prompts.ExpectDialog(Drive([](DialogDriver& style) {
        style.Choose(kColor, "Green");
        style.Check(kApplyToAll, false);
        style.Ok();
    }));
    Edit(route, {});
    // The copy is made from "Trail", the style chosen in the list, and must not be written over
    // the untitled style that the second route still uses. The element type is spelled out because
    // kGreen and 0 differ in type, and it could not be deduced.
    EXPECT_EQ(RouteColors(), (std::vector<ColorRef>{kGreen, 0}));
    EXPECT_EQ(trail->m_crColor, kRed);
}

TEST_F(StyleEditing, ANewStyleIsListedAndCanBeMadeTheDefault) {
    ExpectStyleEditor(kNewStyle, [](DialogDriver& style) {
        EXPECT_FALSE(style.IsEnabled(kApplyToAll));
        style.Type(kStyleName, "Cross country");
        style.Choose(kLineStyle, "Thin Dashed");
    });
    Edit(route, {});
    // One entry of the line list sets two fields: "Thin Dashed" gives both the width 2 and the
    // dotted flag.
    EXPECT_EQ(route.m_pStyle->m_nWidth, 2);
    EXPECT_EQ(route.m_pStyle->m_nLineFlags, CKestLineStyle::kDotted);

    prompts.ExpectDialog(Drive([this](DialogDriver& editor) {
        // The default box describes the style selected in the list, so it changes with each
        // choice: on for the present default, off for the new style until it is clicked.
        editor.Choose(kStyleList, styles.GetDefaultRouteStyle()->m_strName);
        EXPECT_TRUE(editor.Value(kUseAsDefault));
        editor.Choose(kStyleList, "Cross country");
        EXPECT_FALSE(editor.Value(kUseAsDefault));
        editor.Click(kUseAsDefault);
        editor.Ok();
    }));
    Edit(route, {});
    EXPECT_EQ(styles.GetDefaultRouteStyle(), route.m_pStyle.Get());
}

TEST_F(StyleEditing, EveryWayOfBackingOutLeavesTheRouteAndTheTableAsTheyWere) {
    FakeMapView view(Place());
    // Taken before the first dialog. A cancelled style that stayed in the table would raise the
    // size, and a forgotten reference would raise the count.
    const size_t listed = styles.m_lstRouteStyles.size();
    const int references = trail->m_nRefCount;

    // Three ways out within one run of the editor: the new style is cancelled, the modified one is
    // refused for having no level, and the question about deleting is answered with Cancel. The
    // list must still show "Trail" after them.
    prompts.ExpectDialog(Drive([](DialogDriver& editor) {
        editor.Click(kNewStyle);
        editor.Click(kModifyStyle);
        editor.Click(4);
        EXPECT_EQ(editor.Text(kStyleList), "Trail");
        editor.Ok();
    }));
    prompts.ExpectDialog(Drive([](DialogDriver& style) { style.Cancel(); }));
    prompts.ExpectDialog(Drive([](DialogDriver& style) {
        for (int level = 0; level < 5; ++level) style.Check(kFirstLevel + level, false);
        style.Ok();
    }));
    prompts.Expect("A route style must be displayed on at least 1 map level.");
    prompts.Expect("Permanently delete this route?", Answer::Cancel);
    EXPECT_EQ(Edit(route, {}), ObjectAction::Ok);

    ExpectStyleEditor(kModifyStyle, [&](DialogDriver& style) {
        // GetLevel counts from 1 and the boxes from 0, hence the subtraction.
        style.Check(kFirstLevel + view.GetLevel() - 1, false);
    });
    prompts.Expect("the route will not be displayed on the current map level", Answer::Cancel);
    EXPECT_EQ(Edit(route, {}), ObjectAction::Cancel);

    EXPECT_EQ(route.m_pStyle.Get(), trail);
    EXPECT_EQ(trail->m_wLevelMask, kAllLevels);
    EXPECT_EQ(trail->m_nRefCount, references);
    EXPECT_EQ(styles.m_lstRouteStyles.size(), listed);
}

// Mends command buttons that closed the editor as accepted without taking the fields first, which
// dropped whatever the user had typed since the editor opened.
TEST_F(StyleEditing, ACommandButtonChecksAndKeepsTheTypedNameInsteadOfDroppingIt) {
    prompts.ExpectDialog(Drive([](DialogDriver& editor) {
        EXPECT_FALSE(editor.IsEnabled(1216));
        // One character more than the 255 allowed. The first press of the button is refused and
        // leaves the editor open, so that the name can be typed again.
        editor.Type(kName, QString(256, 'x'));
        editor.Click(1213);
        editor.Type(kName, "Ridge");
        editor.Click(1213);
    }));
    prompts.Expect("no more than 255 characters");
    EXPECT_EQ(Edit(route, {.buildProfile = true}), ObjectAction::BuildProfile);
    EXPECT_EQ(route.m_strName, "Ridge");
}

TEST_F(StyleEditing, OkStoresWhatTheListsShowAndKeepsTheBitsThatAreNoLevel) {
    CKestAzimuth& line = *root.m_lstAzimuths.Emplace(
        Place(), Place(5280), styles.AddAzimuthStyle(0xFFFF, 0x123456, 3, 0x03, "Odd"));
    ExpectStyleEditor(kModifyStyle, [](DialogDriver& style) {
        EXPECT_EQ(style.Text(kColor) + style.Text(kLineStyle), "WhiteMedium");
        // The apply box starts ticked. Clearing it empties the name, as a split-off style has
        // none, and ticking it again must bring "Odd" back.
        style.Click(kApplyToAll);
        EXPECT_EQ(style.Text(kStyleName), "");
        style.Click(kApplyToAll);
        EXPECT_EQ(style.Text(kStyleName), "Odd");

        const QImage before = style.Control(kPreview).grab().toImage();
        style.Check(1227, false);
        EXPECT_NE(style.Control(kPreview).grab().toImage(), before);
        // Ticked again so that the arrowheads are among the flags stored below.
        style.Check(1227);
    });
    Edit(line, {});
    EXPECT_EQ(line.m_pStyle->m_crColor, 0xFFFFFFu);
    EXPECT_EQ(line.m_pStyle->m_nLineFlags, CKestLineStyle::kArrowheads);
    // 0xFFFF loses 0x07C0, which is bits 6 to 10. Bits 1 to 5 belong to the five boxes; bit 0 and
    // bits 11 to 15 are no levels and pass through.
    EXPECT_EQ(line.m_pStyle->m_wLevelMask, 0xF83F);
}

TEST_F(StyleEditing, ASymbolIsPickedByMouseAndKeysAndMovedByItsLocation) {
    constexpr int kCell = CSymbolImageList::kCellSize;
    // 48 blank cells stand in for the real pictures: the test needs symbol numbers, not their
    // looks.
    QImage blank(48 * kCell, CSymbolImageList::kStripHeight, QImage::Format_RGB32);
    blank.fill(Qt::black);
    RasterImage strip;
    ASSERT_EQ(CopyFromQImage(blank, strip), ImageError::None);
    CSymbolImageList& pictures = styles.m_imgSymbols;
    pictures.RemoveAll();
    pictures.AddStrip(strip, "all");
    CKestSymbol& symbol = *root.m_lstSymbols.Emplace(
        Place(), styles.AddSymbolStyle(kAllLevels, {}, pictures.FindSymbol(20), "Turn"));

    prefs.CoordDisplay = 2;
    prompts.ExpectDialog(Drive([](DialogDriver& editor) {
        editor.Click(3);
        editor.Click(kModifyStyle);
    }));
    prompts.ExpectDialog(Drive([](DialogDriver& location) {
        location.Type(1001, "38");
        location.Ok();
    }));
    prompts.ExpectDialog(Drive([](DialogDriver& style) {
        EXPECT_EQ(style.Text(1208), "KEST! Arrows");
        QTest::mouseClick(&style.Control(kPreview), Qt::LeftButton, {}, {100, 60});
        QTest::keyClick(&style.Control(kPreview), Qt::Key_Right);
        style.Choose(kColor, "Green");
        style.Ok();
    }));
    Edit(symbol);
    // The symbol began as 20, so 28 shows that the mouse and the key were both followed by a
    // change that OK stored.
    EXPECT_EQ(pictures.GetSymbolId(symbol.m_pStyle->m_nSymbolIndex), 16 + 12);
    EXPECT_EQ(symbol.m_pStyle->m_crLayer, (LayerColors{0, 0, 0, kGreen}));
    EXPECT_EQ(symbol.GetPosition().GetLatitude(), 38);
}

TEST_F(StyleEditing, AMissingFontSurvivesAndAnEmptiedLabelIsDeletedWithoutAWarning) {
    CKestText& label = *root.m_lstTexts.Emplace(
        Place(), "Spring", styles.AddTextStyle(kAllLevels, kRed, 0, -13, "No Such Face", "Old"));
    ExpectStyleEditor(kModifyStyle, [](DialogDriver& style) {
        // The height is stored negative and shown without its sign: -13 appears as 13, and
        // choosing 24 stores -24. A font that is not installed must still be listed by name, or OK
        // would replace it.
        EXPECT_EQ(style.Text(1215) + style.Text(1214), "No Such Face13");
        style.Choose(1214, "24");
        style.Check(1216);
    });
    Edit(label);
    EXPECT_EQ(label.m_pStyle->m_strFace, "No Such Face");
    EXPECT_EQ(label.m_pStyle->m_nHeight, -24);
    EXPECT_EQ(label.m_pStyle->m_nFlags, CKestTextStyle::kBold);

    FakeMapView view(Place());
    // With a view open and a style shown on level 9 alone, the warning about the current map level
    // would be due. An emptied label is deleted before that matters, so no prompt is queued.
    label.m_pStyle->m_wLevelMask = LevelBit(9);
    prompts.ExpectDialog(Drive([](DialogDriver& editor) {
        editor.Type(kName, "");
        editor.Ok();
    }));
    EXPECT_EQ(Edit(label), ObjectAction::Delete);
}

TEST_F(StyleEditing, StreetLabelsHaveOnlyALook) {
    const LevelMask levels = styles.GetStreetLabelStyle()->m_wLevelMask;
    prompts.ExpectDialog(Drive([](DialogDriver& style) {
        EXPECT_FALSE(style.IsVisible(1205) || style.IsVisible(kApplyToAll) ||
                     style.IsEnabled(kStyleName));
        style.Choose(kColor, "Green");
        style.Ok();
    }));
    ASSERT_TRUE(EditStreetLabelStyle());
    EXPECT_EQ(styles.GetStreetLabelStyle()->m_crColor, kGreen);
    // The dialog hides the level boxes here, so OK must hand the old mask back untouched.
    EXPECT_EQ(styles.GetStreetLabelStyle()->m_wLevelMask, levels);
}

}  // namespace
}  // namespace kest::test

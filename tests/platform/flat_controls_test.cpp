/*
 * Checks the flat-styled widgets: the colour arithmetic behind their shades, the link's visited
 * flag, the font list and the colour picker. A menu, message or dialog that a widget opens is
 * answered by what the test queued on ScriptedPrompts beforehand, so each expectation has to come
 * before the call or click that needs it. Screenshots are saved along the way, but the assertions
 * rest on values and on grabbed images.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QColorDialog>
#include <QMenu>
#include <QPalette>
#include <QToolButton>

#include "platform/ui/colour_picker.h"
#include "platform/ui/flat_look.h"
#include "platform/ui/font_combo_box.h"
#include "platform/ui/hyper_link.h"
#include "support/prompts/fake_services.h"
#include "support/ui/dialog_driver.h"

namespace kest::test {
namespace {

TEST(FlatLook, ShadesKeepTheirTruncations) {
    // Hue, lightness and saturation each run to 255: blue's 240 degrees become 240 * 255 / 360 =
    // 170, and its lightness 255 / 2 is cut to 127.
    EXPECT_EQ(ColourToHls(Qt::blue), (HlsColour{170, 127, 255}));
    // The truncation shows even with no change asked for: blue with 0 and 0 comes back as 254,
    // twice the lightness of 127.
    const struct {
        QColor from;
        int lightness;
        int saturation;
        QColor to;
    } cases[] = {
        {Qt::blue, 80, -66, {220, 220, 237}},      {Qt::blue, 50, -50, {159, 159, 222}},
        {Qt::blue, 70, -57, {199, 199, 232}},      {Qt::blue, 0, 0, {0, 0, 254}},
        {{192, 192, 192}, 15, 0, {201, 201, 201}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(TransformColour(row.from, row.lightness, row.saturation).name(), row.to.name());
}

TEST(FlatLook, PressedTextStandsOutOnItsFill) {
    // Only the darkest fill gets light text; pure blue still counts as bright enough for black.
    const std::pair<QColor, QColor> cases[] = {
        {Qt::blue, Qt::black}, {{48, 140, 198}, Qt::black}, {{0, 0, 80}, {240, 240, 240}}};
    for (const auto& [highlight, text] : cases) {
        QPalette palette;
        palette.setColor(QPalette::Highlight, highlight);
        EXPECT_EQ(FlatTextColour(palette, FlatState::Pressed), text)
            << highlight.name().toStdString();
    }
}

TEST(HyperLink, IsVisitedOnlyWhenItsTargetOpened) {
    ScriptedPrompts prompts;
    RecordingOpener opener;
    CHyperLink link("Trail report", "https://trails.example");
    link.Activate();
    EXPECT_EQ(opener.targets, QStringList{"https://trails.example"});
    EXPECT_TRUE(link.GetVisited());

    // A failed opening also clears the visited flag that the first, successful one set.
    opener.result = OpenResult::PathNotFound;
    prompts.Expect("Unable to open hyperlink:\n\nThe specified path was not found.");
    link.Activate();
    EXPECT_FALSE(link.GetVisited());
}

TEST(FontComboBox, FindsFacesByPrefixAndDrawsEachStyleDifferently) {
    CFontComboBox fonts;
    EXPECT_EQ(fonts.GetFaceName(), "");
    fonts.Init();
    fonts.SetFaceName("No such face");
    // A name that matches no face leaves the first entry current.
    EXPECT_EQ(fonts.currentIndex(), 0);

    fonts.SetFontHeight(24);
    fonts.show();
    QList<QImage> lists;
    // Walks the styles by number, so the enumerators must stay consecutive from zero with
    // NameThenNameInOwnFace last.
    for (int style = 0; style <= static_cast<int>(FontPreviewStyle::NameThenNameInOwnFace);
         ++style) {
        fonts.SetPreviewStyle(static_cast<FontPreviewStyle>(style));
        // A lower-case prefix has to find the full face name, which needs Liberation Serif
        // installed on the test machine.
        fonts.SetFaceName("liberation se");
        EXPECT_EQ(fonts.GetFaceName(), "Liberation Serif");
        fonts.showPopup();
        SaveScreenshot(*fonts.view(), QString("font list %1").arg(style));
        const QImage list = fonts.view()->grab().toImage();
        // Each list is compared with those of all earlier styles, so two styles that draw alike
        // fail here.
        EXPECT_FALSE(lists.contains(list)) << style;
        lists << list;
        fonts.hidePopup();
    }
}

TEST(ColourPicker, TakesAColourFromItsPaletteOrFromTheDialog) {
    ScriptedPrompts prompts;
    CColourPicker picker;
    int choices = 0;
    picker.m_onColourChosen = [&] { ++choices; };

    prompts.ExpectMenu([](QMenu& menu) {
        SaveScreenshot(menu, "palette");
        // The swatch is clicked while the menu is open; the null return then picks no menu item on
        // top of it.
        for (QToolButton* swatch : menu.findChildren<QToolButton*>())
            if (swatch->accessibleName() == "#ff0000") swatch->click();
        return nullptr;
    });
    picker.click();
    EXPECT_EQ(picker.GetColour(), QColor(Qt::red));

    // Accepted is 1 and Rejected is 0, so the first pass chooses (1, 2, 1), and the second offers
    // (1, 2, 0) and must leave (1, 2, 1) in place.
    for (const int result : {QDialog::Accepted, QDialog::Rejected}) {
        prompts.ExpectMenu(PickMenuItem("More Colors..."));
        prompts.ExpectDialog([result](QDialog& dialog) {
            dynamic_cast<QColorDialog&>(dialog).setCurrentColor(QColor(1, 2, result));
            return result;
        });
        picker.click();
        EXPECT_EQ(picker.GetColour(), QColor(1, 2, QDialog::Accepted));
    }
    // The red swatch and the accepted dialog count; the rejected dialog does not notify.
    EXPECT_EQ(choices, 2);
}

}  // namespace
}  // namespace kest::test

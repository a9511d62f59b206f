/*
 * Tests thin wrappers around Qt widgets, along with the colour and font helpers. The wrappers
 * point to a widget they do not own, so the tests act through the wrapper and check the widget, or
 * the other way round. Most cases pin down the odd inputs: flags other than 0 and 1, a widget
 * already deleted, text that is no number, and colour values out of range.
 */
#include "nui/n_control.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include "nui/n_drawing_tools.h"
#include "nui/n_page_fields.h"

namespace kest {
namespace {

TEST(NControl, OnlyExactlyOneEnablesAndSelects) {
    QWidget dialog;
    // The shared parent makes Qt treat the two radio buttons as exclusive: checking one unchecks
    // the other.
    NButton first(new QRadioButton(&dialog)), second(new QRadioButton(&dialog));
    EXPECT_FALSE(first.Enable(2));
    EXPECT_TRUE(first.Enable(1));
    // True although the dialog was never shown, so the answer does not depend on being on screen.
    EXPECT_TRUE(first.IsVisible());

    first.SetCheck(2);
    EXPECT_FALSE(first.IsChecked());
    // SetChecked takes any value but 0 as checked, while SetCheck ignores a 2 and leaves the state
    // as it is.
    first.SetChecked(2);
    first.SetCheck(2);
    EXPECT_TRUE(first.IsChecked());
    second.SetSelected(1);
    EXPECT_FALSE(first.IsChecked());
    // Anything but 1 deselects. Qt itself refuses to uncheck the checked button of an exclusive
    // group, so a plain setChecked(false) would not be enough here.
    second.SetSelected(2);
    EXPECT_FALSE(second.IsChecked());

    QCheckBox box;
    box.setCheckState(Qt::PartiallyChecked);
    NButton partly(&box);
    EXPECT_EQ(partly.GetCheck(), 0);
    partly.SetCheck(1);
    EXPECT_EQ(partly.GetCheck(), 1);
}

TEST(NComboBox, SettersAreQuietAndHarmlessOnceTheWidgetIsGone) {
    auto box = std::make_unique<QComboBox>();
    box->setEditable(true);
    const QSignalSpy changes(box.get(), &QComboBox::currentIndexChanged);
    NComboBox combo(box.get());
    combo.AddString("b");
    combo.InsertString(0, "a");
    // Qt would select the first item added to an empty box by itself. The wrapper keeps the box
    // without a selection, and without a signal.
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetCurText(), "");
    combo.SetCurSel(1);
    combo.SetText("typed");
    // Typed text replaces what the edit line shows but not the selected item, so the two getters
    // differ.
    EXPECT_EQ(combo.GetCurText(), "b");
    EXPECT_EQ(combo.GetText(), "typed");
    EXPECT_TRUE(changes.isEmpty());

    // Deletes the widget while the wrapper lives on. Setters then do nothing, and getters answer
    // as for an empty box.
    box.reset();
    combo.AddString("c");
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST(NTextField, WritesNumbersInItsFormat) {
    QLineEdit edit;
    NTextField field(&edit);
    field.SetFloat(1.5f);
    EXPECT_EQ(edit.text(), "1.500000");
    field.SetFormat("%05d");
    field.SetInt(42);
    EXPECT_EQ(edit.text(), "00042");
    // Leading zeros do not make the number octal.
    EXPECT_EQ(field.GetInt(), 42);
    field.SetText("north");
    EXPECT_EQ(field.GetDouble(), 0);
}

// Each value has a field of its own. Copied by their places in the record instead, the password
// would stand in plain sight in the username field, and the username in "About Me".
TEST(NPageFields, EachValueGoesToItsOwnFieldAndThePasswordToNoOther) {
    QLineEdit userEdit, passwordEdit;
    NTextField user(&userEdit), password(&passwordEdit);
    NPageFields fields{.password = "secret",
                       .username = "ann",
                       .usernameField = &user,
                       .passwordField = &password};
    fields.UpdateControls();
    EXPECT_EQ(userEdit.text(), "ann");
    EXPECT_EQ(passwordEdit.text(), "secret");
    userEdit.setText("bo");
    // The way back: what was typed into the fields replaces the values in the record.
    fields.ReadControls();
    EXPECT_EQ(fields.username, "bo");
}

TEST(NColor, ConvertsAndAdjustsOnBytes) {
    NColor color;
    color.SetFloat(1.2f, 0.5f, -0.1f, 1.0f);
    // Values are clamped to 0 to 1 and then cut to bytes: 1.2 gives FF, 0.5 gives 7F and -0.1
    // gives 00. Red is the lowest byte and alpha the highest.
    EXPECT_EQ(color.GetPacked(), 0xFF007FFFu);
    // 20 goes a fifth of the way to white: 128 + 0.2 * 127 = 153.4. Below, -100 takes out all
    // colour and leaves the middle between the strongest and weakest channel, 255 and 0.
    EXPECT_EQ(AdjustColor({128, 128, 128}, 20, 0), NColor(153, 153, 153));
    EXPECT_EQ(AdjustColor({0, 0, 255}, 0, -100), NColor(127, 127, 127));
    for (const auto& [pure, strong] :
         {std::pair{NColor(255, 0, 0), 0}, {NColor(0, 255, 0), 1}, {NColor(0, 0, 255), 2}}) {
        const uint32_t lighter = AdjustColor(pure, 20, 0).GetPacked();
        // The shift binds tighter than the mask, so this takes byte i, from red at 0 to blue at 2.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(lighter >> 8 * i & 0xFF, i == strong ? 255 : 49, 1);
    }
}

TEST(NFont, BoldKeepsTheSizeAndFlagsDecideItalic) {
    NFont font("A face name of far more than thirty-one characters", 10, NFont::kItalic, 144);
    // The 144 doubles the size of 10.
    EXPECT_EQ(font.GetFont().pointSize(), 20);
    font.MakeBold(QFont("Tahoma", 8));
    EXPECT_EQ(font.GetFont().pointSize(), 8);
    // MakeBold sets the flags anew, so the italic of the first font is gone.
    EXPECT_EQ(font.GetFlags(), NFont::kBold);
}

}  // namespace
}  // namespace kest

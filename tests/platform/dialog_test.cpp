/*
 * Tests the exchange between a dialog's controls and the members bound to them, with CampDlg as
 * the example. Members fill the controls on opening, and an accepted OK brings the entries back;
 * Cancel or a bad entry leaves the members alone. The fixture queues scripted steps that act as
 * the user while DoModal blocks. A second dialog checks the height of wrapped text on a short
 * screen.
 */
#include "platform/ui/dialog.h"

#include <gmock/gmock.h>

#include <QLabel>
#include <QScreen>
#include <QTest>

#include "support/ui/dialog_driver.h"

namespace kest {
namespace {

using test::DialogDriver;
using test::Drive;

enum Id {
    kName = 1001,
    kDegrees,
    kHemisphere,
    kElevation,
    kDatum,
    kNote,
    kUseElevation,
    kFeet,
    kMetres,
    kThin,
    kThick,
    kSummit
};
// The values are neither 0 and 1 nor in sequence, so confusing a button's position with its
// enumerator would show.
enum class Unit { Feet = 3, Metres = 7 };

class CampDlg final : public Dialog {
public:
    CampDlg() : Dialog("Camp") {
        auto* name = TextEdit(kName, m_name, 8);
        SetContent(Column({
            Fields({
                {"&Name", name},
                {"&Latitude", Row({RealEdit(kDegrees, m_degrees, 0, 90), "°",
                                   DropList(kHemisphere, {"N", "S"}, m_hemisphere), kStretch})},
                {"&Elevation", Row({IntEdit(kElevation, m_elevation, -999, 32000),
                                    CheckBox(kUseElevation, "&Known", m_known), kStretch})},
                {"Datum", ReadOnlyEdit(kDatum, m_datum)},
                {"N&ote", MultilineEdit(kNote, m_note)},
            }),
            Group("Display", Grid({
                                 {RadioButton(kFeet, "Feet", m_unit, Unit::Feet),
                                  RadioButton(kMetres, "Metres", m_unit, Unit::Metres)},
                                 RadioButtons(m_weight, {{kThin, "Thin"}, {kThick, "Thick"}}),
                             })),
        }));
        // Changes the control and not m_degrees, which gets the number only through OK.
        AddButton(kSummit, "Use Summit", [this] { SetText(kDegrees, "36.578"); });
        OnChange({kDegrees, kHemisphere, kNote}, [this] { ++m_changes; });
        // Opening and toggling share OnInitDialog, so there is one rule for when the elevation can
        // be edited.
        OnChange({kUseElevation}, [this] { OnInitDialog(); });
    }

    QString m_name = "CAMP";
    // The sum is not exactly 0.3 in binary; the control must show "0.3" and not the trailing
    // digits.
    double m_degrees = 0.1 + 0.2;
    // -1 stands for no choice; "N" is 0 and "S" is 1.
    int m_hemisphere = -1;
    int m_elevation = 100;
    bool m_known = true;
    QString m_datum = "NAD83";
    // Members keep CR LF between lines, while text typed into the control has LF alone. The
    // exchange converts between them.
    QString m_note = "a\r\nb";
    Unit m_unit = Unit::Metres;
    // Holds the position of the button, 0 for kThin and 1 for kThick, or -1 when neither is
    // checked.
    int m_weight = -1;
    int m_changes = 0;

private:
    void OnInitDialog() override { EnableControls({kElevation}, IsChecked(kUseElevation)); }
    // Runs once the entries have reached the members, so it can test m_name itself. Refuse shows
    // the message, and the false result keeps the dialog open.
    bool OnOK() override { return !m_name.isEmpty() || Refuse(kName, "Please enter a name."); }
};

struct Dialogs : testing::Test {
    bool Run(std::function<void(DialogDriver&)> steps) {
        // The steps must be queued first, since DoModal returns only when the dialog has closed.
        // It gives true for OK and false for Cancel.
        prompts.ExpectDialog(Drive(std::move(steps)));
        return camp.DoModal();
    }

    test::ScriptedPrompts prompts;
    // Lives through the whole test, so a second Run opens with what the first one left in the
    // members.
    CampDlg camp;
};

TEST_F(Dialogs, FieldsGoInOnOpeningAndComeBackOnOk) {
    EXPECT_TRUE(Run([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(kDegrees), "0.3");
        EXPECT_EQ(dialog.Value(kHemisphere), -1);
        EXPECT_EQ(dialog.Value(kMetres), 1);
        dialog.Type(kName, "Café");
        // The leading blank is accepted. The next opening must show this number as 0.00001, not
        // with an exponent.
        dialog.Type(kDegrees, " 0.00001");
        dialog.Choose(kHemisphere, "S");
        dialog.Type(kNote, "x\ny");
        dialog.Click(kFeet);
        dialog.Click(kThick);
        QTest::keyClick(&dialog.Control(kName), Qt::Key_Return);
    }));
    EXPECT_THAT(std::tie(camp.m_name, camp.m_degrees, camp.m_hemisphere, camp.m_note, camp.m_unit,
                         camp.m_weight),
                testing::FieldsAre("Café", 0.00001, 1, "x\r\ny", Unit::Feet, 1));

    // The same dialog opens again, so the button checked last time has to be cleared.
    camp.m_weight = -1;
    EXPECT_FALSE(Run([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(kDegrees), "0.00001");
        EXPECT_EQ(dialog.Value(kThick), 0);
        dialog.Type(kName, "OTHER");
        dialog.Cancel();
    }));
    EXPECT_EQ(camp.m_name, "Café");
}

TEST_F(Dialogs, ABadEntryIsRefusedWithTheFocusOnItAndNoFieldChanged) {
    // "TOO LONG!" has nine characters against a limit of eight. 4294967297 is 2^32 + 1, which
    // would become 1 in 32 bits and pass the range check if it were cut short.
    const std::tuple<Id, const char*, const char*> refusals[] = {
        {kName, "TOO LONG!", "Name: Please enter no more than 8 characters."},
        {kDegrees, "1.5.", "Latitude: Please enter a number."},
        {kDegrees, "1,5", "Latitude: Please enter a number, with a point before its decimals"},
        {kDegrees, "90.01", "Latitude: Please enter a number between 0 and 90."},
        {kElevation, "", "Elevation: Please enter an integer."},
        {kElevation, "4294967297", "Elevation: Please enter an integer between -999 and 32000."},
    };
    for (const auto& [id, entry, message] : refusals) {
        EXPECT_FALSE(Run([&, id = id, entry = entry, message = message](DialogDriver& dialog) {
            // In the later rows this entry is good and comes before the bad one, so a dialog that
            // stored fields as it checked them would change m_name. The note, typed last, draws
            // the focus away, so that OK has to bring it back.
            dialog.Type(kName, "NEW");
            dialog.Type(id, entry);
            dialog.Type(kNote, "new");
            prompts.Expect(message);
            dialog.Ok();
            EXPECT_TRUE(dialog.IsOpen() && dialog.HasFocus(id)) << entry;
            dialog.Cancel();
        }));
        EXPECT_EQ(camp.m_name, "CAMP");
    }
}

TEST_F(Dialogs, ADisabledControlCannotBlockOkButTheDialogItselfCan) {
    EXPECT_TRUE(Run([&](DialogDriver& dialog) {
        // "high" is no integer, but clearing the check box disables the control, and OK then
        // passes over it. The member keeps its 100.
        dialog.Type(kElevation, "high");
        dialog.Check(kUseElevation, false);
        dialog.Type(kName, "");
        prompts.Expect("Please enter a name.");
        dialog.Ok();
        dialog.Type(kName, "A");
        dialog.Ok();
    }));
    EXPECT_EQ(camp.m_elevation, 100);
    EXPECT_FALSE(camp.m_known);
}

TEST_F(Dialogs, OnlyTheUserCausesChangeNotices) {
    // Starts at "S", so that choosing "N" below is a real change.
    camp.m_hemisphere = 1;
    Run([&](DialogDriver& dialog) {
        dialog.Click(kSummit);
        EXPECT_EQ(dialog.Text(kDegrees), "36.578");
        EXPECT_EQ(camp.m_changes, 0);
        dialog.Type(kDegrees, "5");
        dialog.Choose(kHemisphere, "N");
        // One notice came from typing a single character and one from the list; the button's
        // SetText gave none.
        EXPECT_EQ(camp.m_changes, 2);
        dialog.Cancel();
    });
}

TEST_F(Dialogs, TheKeyboardFollowsTheLayout) {
    Run([&](DialogDriver& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&camp, 60'000));
        // The read-only datum is no stop on the way. The note has several lines, yet Tab must
        // leave it and not enter a tab character.
        for (const Id id :
             {kName, kDegrees, kHemisphere, kElevation, kUseElevation, kNote, kFeet}) {
            EXPECT_TRUE(dialog.HasFocus(id)) << id;
            QTest::keyClick(camp.focusWidget(), Qt::Key_Tab);
        }
        // The L comes from the label "&Latitude", whose row begins with the degrees.
        QTest::keyClick(&camp, Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(dialog.HasFocus(kDegrees));
        QTest::keyClick(&camp, Qt::Key_Escape);
    });
}

/// More paragraphs than fit on the screen.
class TipsDlg final : public Dialog {
public:
    TipsDlg() : Dialog("Tips") {
        const QString text = "Lines that wrap need the height of every line they take. " +
                             QString("More of the same. ").repeated(12);
        LayoutItems paragraphs;
        // Reckons four lines to a paragraph. With a line spacing of 16 and 768 pixels of screen,
        // the loop stops at 12 paragraphs, already as tall as the screen before margins and the
        // button.
        while (std::ssize(paragraphs) * 4 * fontMetrics().lineSpacing() <
               screen()->availableSize().height())
            paragraphs.push_back(Paragraph(text));
        SetContent(Column(paragraphs), kOk);
    }
};

TEST(DialogSize, TextThatWrapsKeepsItsLinesOnAShortScreen) {
    TipsDlg tips;
    tips.show();
    // heightForWidth gives the height the text needs at the width the layout chose; a smaller
    // label would cut lines off.
    for (const QLabel* label : tips.findChildren<QLabel*>())
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
}

}  // namespace
}  // namespace kest

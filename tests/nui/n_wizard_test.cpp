/*
 * Runs a two-page wizard with scripted clicks and key presses and checks page changes, sizes,
 * button placement and the result. A step passes its button set to the controller when it is
 * activated and answers OnNext from a variable, so a script can steer the flow while the dialog is
 * open. The result is 1 after Finish and 0 after Cancel or Escape.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "nui/n_wizard_controller.h"
#include "nui/n_wizard_step.h"
#include "support/ui/dialog_driver.h"

namespace kest {
namespace {

using enum NPropertySheet::ControlId;
using enum NPropertySheet::ButtonFlags;
using test::DialogDriver;

struct Step : NWizardStep {
    // The step registers itself, so the order in which steps are constructed decides their page
    // numbers: m_first is 0 and m_last is 1.
    Step(NWizardController& controller, QSize size, int buttons)
        : NWizardStep(controller), buttons(buttons) {
        GetPage()->resize(size);
        controller.AddPage(this);
    }
    void OnActivate() override { GetController().SetButtons(buttons); }
    int OnNext() override { return next; }
    int OnBack() override { return 0; }
    bool IsValid() const override { return valid; }
    bool CanCommit() const override { return true; }
    void ReadControls() override {}

    // The page is the field's parent and so owns it. The base class is constructed before this
    // initialiser runs, so GetPage can be called here.
    QLineEdit* field = new QLineEdit(GetPage());
    int buttons;
    int next = kStay;
    bool valid = true;
};

class NWizard : public testing::Test {
protected:
    // The script has to be queued before the controller runs, since it acts on the dialog while
    // Run is still waiting for it to close.
    int Run(std::function<void(DialogDriver&)> steps) {
        m_prompts.ExpectDialog(test::Drive(std::move(steps)));
        m_wizard.ShowPage(0);
        return m_wizard.Run();
    }

    struct : NWizardController {
        bool CanCancel() override { return canCancel; }
        bool canCancel = true;
    } m_wizard;
    // The pages differ in both dimensions. The larger of each counts, 300 by 240, and the window
    // is 100 higher than that.
    Step m_first{m_wizard, {300, 200}, kNext | kCancel};
    Step m_last{m_wizard, {280, 240}, kBack | kFinish | kCancel};
    test::ScriptedPrompts m_prompts;
};

TEST_F(NWizard, FollowsTheStepsAnswersAndRunsTwice) {
    // The second round shows that the same controller and pages can be run again after finishing.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Run([&](DialogDriver& sheet) {
                      EXPECT_EQ(sheet.Window().size(), QSize(300, 340));
                      // Neither kStay nor 2, one past the last page, may leave the first page or
                      // disable it.
                      for (const int nowhere : {NWizardStep::kStay, 2}) {
                          m_first.next = nowhere;
                          sheet.Click(kNextId);
                          EXPECT_TRUE(m_first.field->isVisible() && m_first.field->isEnabled());
                      }
                      m_first.next = 1;
                      sheet.Click(kNextId);
                      sheet.Click(kBackId);
                      EXPECT_FALSE(m_last.field->isVisible());
                      // Return in a field acts like the Next button and puts the focus in the new
                      // page's field.
                      QTest::keyClick(m_first.field, Qt::Key_Return);
                      EXPECT_EQ(sheet.Window().focusWidget(), m_last.field);
                      // The page was made 280 wide and has been stretched to the common width.
                      EXPECT_EQ(m_last.GetPage()->size(), QSize(300, 240));
                      m_wizard.GetSheet().ShowNotice();
                      test::SaveScreenshot(sheet.Window(), "wizard");
                      sheet.Click(kFinishId);
                  }),
                  1);
    }
}

TEST_F(NWizard, ButtonsStandInARowFromTheRight) {
    const auto box = [&](NPropertySheet::ControlId id) {
        return m_wizard.GetSheet().GetButton(id)->geometry();
    };
    const auto right = [&](NPropertySheet::ControlId id) { return box(id).x() + box(id).width(); };
    m_wizard.SetButtons(kBack | kNext | kCancel);
    // The row ends 20 pixels short of the 300 wide sheet. Cancel stands apart by another 20, while
    // Back and Next touch.
    EXPECT_EQ(right(kCancelId), 280);
    EXPECT_EQ(right(kNextId), box(kCancelId).x() - 20);
    EXPECT_EQ(right(kBackId), box(kNextId).x());
    EXPECT_EQ(box(kBackId).y(), 250);
    // Hidden buttons leave no gap: Finish moves to the right edge that Cancel had.
    m_wizard.SetButtons(kFinish);
    EXPECT_EQ(right(kFinishId), 280);
    EXPECT_FALSE(m_wizard.GetCancelButton().IsVisible());
}

TEST_F(NWizard, CancelAsksTheControllerAndEscapeNobody) {
    EXPECT_EQ(Run([](DialogDriver& sheet) { sheet.Click(kCancelId); }), 0);

    m_wizard.canCancel = false;
    // The notice is found by its object name, which is its id in decimal.
    const auto notice = [&] {
        return m_first.GetPage()->findChild<QWidget*>(QString::number(NStepPage::kNoticeId));
    };
    for (const bool valid : {false, true}) {
        EXPECT_EQ(Run([&](DialogDriver& sheet) {
                      sheet.Click(kCancelId);
                      EXPECT_TRUE(sheet.IsOpen());
                      // Set after the refused Cancel, so the notice checked below reflects the
                      // state at the time of Escape, which closes the dialog either way.
                      m_first.valid = valid;
                      QTest::keyClick(m_first.field, Qt::Key_Escape);
                  }),
                  0);
        EXPECT_EQ(notice()->isHidden(), valid);
    }
}

}  // namespace
}  // namespace kest

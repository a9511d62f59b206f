/*
 * Checks that a dialog too large for the screen is shrunk to it, with its page content put into a
 * scroll area and its buttons left in reach. The behaviour is tied to the lifetime of a
 * DialogScreenFit object: it acts on dialogs shown while the object exists, so the tests create it
 * before show() and look for the "content scroller" child afterwards. Dialogs that fit, or that
 * are shown after its end, must stay unchanged.
 */
#include "platform/ui/screen_fit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWizard>

namespace kest {
namespace {

/// A page of more check boxes than the screen has room for.
QWizardPage* TallPage(const QString& title) {
    auto* page = new QWizardPage;
    page->setTitle(title);
    auto* column = new QVBoxLayout(page);
    // One row for every 10 pixels of height, such as 108 on 1080, overflows the screen as long as
    // a check box needs more than 10 pixels.
    const int rows = QGuiApplication::primaryScreen()->availableSize().height() / 10;
    for (int i = 0; i < rows; ++i) column->addWidget(new QCheckBox(QString("Waypoint %1").arg(i)));
    return page;
}

bool Within(const QWidget& control, const QWidget& area) {
    // mapTo requires area to be an ancestor of control.
    return area.rect().contains(QRect(control.mapTo(&area, QPoint()), control.size()));
}

// The wizards asked for a fixed size, and Qt grew them to their pages: at 200 % on 1366 x 768 the
// import wizard was 1320 x 960, with Back, Next and Cancel below the screen.
TEST(ScreenFit, AWizardLargerThanTheScreenFitsAndEachPageScrollsAboveItsButtons) {
    const DialogScreenFit fit;
    QWizard wizard;
    wizard.setWizardStyle(QWizard::ClassicStyle);
    wizard.addPage(TallPage("Source"));
    wizard.addPage(TallPage("Points"));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // Larger than the screen both ways, so the size asked for cannot be what keeps the wizard
    // inside.
    wizard.resize(room.size() + QSize(200, 200));
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard, 60'000));

    for (const QString title : {"Source", "Points"}) {
        SCOPED_TRACE(title.toStdString());
        // The frame is measured, so the title bar and borders have to fit as well.
        EXPECT_TRUE(room.contains(wizard.frameGeometry()))
            << wizard.frameGeometry().width() << " x " << wizard.frameGeometry().height();
        for (const auto which : {QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton})
            EXPECT_TRUE(Within(*wizard.button(which), wizard)) << which;
        QWizardPage& page = *wizard.currentPage();
        EXPECT_EQ(page.title(), title);
        const auto* scroller = page.findChild<QScrollArea*>("content scroller");
        ASSERT_NE(scroller, nullptr);
        const auto boxes = page.findChildren<QCheckBox*>();
        ASSERT_FALSE(boxes.isEmpty());
        // The last box lies inside the scrolled widget, so scrolling can reach it, and the next
        // check shows that there is something to scroll.
        EXPECT_TRUE(Within(*boxes.last(), *scroller->widget()));
        EXPECT_GT(scroller->widget()->height(), scroller->viewport()->height());
        EXPECT_TRUE(scroller->isVisible());
        // Moves on to "Points" for the second pass, which shows that a page first shown later gets
        // its scroller too.
        QTest::mouseClick(wizard.button(QWizard::NextButton), Qt::LeftButton);
    }
}

TEST(ScreenFit, ADialogThatFitsIsLeftAsItIsAndTheFitEndsWithItsOwner) {
    const QSize room = QGuiApplication::primaryScreen()->availableSize();
    QWizard small;
    small.addPage(new QWizardPage);
    small.resize(room / 2);
    QWizard large;
    large.addPage(TallPage("Source"));
    large.resize(room + QSize(100, 100));
    {
        // Only the small wizard is shown during the life of fit; the large one waits until the
        // block has ended it.
        const DialogScreenFit fit;
        small.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&small, 60'000));
    }
    EXPECT_EQ(small.size(), room / 2);
    EXPECT_EQ(small.findChild<QScrollArea*>("content scroller"), nullptr);
    large.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&large, 60'000));
    // The large wizard would need a scroller, so its absence shows that nothing of the ended fit
    // still acts.
    EXPECT_EQ(large.findChild<QScrollArea*>("content scroller"), nullptr);
}

}  // namespace
}  // namespace kest

#include <QMenuBar>
#include <QToolBar>

#include "support/application/application_fixture.h"
#include "views/overview_view.h"

namespace kest {
namespace {

class MainFrameTest : public test::ApplicationTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
};

TEST_F(MainFrameTest, ZoomsThroughTheLevelsAndTheTitleFollows) {
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(Map().GetLevel(), level);
        EXPECT_TRUE(Frame().windowTitle().contains(QString("Level %1 of 5").arg(level)));
        Click(Map().GeoToClient(CGeoPoint::FromDegrees(-95.5, 37)));
    }
    MoveMouse({300, 300});
    EXPECT_EQ(StatusText(), "Maximum zoom (hold shift key to zoom out)");
    EXPECT_TRUE(StatusText(CKestStatusBar::kElevationPane).endsWith(" ft."));
    test::SaveScreenshot(Frame(), "main_frame");
}

}  // namespace
}  // namespace kest

/*
 * Checks how mouse, key and timer events reach hand-drawn cells and view clients, and how a
 * toolbar draws, toggles and docks its tools. Mouse events go to the native window rather than to
 * a handler, so they take Qt's normal route through the view, which has to be exposed first. Cells
 * and clients write what they receive to a log, and the tests compare that log with the expected
 * text, coordinates included.
 */
#include "nui/nx_cell_view.h"

#include <gmock/gmock.h>

#include <QTest>
#include <QWindow>

#include "nui/icons.h"
#include "nui/n_toolbar_view.h"
#include "nui/x_rect_qt.h"
#include "platform/base/number_text.h"
#include "support/build_tree.h"
#include "support/temp_folder.h"
#include "support/ui/dialog_driver.h"

namespace kest {
namespace {

using testing::ElementsAre;
using Log = std::vector<std::string>;

// Records the mouse events it gets as text, with flags in hexadecimal. It adds itself to the
// group, and it keeps a reference to the log, which must outlive it.
struct LoggingCell : NXCell {
    LoggingCell(NXCellGroup& group, char name, XRect rect, Log& log)
        : NXCell(group), name(name), log(log) {
        SetRect(rect);
        group.AddCell(this);
    }
    void Draw(QPainter&) override {}
    void OnMouseEnter() override { log.push_back(StringPrintf("%c enter", name)); }
    void OnMouseLeave() override { log.push_back(StringPrintf("%c leave", name)); }
    void OnMouseMove(int x, int y, int flags) override {
        log.push_back(StringPrintf("%c move %d,%d %x", name, x, y, flags));
    }
    void OnLButtonUp(int x, int y, int flags) override {
        log.push_back(StringPrintf("%c up %d,%d %x", name, x, y, flags));
    }
    // Lets the cell go on receiving moves and the release outside its rectangle while the button
    // is down.
    bool WantsCapture() const override { return true; }

    char name;
    Log& log;
};

// Returns the native window once it is exposed. The handle exists only after the widget has been
// shown, and a slow machine gets up to a minute.
QWindow* Shown(QWidget& widget, QSize size) {
    widget.resize(size);
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget, 60000));
    return widget.windowHandle();
}

TEST(NXCellView, CellsGetTheMouseInTheirOwnCoordinates) {
    Log log;
    NXCellView view;
    QWindow* window = Shown(view, {200, 100});
    LoggingCell a(view.GetGroup(), 'a', {10, 10, 30, 30}, log),
        b(view.GetGroup(), 'b', {30, 10, 50, 30}, log);

    // The right edge of a cell is exclusive, so x = 29 still belongs to a (29 - 10 = 19) and x =
    // 30 is b's column 0. The repeated move to 29 changes nothing and is not reported.
    for (const int x : {29, 29, 30}) QTest::mouseMove(window, {x, 15});
    EXPECT_THAT(std::exchange(log, {}),
                ElementsAre("a enter", "a move 19,5 0", "a leave", "b enter", "b move 0,5 0"));

    QTest::mousePress(window, Qt::LeftButton, {}, {30, 15});
    // The pointer is now over a, but b holds the capture and gets 20 - 30 = -10; a hears nothing.
    // Flag 10 is the held left button, and Shift adds 1 on release.
    QTest::mouseMove(window, {20, 15});
    QTest::mouseRelease(window, Qt::LeftButton, Qt::ShiftModifier, {20, 15});
    // The capture ended with the release, so b learns here that the pointer has left it.
    QTest::mouseMove(window, {90, 90});
    EXPECT_THAT(log, ElementsAre("b move -10,5 10", "b up -10,5 11", "b leave"));
}

TEST(NXCellView, CellsGiveWayToTheLeft) {
    Log log;
    NXCellView view;
    LoggingCell first(view.GetGroup(), 'a', {0, 0, 20, 10}, log),
        second(view.GetGroup(), 'b', {0, 0, 5, 5}, log);
    first.SetLayout({.xFactor = 1, .yFactor = 0.5f, .xOffset = 3, .yOffset = -2});
    second.SetLayout({.xFactor = 0.5f});
    Shown(view, {200, 100});
    // The top is 0.5 * 100 - 2 = 48 and the size of 20 by 10 is kept. Horizontally both cells
    // stand left of where factor and offset alone would put them: 143 instead of 203, and 70
    // instead of 100.
    EXPECT_EQ(first.GetRect(), (XRect{143, 48, 163, 58}));
    EXPECT_EQ(second.GetRect().left, 70);
}

TEST(XView, KeysAndTimersReachTheHandler) {
    XView view;
    struct Client : NViewClient {
        using NViewClient::NViewClient;
        void OnKeyDown(int code, int flags) override {
            log.push_back(StringPrintf("down %d %d", code, flags));
        }
        void OnKeyUp(int code, int flags) override {
            log.push_back(StringPrintf("up %d %d", code, flags));
        }
        void OnTimer(int id) override { firedTimer = id; }
        Log log;
        int firedTimer = 0;
    } client(view);
    view.SetHandler(&client);

    QTest::keyClick(&view, 'a');
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Backspace);
    // Left arrives as code 3 with flag 1 for Shift. Backspace reports no key down at all, and a
    // key up with code 0.
    EXPECT_THAT(client.log, ElementsAre("down 97 0", "up 97 0", "down 3 1", "up 3 1", "up 0 0"));

    const int timer = client.SetTimer(0);
    // The wait keeps the event loop running, without which the timer could not fire, and ends as
    // soon as the id arrives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.firedTimer == timer; }, 60000));
}

class NToolbar : public testing::Test {
protected:
    // The label must belong to a tool, because the search result is dereferenced directly: once
    // for the iterator and once for the pointer it yields.
    NTool& Tool(const QString& label) const {
        return **std::ranges::find_if(m_bar.GetToolTable().GetTools(),
                                      [&](auto& tool) { return tool->GetLabel() == label; });
    }
    QRect Box(const QString& label) const { return ToQRect(Tool(label).GetRect()); }
    void Click(const QString& label) {
        QTest::mouseClick(m_bar.windowHandle(), Qt::LeftButton, {}, Box(label).center());
    }

    // Stands before the toolbar so that the variable is set before the bar is built and until it
    // is destroyed.
    test::ScopedEnvironment m_data{"KEST_DATA_DIR", test::DeliverablesDir()};
    Log m_clicked;
    NToolbarView m_bar{[this](const QString& label) { m_clicked.push_back(label.toStdString()); }};
};

TEST_F(NToolbar, ToolsActByTheirKind) {
    Shown(m_bar, {720, 51});
    for (const char* label : {"Zoom", "Center", "Center", "Grid", "Export"}) Click(label);
    EXPECT_THAT(m_clicked, ElementsAre("Zoom", "Center", "Center", "Grid", "Export"));
    for (const auto& tool : m_bar.GetToolTable().GetTools()) {
        // Center was clicked twice and is still on, so it does not toggle; Grid was clicked once.
        // Zoom and Export report their clicks but keep no state.
        EXPECT_EQ(tool->GetState(), tool->GetLabel() == "Center" || tool->GetLabel() == "Grid");
    }
    test::SaveScreenshot(m_bar, "toolbar");
    Click("Grid");
    EXPECT_FALSE(Tool("Grid").GetState());
}

TEST_F(NToolbar, EveryToolLooksDifferentInEachState) {
    Shown(m_bar, {900, 51});
    std::set<std::string> looks;
    for (const auto& tool : m_bar.GetToolTable().GetTools()) {
        // The four looks are off, off with the pointer on it, on, and on with the pointer on it:
        // the upper half of the range switches the tool on, and odd numbers hover.
        for (int state = 0; state < 4; ++state) {
            tool->SetState(state >= 2);
            const QRect box = ToQRect(tool->GetRect());
            QTest::mouseMove(m_bar.windowHandle(), state % 2 ? box.center() : QPoint(1, 1));
            const QImage look = m_bar.grab(box).toImage();
            // The raw pixels serve as the key, so two looks that are identical collapse into one
            // entry and the count below falls short of 60.
            looks.emplace(reinterpret_cast<const char*>(look.constBits()), look.sizeInBytes());
        }
    }
    EXPECT_EQ(looks.size(), 15u * 4);
    EXPECT_FALSE(LoadIcon("tbZoom").pixmap(64).isNull());
    EXPECT_TRUE(LoadIcon("absent").isNull());
}

TEST_F(NToolbar, DocksWithTheHeightOfItsIconsAndLabels) {
    NToolTable& table = m_bar.GetToolTable();
    EXPECT_EQ(m_bar.sizeHint().height(), 51);
    table.SetShowLabels(false);
    EXPECT_EQ(Tool("Export").GetRect(), (XRect{8, 4, 40, 36}));
    table.SetIconSize(24);
    table.SetIconSize(16);

    NFrameLayout layout{.room = {0, 0, 640, 480}};
    m_bar.SetAlignment(NToolbarView::Alignment::Bottom);
    m_bar.TakeRoom(layout);
    // The bar takes the full width at the bottom, 480 - 31 = 449, and leaves the room above it.
    EXPECT_EQ(m_bar.geometry(), QRect(0, 449, 640, 31));
    m_bar.SetPendingVisibility(false);
    m_bar.TakeRoom(layout);
    EXPECT_TRUE(m_bar.isHidden());
    // The hidden bar has taken nothing more from the room.
    EXPECT_EQ(layout.room, (XRect{0, 0, 640, 449}));
    EXPECT_EQ(NToolbarView({}, NToolTable::Mode::Reduced).GetToolTable().GetTools().size(), 3u);
}

}  // namespace
}  // namespace kest

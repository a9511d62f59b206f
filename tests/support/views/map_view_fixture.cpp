/*
 * Sets up a main view and two overviews on freshly written quads, then drives them with mouse
 * events and reads back pixels. The constructor writes one quad for each level, loads the
 * catalogs, connects the views and shows them. The mouse helpers all end in SendMouse(), which
 * tracks the held buttons and settles after each event. The event filter reads the same button
 * state through a reference, so moves that Qt makes itself agree with those of the test.
 */
#include "support/views/map_view_fixture.h"

#include <QApplication>
#include <QMouseEvent>

namespace kest::test {
namespace {

void WriteOneQuadPerLevel(const Path& folder, QRgb (*colorOf)(int)) {
    const struct {
        const char* name;
        CGeoRect bounds;
        int columns, rows;
    } quads[] = {
        {"US1_MAP1", Lower48Box(), 12, 8},
        {"US1_MAP2", CGeoRect::FromDegrees(-123, 41, -116, 34), 7, 7},
        {"LEVEL3", CGeoRect::FromDegrees(-121, 39, -118, 36), 6, 6},
        {"LEVEL4", CGeoRect::FromDegrees(-119.75, 37.75, -119.25, 37.25), 8, 8},
        {"LEVEL5", PaintedQuad().bounds, 10, 20},
    };
    // The order of the table is the level: the first row is level 1 and LEVEL5, the only one with
    // elevations, is level 5. The bounds of levels 2 to 5 lie one inside the other, so a place on
    // the level 5 quad has a picture at each of them.
    for (int level = 1; const auto& quad : quads) {
        PaintedQuad{.bounds = quad.bounds,
                    .level = level,
                    .columns = quad.columns,
                    .rows = quad.rows,
                    .color = colorOf(level),
                    .hasElevations = level == 5}
            .Write(folder / "maps" / (std::string(quad.name) + ".KSQ"));
        ++level;
    }
}

}  // namespace

MapViewTest::MapViewTest() {
    prefs.ShadedRelief = 0;
    // The quads must be on disk, and the preferences read, before the catalogs load.
    WriteOneQuadPerLevel(folder.Root(), ColorOfLevel);
    app.catalogs.ReadPrefs(&prefs);
    app.catalogs.LoadCatalogs();

    view.SetOverviews(upper, lower);
    view.SetStartPosition(5, Place());
    // Far from where the real pointer rests, which would send events of its own.
    view.setGeometry({{150, 150}, kViewSize});
    upper.setGeometry({{800, 150}, COverviewView::kPaneSize});
    lower.setGeometry(800, 350, COverviewView::kPaneSize.width(), 360);
    for (QWidget* widget : std::initializer_list<QWidget*>{&upper, &lower, &view}) widget->show();
    view.installEventFilter(&m_heldButtonsOnMoves);
    Settle();
}

bool MapViewTest::HeldButtonsOnMoves::eventFilter(QObject* target, QEvent* event) {
    // Events from sendEvent() are not spontaneous, so those of SendMouse() pass untouched, and so
    // does the replacement sent below, which would otherwise come back here without end.
    if (event->type() != QEvent::MouseMove || !event->spontaneous()) return false;
    const auto& move = static_cast<const QMouseEvent&>(*event);
    if (move.buttons() == m_held) return false;
    QMouseEvent held(QEvent::MouseMove, move.position(), move.globalPosition(), Qt::NoButton,
                     m_held, move.modifiers());
    QApplication::sendEvent(target, &held);
    // Swallows the original, so that the view gets one move and not two that disagree about the
    // buttons.
    return true;
}

void MapViewTest::Settle() {
    // A paint queues a load step, which asks for a paint, which may ask the overviews for theirs.
    for (int round = 0; round < 5; ++round) QApplication::processEvents();
}

QRgb MapViewTest::PixelAt(QWidget& widget, PixelPoint point) {
    return widget.grab({point, QSize(1, 1)}).toImage().pixel(0, 0);
}

void MapViewTest::SendMouse(QWidget& widget, QEvent::Type type, PixelPoint point,
                            Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    // Qt reports the buttons as they are after the event, so this comes before the event is made.
    // A left press carries Left, the moves after it still carry Left, and the release carries
    // none.
    if (button != Qt::NoButton) m_heldButtons.setFlag(button, type != QEvent::MouseButtonRelease);
    QMouseEvent event(type, point, widget.mapToGlobal(point), button, m_heldButtons, keys);
    QApplication::sendEvent(&widget, &event);
    Settle();
}

void MapViewTest::MoveTo(PixelPoint point, Qt::KeyboardModifiers keys) {
    SendMouse(view, QEvent::MouseMove, point, Qt::NoButton, keys);
}

void MapViewTest::Press(PixelPoint point, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    SendMouse(view, QEvent::MouseButtonPress, point, button, keys);
}

void MapViewTest::Release(PixelPoint point, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    SendMouse(view, QEvent::MouseButtonRelease, point, button, keys);
}

void MapViewTest::Click(PixelPoint point, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    Press(point, button, keys);
    Release(point, button, keys);
}

FakeSheet& MapViewTest::ShowSheet(const PixelRect& pixels) {
    auto sheet = std::make_unique<FakeSheet>();
    sheet->area = view.GetCanvas().ClientToGeo(pixels);
    view.SetSheet(std::move(sheet));
    // The move left `sheet` null, so the reference comes from the view. It is valid only while the
    // view keeps this sheet.
    return static_cast<FakeSheet&>(*view.GetSheet());
}

CKestRoute& MapViewTest::AddRoute(const std::vector<PixelPoint>& pixels, const QString& name) {
    // `pixels` must not be empty. The first one starts the route and the rest are added: three
    // pixels give one start and two AddPoint() calls.
    CKestRoute& route = *root.m_lstRoutes.Emplace(view.ClientToGeo(pixels.front()),
                                                  styles.GetDefaultRouteStyle(), 1, 1);
    for (const PixelPoint pixel : std::span(pixels).subspan(1))
        route.AddPoint(view.ClientToGeo(pixel), 1, 1);
    route.m_strName = name;
    // The length and the screen rectangles depend on the points, so both are worked out after the
    // last one is in.
    route.CalcLength();
    view.UpdateObjectScreenRects(true);
    return route;
}

}  // namespace kest::test

#pragma once

#include <QEvent>
#include <QObject>

#include "support/document/document_fixture.h"
#include "support/prompts/fake_services.h"
#include "support/views/fake_hosts.h"
#include "support/views/painted_quad.h"
#include "views/kest_view.h"
#include "views/overview_view.h"

namespace kest::test {

/// A main map view with its overviews, shown at level 5 on Place(), without relief. Each level has
/// one plain quad of its own colour there. Needs a test program with Qt.
class MapViewTest : public DocumentTest {
protected:
    static constexpr PixelSize kViewSize{600, 400};
    static constexpr PixelPoint kCenter{300, 200};

    MapViewTest();

    static QRgb ColorOfLevel(int level) { return qRgb(100, 60 + 30 * level, 90); }
    /// Lets the queued load steps and paints run.
    static void Settle();
    static QRgb PixelAt(QWidget& widget, PixelPoint point);

    // Each sends one event to the main view, or two for Click, and settles.
    void MoveTo(PixelPoint point, Qt::KeyboardModifiers keys = {});
    void Press(PixelPoint point, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = {});
    void Release(PixelPoint point, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers keys = {});
    void Click(PixelPoint point, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = {});
    void SendMouse(QWidget& widget, QEvent::Type type, PixelPoint point,
                   Qt::MouseButton button = Qt::NoButton, Qt::KeyboardModifiers keys = {});

    /// Shows a print/export area on these pixels.
    FakeSheet& ShowSheet(const PixelRect& pixels);
    /// A freehand route through these pixels, measured and on screen.
    CKestRoute& AddRoute(const std::vector<PixelPoint>& pixels, const QString& name = {});
    QString Status() const { return status.GetStatusMessage(); }

    RecordingStatus status;
    FakeMapEnvironment environment{app.catalogs, app.regionCode};
    FakeMapFrame mapFrame;
    CCursorTable cursors;
    CKestView view{environment, mapFrame, doc};
    COverviewView upper{environment, doc};
    COverviewView lower{environment, doc};

private:
    /// The offscreen pointer knows nothing of the buttons that these events hold: the move it
    /// sends after the view has moved it gets them here, as a real pointer's move would have.
    class HeldButtonsOnMoves final : public QObject {
    public:
        explicit HeldButtonsOnMoves(const Qt::MouseButtons& held) : m_held(held) {}
        bool eventFilter(QObject* target, QEvent* event) override;

    private:
        const Qt::MouseButtons& m_held;
    };

    Qt::MouseButtons m_heldButtons;
    HeldButtonsOnMoves m_heldButtonsOnMoves{m_heldButtons};
};

}  // namespace kest::test

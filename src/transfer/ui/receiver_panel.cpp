/*
 * Builds a wizard panel that shows the receiver and connection from the preferences and tests that
 * connection on request. The panel copies the preferences into its strings and UpdateControls
 * brings them to the fields; the tester reads the preferences again at each press.
 */
#include "transfer/ui/receiver_panel.h"

#include <utility>

#include <QTextDocument>

namespace kest {
namespace {

/// A wizard page opens with its first button focused, and a focused button would take Enter
/// from Next, Finish or OK. Space and a click still press it.
QPushButton* KeepsEnterForTheDialog(QPushButton* button) {
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CConnectionTester::CConnectionTester(std::function<GpsConnection()> getConnection) {
    constexpr int kResultColumns = 52;
    const auto test = [this, getConnection = std::move(getConnection)] {
        // The test runs inside the click handler, so without the immediate repaint the old result
        // would stay visible until it ended.
        ShowResult(" ");
        repaint();
        ShowResult(TestGpsConnection(getConnection()));
    };
    QLineEdit* result = ReadOnlyEdit(kIdResult, m_strResult);
    result->setMinimumWidth(kResultColumns * fontMetrics().averageCharWidth());
    SetContent(
        Row({KeepsEnterForTheDialog(Button(kIdTest, "&Test GPS Connection", test)), Grow(result)}));
    layout()->setContentsMargins({});
}

void CConnectionTester::ShowResult(const QString& text) {
    m_strResult = text;
    UpdateControls();
    // Converting to rich text escapes any markup characters in the result and lets a long tool tip
    // wrap.
    Control(kIdResult)->setToolTip(Qt::convertFromPlainText(text.trimmed()));
}

CReceiverPanel::CReceiverPanel(const std::function<void()>& changeSettings) {
    // Captures a copy of `changeSettings`, since the reference may be gone by the time of a click.
    QPushButton* change = Button(kIdChangeSettings, "Change GPS &Settings...", [=, this] {
        changeSettings();
        ShowPreferences();
    });
    change->setEnabled(changeSettings != nullptr);
    KeepsEnterForTheDialog(change);
    SetContent(Group(
        "GPS Receiver",
        Column({Row({Grow(Fields({{"Receiver:", FieldLabel(kIdReceiver, m_strReceiver)},
                                  {"Connection:", FieldLabel(kIdConnection, m_strConnection)}})),
                     change}),
                m_tester})));
    layout()->setContentsMargins({});
    ShowPreferences();
}

void CReceiverPanel::ShowPreferences() {
    const GpsConnection connection = GpsConnection::FromPreferences();
    m_strReceiver = connection.receiver;
    // Port 3 at 4800 gives "COM3 at 4800 baud"; USB ignores both numbers.
    m_strConnection =
        connection.usb ? "USB"
                       : QString("COM%1 at %2 baud").arg(connection.port).arg(connection.baudRate);
    // An earlier result may belong to other settings, so it is cleared.
    m_tester->ShowResult({});
    UpdateControls();
}

}  // namespace kest

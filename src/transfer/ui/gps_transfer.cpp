#include "transfer/ui/gps_transfer.h"

#include <QClipboard>
#include <QGuiApplication>

#include "document/objects/kest_gps_route.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"
#include "transfer/document_transfer.h"
#include "transfer/transfer_file.h"

namespace kest {

CGpsTransfer CGpsTransfer::ForClipboard() {
    CGpsTransfer transfer;
    transfer.m_export.NAD83 = Prefs().DatumDisplay == 1;
    transfer.m_export.LocalTime = Prefs().TimeFormat != 0;
    return transfer;
}

GpsTextFormat CGpsTransfer::GetTextFormat() const {
    const bool table = m_export.ExportFormat == static_cast<int>(TextStyle::Table);
    return GpsTextFormat::FromPreferences(table ? TextStyle::Table : TextStyle::KestGpsText,
                                          m_export.NAD83, m_export.LocalTime);
}

QString CGpsTransfer::FormatRouteHeader(const CKestGpsRoute& route, int number) const {
    return GetTextFormat().RouteHeader(route.m_strName, number);
}

QString CGpsTransfer::FormatWaypointLine(const CKestWaypoint& waypoint, bool routePoint) const {
    return GetTextFormat().PointLine(ToRecord(waypoint), routePoint);
}

bool CGpsTransfer::CopyToClipboard() const {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(m_strText);
    if (clipboard.text().isEmpty() == m_strText.isEmpty()) return true;
    ShowWarning(
        "Sorry. Can't write to the clipboard. Either memory is low or it is being used by another "
        "application.");
    return false;
}

bool CGpsTransfer::PasteFromClipboard(int position) {
    const BackgroundHold hold;
    m_strText = QGuiApplication::clipboard()->text();
    if (!IsKestGpsText(m_strText)) {
        ShowWarning(
            "The clipboard holds no KEST! GPS data. To import other text from the clipboard, use "
            "the Import Wizard.");
        return false;
    }
    const GpsReadResult read = ReadKestGpsText(m_strText);
    if (!read.Ok()) {
        ShowWarning(DescribeUnreadable("the clipboard", read.error));
        return false;
    }
    PasteIntoDocument(read.data, position);
    FinishImport();
    return true;
}

}  // namespace kest

/*
 * Runs one transfer at a time, with the public members as both the starting values and the place
 * where confirmed wizard choices end up. Data from a file or the clipboard is read completely
 * before it is added to the document. Text exports collect the objects, write them into m_strText
 * and send that to a file or the clipboard. The line formatters use the same GpsTextFormat as the
 * text export, so a caller can also assemble m_strText itself and then call CopyToClipboard.
 */
#include "transfer/ui/gps_transfer.h"

#include <optional>

#include <QClipboard>
#include <QGuiApplication>

#include "document/objects/kest_gps_route.h"
#include "gps/link/gps_link.h"
#include "gps/link/transfer_support.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/ui/clipboard.h"
#include "prefs/kest_prefs.h"
#include "transfer/document_transfer.h"
#include "transfer/text/delimited_line.h"
#include "transfer/transfer_file.h"
#include "transfer/ui/gps_export_wizard.h"
#include "transfer/ui/gps_import_wizard.h"
#include "transfer/ui/receiver_transfer.h"

namespace kest {

CGpsTransfer CGpsTransfer::ForClipboard() {
    CGpsTransfer transfer;
    // DatumDisplay 1 selects NAD83, and any TimeFormat but 0 selects local time.
    transfer.m_export.NAD83 = Prefs().DatumDisplay == 1;
    transfer.m_export.LocalTime = Prefs().TimeFormat != 0;
    return transfer;
}

bool CGpsTransfer::RunImportWizard() {
    GpsImportPrefs& stored = Prefs().GPSImport;
    // Only the two gap settings come from the preferences; whatever else the caller put into
    // m_import goes to the wizard as it is.
    m_import.MinTrackGap = stored.MinTrackGap;
    m_import.TrackGapsGarminStyle = stored.TrackGapsGarminStyle;
    CGpsImportWizard wizard(m_import, m_changeGpsSettings);
    if (!wizard.DoModal()) return false;
    // Reached only after the wizard was confirmed, so cancelling leaves the stored preferences as
    // they were.
    m_import = wizard.m_settings;
    stored.MinTrackGap = m_import.MinTrackGap;
    stored.TrackGapsGarminStyle = m_import.TrackGapsGarminStyle;

    const TransferScope busy;
    // The wizard has already read a file or the clipboard, so its data only needs adding, while a
    // receiver is read only now. A receiver with its own library takes neither branch: nothing is
    // imported, yet the result is still true.
    if (m_import.Source != kReceiverPlace) {
        ImportReport report = AddToDocument(wizard.m_data, m_import.GetKinds(), wizard.m_leftOut);
        FinishImport(report);
        TransferOutcome::Imported(report).ReportImport();
    } else if (!GetReceiverTraits().ownLibrary) {
        ImportFromReceiver(m_import.GetKinds(), m_import.NAD83).ReportImport();
    }
    return true;
}

bool CGpsTransfer::IsImportable(const Path& file) {
    const QString name = FromPath(file.filename());
    return name.endsWith(".gpx", Qt::CaseInsensitive) || name.endsWith(".txt", Qt::CaseInsensitive);
}

bool CGpsTransfer::ImportFile(const Path& file) {
    const QString source = FromPath(file);
    QString error;
    std::optional<GpsReadResult> read;
    // The name alone decides: anything that does not end in .gpx, in upper or lower case, is
    // treated as text and must pass IsKestGpsText before it is parsed.
    if (source.endsWith(".gpx", Qt::CaseInsensitive)) {
        read = ReadGpxTransferFile(file, error);
    } else if (const std::optional<Bytes> contents = ReadTransferFile(file, error)) {
        const QString text = DecodeTextFile(*contents);
        if (!IsKestGpsText(text)) {
            ShowWarning(source +
                        "\n\nis not in the GPS text format of KEST!. Handhelds > Import (from GPS "
                        "or .txt) Wizard reads other text files, column by column.");
            return false;
        }
        read = ReadKestGpsText(text);
    }
    // Empty only when one of the two file readers gave no result; each was handed `error` for the
    // cause.
    if (!read) {
        ShowWarning(error);
        return false;
    }
    if (const QString nothing = DescribeNothingToImport(source, *read); !nothing.isEmpty()) {
        ShowWarning(nothing);
        return false;
    }
    const TransferScope busy;
    ImportReport report = AddToDocument(read->data, ImportKinds(), read->leftOut);
    FinishImport(report);
    TransferOutcome::Imported(report).ReportImport();
    return true;
}

bool CGpsTransfer::RunExportWizard() {
    CGpsExportWizard wizard(m_export, m_exportScope, m_changeGpsSettings);
    if (!wizard.DoModal()) return false;
    m_export = wizard.m_settings;
    m_exportScope = wizard.m_scope;

    const TransferScope busy;
    if (m_export.Destination == kReceiverPlace) {
        ExportToReceiver(m_exportScope, m_export.NAD83).ReportExport();
    } else if (m_export.Destination == kGpxFilePlace) {
        Prefs().ImportExport.GPXExportFormat = wizard.GetGpxVersion();
        ExportGpxFile(wizard.m_file, m_exportScope, wizard.GetGpxVersion(), FromPath(wizard.m_file))
            .ReportExport();
    } else {
        // Takes both the text file and the clipboard. ExportText tells them apart by
        // m_export.Destination and ignores the path for the clipboard.
        ExportText(wizard.m_file).ReportExport();
    }
    return true;
}

TransferOutcome CGpsTransfer::ExportText(const Path& file) {
    const GpsData data = CollectFromDocument(m_exportScope);
    m_strText = GetTextFormat().Write(data);
    if (m_export.Destination == kClipboardPlace) {
        // CopyToClipboard reports its own failure, so an empty outcome is returned here instead of
        // a Failure with a text.
        if (!CopyToClipboard()) return {};
        return TransferOutcome::Exported(CountObjects(data), "the clipboard");
    }
    QString error;
    // The file is written in code page 1252, whereas the clipboard gets the Unicode string.
    if (!WriteTransferFile(file, AsBytes(ToCp1252(m_strText)), error))
        return TransferOutcome::Failure(error);
    // Remembered only after a successful write, so a failed export keeps the previous path.
    Prefs().GPSExport.TXTPath = FromPath(file);
    return TransferOutcome::Exported(CountObjects(data), FromPath(file));
}

GpsTextFormat CGpsTransfer::GetTextFormat() const {
    // Any stored format other than Table gives the program's own GPS text.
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

bool CGpsTransfer::CopyToClipboard() const { return WriteClipboardText(m_strText); }

// Replaces m_strText with the clipboard's text, even when the paste is then refused. Both checks
// come before PasteIntoDocument, so unsuitable or unreadable text leaves the document as it was.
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

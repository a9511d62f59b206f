#pragma once

#include <QString>
#include <functional>

#include "transfer/text/delimited_text.h"
#include "transfer/text/gps_text.h"
#include "transfer/transfer_outcome.h"

namespace kest {

class CKestGpsRoute;
class CKestWaypoint;

/// One import or export between the active document and a receiver, a file or the clipboard. Make
/// it on the stack and set what the transfer needs.
class CGpsTransfer {
public:
    /// Ready for the clipboard: the program's own GPS text, in the datum and the time zone that the
    /// user has chosen for display.
    static CGpsTransfer ForClipboard();

    // Each wizard starts from its settings below, carries out the transfer and reports on it. It
    // returns true, with the user's choices in those settings, unless it was cancelled.

    /// From a Suunto receiver it imports nothing: see ImportFromSuunto.
    bool RunImportWizard();
    bool RunExportWizard();

    /// Imports a GPX file, or a text file in the program's GPS text format, with every kind of
    /// data that it holds, as the import wizard would, and reports on it. False, after a message
    /// that names the file and the cause, when it cannot be read or holds nothing to import.
    static bool ImportFile(const Path& file);
    /// Whether ImportFile takes a file of this name.
    static bool IsImportable(const Path& file);

    // Lines for m_strText, in the style, datum and time zone of m_export.

    QString FormatHeaderLine() const { return GetTextFormat().HeaderLine(); }
    QString FormatRouteHeader(const CKestGpsRoute& route, int number) const;
    QString FormatRouteEnd() const { return GetTextFormat().RouteEnd(); }
    QString FormatWaypointLine(const CKestWaypoint& waypoint, bool routePoint = false) const;

    /// Puts m_strText on the clipboard. Reports its own failure.
    bool CopyToClipboard() const;
    /// Imports the GPS text on the clipboard, or says why it cannot. A route becomes a new, active
    /// GPS route. Waypoints also join the active route at its 1-based `position`, unless that is 0.
    bool PasteFromClipboard(int position);

    QString m_strText;
    /// The two ways of splitting tracks are not used: the wizard keeps those in the preferences.
    ImportSettings m_import;
    GpsExportPrefs m_export;
    /// What the export wizard proposes.
    ExportScope m_exportScope = ExportScope::Everything;
    /// Runs the GPS preferences for a wizard.
    std::function<void()> m_changeGpsSettings;

private:
    GpsTextFormat GetTextFormat() const;
    TransferOutcome ExportText(const Path& file);
};

}  // namespace kest

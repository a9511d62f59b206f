/*
 * Turns the outcome of an exchange into one message box. Successes and map warnings go through the
 * two ReportExported overloads, the second of which adds what the handheld said about the objects.
 * Errors go through ReportError, which either explains how to connect the handheld or offers an
 * update check; its answer travels back through the public functions to the caller, who starts the
 * check.
 */
#include "shell/zephra/zephra_reports.h"

#include "platform/base/folders.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// Ends both warnings in ReportZephraMap, so it has to read well after either text.
constexpr char kAdministratorSteps[] =
    "\nFollow these steps if running on a Vista PC:"
    "\n\n    1. Exit KEST!"
    "\n    2. Right-click the KEST! icon in the Start menu"
    "\n    3. Choose 'Run as Administrator' from the pop-up menu."
    "\n\nWe apologize for the inconvenience. You may wish to"
    "\n'Check for Updates' from the 'Info' menu to see if a new"
    "\nversion of KEST! is available that fixes this problem.";

void ReportExported(const QString& text) {
    ShowMessage(text, "Transfer to Zephra Completed", Icon::Information);
}

/// `text` says that the objects were sent; where the handheld left some of them out, the counts
/// of what it stored say more.
void ReportExported(const QString& text, const ZephraSendOutcome& sent) {
    // With objects left out, the full description is used; otherwise only the notes, and when
    // those are empty `text` stands alone.
    const QString objects = sent.leftOut > 0 ? DescribeZephraSend(sent) : sent.notes;
    ReportExported(objects.isEmpty() ? text : text + "\n\n" + objects);
}

// Returns true only if the user says yes to the update check. An error containing "Unable to open"
// is taken as a handheld that is not connected: it gets connection help instead, and false, since
// an update would not help.
bool ReportError(const QString& occasion, const QString& error, const QString& caption) {
    // Searched for anywhere in the text, so it is also found when a caller has put words around
    // the driver's error.
    if (!error.contains("Unable to open")) {
        return AskYesNo("The following error was reported " + occasion + ":\n\n" + error +
                            "\n\nDo you want to check the map server for an update to the KEST! "
                            "application that may fix this problem?",
                        caption, Icon::Warning);
    }
    ShowMessage(
        "Please connect your Zephra and try again."
        "\n\nIf already connected, click the 'Menu' button on your Zephra,\nchoose 'View > "
        "Settings > Connectivity' and select\n'Connect to PC' from the 'USB Mode' list."
        "\n\nIf this is the first time you are connecting, you may be asked\nto locate the "
        "'driver' file, which can be found in:\n'" +
            FromPath(DataFolder() / "") + "'",
        "Zephra Not Connected", Icon::Information);
    return false;
}

}  // namespace

// ExportToZephra comes here only without an error text and without a declined map, so those two
// outcomes have no wording of their own.
void ReportZephraMap(MapTransferResult::Outcome outcome, const ZephraSendOutcome& sent) {
    if (outcome == MapTransferResult::kTransferred) {
        ReportExported(
            "Your map was successfully transferred.\n\nTo view this map, click the 'Menu' button "
            "on your Zephra,\nchoose 'View > Maps', and select it from the map list.",
            sent);
    } else if (outcome == MapTransferResult::kUnconfirmed) {
        ReportExported(QString("Warning: your map may not have transferred to the Zephra!"
                               "\n\nTo verify this, click the 'Menu' button on your Zephra,"
                               "\nchoose 'View > Maps', and select it from the map list."
                               "\n\nIf your map does not appear in Zephra's map list,"
                               "\nyou will need to run KEST! as an 'Administrator'.") +
                           kAdministratorSteps,
                       sent);
    } else {
        // A conversion that failed without a text from the driver ends here.
        ReportExported(QString("Warning: your map failed to transfer to the Zephra!"
                               "\n\nTo correct this problem, you will need to run"
                               "\nKEST! as an 'Administrator'.\n") +
                           kAdministratorSteps,
                       sent);
    }
}

// Covers the exports that sent no map, either because none was asked for or because the user kept
// the one on the handheld. The order of the tests matters: each later message assumes that the
// earlier cases are ruled out.
void ReportZephraExport(const ZephraKinds& kinds, int objectCount, const ZephraSendOutcome& sent) {
    // With no objects selected, only a map was asked for, and the user declined to replace the
    // existing one.
    if (!kinds.HasObjects())
        return ReportExported(
            "Map transfer was aborted.\n\nPlease choose a new map name and try again.");
    if (objectCount == 0)
        return ReportExported(
            "It appears that there were no waypoints or routes in this .kso file to transfer.");
    // The counts take the place of the success sentence, which would claim that everything
    // arrived.
    if (sent.leftOut > 0) return ReportExported(DescribeZephraSend(sent));
    // Objects are known to be selected here and tracks are only imported, so without routes it
    // must be waypoints.
    const char* what = !kinds.routes     ? "waypoints"
                       : kinds.waypoints ? "waypoints and routes"
                                         : "routes";
    // Nothing was left out at this point, so `sent` can add only its notes.
    ReportExported(QString("Your %1 were successfully transferred.").arg(what), sent);
}

// Chooses between three texts: something arrived, nothing arrived but there are reasons why, or
// the handheld had nothing to give.
void ReportZephraImport(const ImportReport& report) {
    // What arrived, not what was asked for, which named tracks where none came.
    const GpsCounts arrived{report.imported.waypoints + report.onlyListed.waypoints,
                            report.imported.routes + report.onlyListed.routes,
                            report.imported.tracks + report.onlyListed.tracks};
    const QString reasons = report.Reasons();
    QString text = "It appears that there was no data in the Zephra to import.";
    if (arrived.Total() > 0) {
        text = arrived.ToText() + (arrived.Total() == 1 ? " was" : " were") +
               " successfully imported from the Zephra." + report.RouteWaypointsText() +
               report.HeldText();
    } else if (!reasons.isEmpty()) {
        // Reasons show that the handheld did hold something, so the text about no data would be
        // wrong.
        text = "Nothing from the Zephra was put on the map.";
    }
    // Added after a success as well, since some objects may have arrived while others were held
    // back.
    if (!reasons.isEmpty()) text += "\n\n" + reasons;
    ShowMessage(text, "Transfer from Zephra Completed", Icon::Information);
}

bool ReportZephraExportError(const QString& error) {
    QString text = error;
    // Only this error gets the advice about the SD card. ReportError receives the extended text
    // and still offers the update check.
    if (error.startsWith("Unable to determine available space")) {
        text = "     " + error +
               "\n\n     NOTE: If your Zephra has a slot for an SD card,"
               "\n           please make sure the SD card is properly inserted.";
    }
    return ReportError("during map transfer", text, "Error Transferring Map - Check for Update?");
}

bool ReportZephraImportError(const QString& error) {
    return ReportError("when attempting to import data", error,
                       "Error During Import - Check for Update?");
}

}  // namespace kest

/*
 * Exchanges data with a Zephra handheld from two groups of controls, which the print feature gets
 * through a callback set in the constructor. An export checks the selection, writes waypoints and
 * routes to a GPX file for the driver to send, then hands the map to TransferMapToZephra. An
 * import runs the other way: the driver fills the same GPX file and CGpxExchange reads it into the
 * document. Both carry an error text back to the top and report only after the wait cursor and the
 * progress have ended. The short overrides at the end turn the driver's negative results into
 * false.
 */
#include "shell/zephra/zephra_feature.h"

#include "document/kest_doc.h"
#include "gps/link/receiver_make.h"
#include "gps/zephra/zephra_driver.h"
#include "platform/base/clock.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/ui/form.h"
#include "shell/frame/main_frame.h"
#include "shell/printing/print_feature.h"
#include "transfer/gpx/gpx_exchange.h"

namespace kest {
namespace {

// Level 3 is refused for maps, level 4 is exported after a question, and level 5 goes ahead
// without one.
constexpr int kCoarseLevel = 4;
constexpr int kImportSteps = 4;
constexpr Milliseconds kSettlingTime(250);
constexpr char kTransferringObjects[] =
    "Connecting to Zephra and transferring - this could take several minutes. Please wait...";
constexpr char kTransferringMap[] = "Connecting to Zephra and Transferring. Please Wait...";

/// The handheld needs a moment between one connection and the next. Work that runs inside another
/// operation's progress does not wait for it.
void SettleAndStep(ScopedProgress& progress) {
    if (progress.OwnsBand()) SleepFor(kSettlingTime);
    progress.Step();
}

}  // namespace

CZephraFeature::CZephraFeature(CMainFrame& frame) : CFrameFeature(frame) {
    // The result is used unchecked, so CPrintFeature must already be in the frame when this
    // feature is constructed. The callback holds `this` and must not be called after the feature
    // is gone.
    frame.FindFeature<CPrintFeature>()->m_makeZephraGroups = [this] { return MakeGroups(); };
}

// The controls are tied to m_export, m_import and m_mapName, so a page made later starts with the
// earlier choices. The buttons read those members when pressed, not the controls, which is why
// every change has to be carried over at once.
QWidget* CZephraFeature::MakeGroups() {
    auto* page = new FormPage;
    const auto exportNow = [this] { ExportToZephra(m_export, m_mapName); };
    const auto importNow = [this] { ImportFromZephra(m_import); };
    page->SetContent(Column(
        {Group("Export to Zephra",
               Column({page->CheckBox(kIdZephraExportWaypoints, "Waypoints", m_export.waypoints),
                       page->CheckBox(kIdZephraExportRoutes, "Routes", m_export.routes),
                       page->CheckBox(kIdZephraExportMap, "Map Named:", m_export.map),
                       page->TextEdit(kIdZephraMapName, m_mapName),
                       page->Button(kIdZephraExportNow, "Export Now...", exportNow)})),
         Group("Import from Zephra",
               Column({page->CheckBox(kIdZephraImportWaypoints, "Waypoints", m_import.waypoints),
                       page->CheckBox(kIdZephraImportRoutes, "Routes", m_import.routes),
                       page->CheckBox(kIdZephraImportTracks, "Tracks", m_import.tracks),
                       page->Button(kIdZephraImportNow, "Import Now...", importNow)}))}));
    page->layout()->setContentsMargins({});
    // The controls are filled before the change handler is attached, so this first fill cannot
    // write half-filled controls back into the members.
    page->UpdateControls();
    // A new check box or text field must be listed here too, or its button would work with the old
    // value.
    page->OnChange(
        {kIdZephraExportWaypoints, kIdZephraExportRoutes, kIdZephraExportMap, kIdZephraMapName,
         kIdZephraImportWaypoints, kIdZephraImportRoutes, kIdZephraImportTracks},
        [page] { page->UpdateFields(); });
    return page;
}

// The folder is chosen on the first call and kept in m_folder, so a marker file that appears later
// has no effect until the next start. The reference stays valid as long as the feature does.
const Path& CZephraFeature::InitZephraFolder() {
    if (m_folder.empty()) {
        m_folder = UserDataFolder() / "zephra";
        if (FileExists(DataFile("zephra\\marker.txt")) || !CreateFolders(m_folder))
            m_folder = DataFile("zephra");
    }
    // Runs on every call, not just the first, so a folder deleted in the meantime is made again
    // before a file is written to it.
    CreateFolders(m_folder);
    return m_folder;
}

// Sends the objects first and the map second, over separate driver calls. An error in the first
// part keeps the second from starting.
void CZephraFeature::ExportToZephra(const ZephraKinds& kinds, const QString& mapName) {
    if (!kinds.map && !kinds.HasObjects()) {
        return ShowWarning("Please select which types of items you'd like to export to your GPS.",
                           "Nothing Selected to Export");
    }
    // Asked before the wait cursor and the progress appear. It also makes sure that an export area
    // exists, which ExportMap relies on.
    if (kinds.map && !ConfirmMapExport()) return;

    const BackgroundHold hold;
    // kDeclined stands for "no map was sent" from the start, so an export of objects alone ends in
    // the same report as one whose map the user declined.
    MapTransferResult map{MapTransferResult::kDeclined};
    int count = 0;
    {
        // The block ends the cursor and the progress before a report is shown.
        const WaitCursor wait;
        // One step to begin with, two for the objects and one for the connection of the map.
        const int steps = 1 + (kinds.HasObjects() ? 2 : 0) + (kinds.map ? 1 : 0);
        // Objects and map together make 1 + 2 + 1 = 4 steps, a map alone 2. The progress is
        // optional so that TransferMapToZephra can end it early.
        std::optional<ScopedProgress> progress(
            std::in_place, kinds.HasObjects() ? kTransferringObjects : kTransferringMap, steps);
        progress->Step();
        // The objects share the map's error text, so the next line can tell from it whether to go
        // on.
        if (kinds.HasObjects()) count = ExportObjects(kinds, *progress, map.error);
        if (kinds.map && map.error.isEmpty()) map = ExportMap(mapName, progress);
    }

    // The error has to be tested first: when the objects fail, the outcome is still kDeclined.
    if (!map.error.isEmpty()) {
        if (ReportZephraExportError(map.error)) CheckForUpdates();
    } else if (map.outcome == MapTransferResult::kDeclined) {
        ReportZephraExport(kinds, count, m_sent);
    } else {
        ReportZephraMap(map.outcome, m_sent);
    }
}

bool CZephraFeature::ConfirmMapExport() const {
    if (MapView().GetLevel() < kCoarseLevel) {
        ShowWarning(
            "Please zoom to map level 4 or 5 before exporting maps to your GPS.\n\nLevels 4 and 5 "
            "are currently the only ones supported on the Zephra GPS.",
            "Zoom In Before Exporting Maps");
        return false;
    }
    if (!MapView().GetExportArea()) {
        ShowWarning("Please select an area of map before exporting to your GPS.",
                    "No Map Selected for Export");
        return false;
    }
    // Above level 4 the question is skipped, because || stops at the first true operand.
    return MapView().GetLevel() > kCoarseLevel ||
           AskOkCancel(
               "Exporting from map level 4 will only transfer the less detailed\n1:100,000 scale "
               "maps to the Zephra.\n\nIf you wish to export the more detailed 1:24,000 scale "
               "maps,\nplease 'cancel' and zoom to map level 5 before exporting.",
               "Export Without Detailed 24K Maps?", Icon::Question);
}

// Writes the objects to the GPX file, then has the driver send it. An empty document gives 0 with
// no error and nothing is sent. When only the sending fails, the count is still returned, so
// callers must look at `error`. Both steps are taken in every case, to match the 2 that
// ExportToZephra counts for objects.
int CZephraFeature::ExportObjects(const ZephraKinds& kinds, ScopedProgress& progress,
                                  QString& error) {
    // Cleared first, so a send that fails leaves no counts from an earlier one.
    m_sent = {};
    CGpxExchange bridge(GetGpxFile(), kZephraGpxSymbols);
    const int count = bridge.ExportFromDocument(kinds.waypoints, kinds.routes, "1.1");
    SettleAndStep(progress);
    if (count == CGpxExchange::kFailed) error = bridge.GetErrorText();
    if (count > 0 && !ExportGpx(GetGpxFile())) error = GetLastError();
    if (count > 0 && error.isEmpty()) m_sent = GetSendOutcome();
    SettleAndStep(progress);
    return count;
}

MapTransferResult CZephraFeature::ExportMap(const QString& name,
                                            std::optional<ScopedProgress>& progress) {
    // Checked before the name becomes part of a file path and before the handheld is connected for
    // the map.
    if (const QString complaint = CheckZephraMapName(name); !complaint.isEmpty()) {
        ShowWarning(complaint, "Map Export Failed");
        return {MapTransferResult::kError, complaint};
    }
    // The area is dereferenced without a test; ConfirmMapExport has already refused an export
    // without one.
    return TransferMapToZephra(MapView(), MapView().GetExportArea()->rect, name, InitZephraFolder(),
                               progress);
}

void CZephraFeature::ImportFromZephra(const ZephraKinds& kinds) {
    if (!kinds.HasObjects()) {
        return ShowWarning("Please select which types of items you'd like to import from your GPS.",
                           "Nothing Selected to Import");
    }
    const BackgroundHold hold;
    QString error;
    ImportReport report;
    {
        const WaitCursor wait;
        ScopedProgress progress(kTransferringObjects, kImportSteps);
        SettleAndStep(progress);
        report = ImportObjects(kinds, progress, error);
        SettleAndStep(progress);
        // A last pause, so that an exchange started right after this one finds the handheld ready.
        if (progress.OwnsBand()) SleepFor(kSettlingTime);
    }
    if (error.isEmpty()) return ReportZephraImport(report);
    if (ReportZephraImportError(error)) CheckForUpdates();
}

// Has the driver fill the GPX file, then reads that file into the document. If the driver fails,
// the file is not read and the report is empty. If the reading fails, a report is still returned,
// but ImportFromZephra shows only the error.
ImportReport CZephraFeature::ImportObjects(const ZephraKinds& kinds, ScopedProgress& progress,
                                           QString& error) {
    if (!ImportGpx(GetGpxFile(), kinds.waypoints, kinds.routes, kinds.tracks)) {
        error = GetLastError();
        return {};
    }
    progress.Step();
    CGpxExchange bridge(GetGpxFile(), kZephraGpxSymbols);
    // The file is what the handheld holds, which may be what came into the map before under a
    // name that the user gave it at the clash question.
    bridge.ReadAsReceiversOwn(GetReceiverTraits().samePlaceFeet);
    if (bridge.ImportToDocument(kinds.waypoints, kinds.routes, kinds.tracks) ==
        CGpxExchange::kFailed) {
        error = bridge.GetErrorText();
    }
    return bridge.GetImportReport();
}

void CZephraFeature::CheckForUpdates() const { Commands().Execute(kIdCheckForUpdates); }

// Connects only to see whether the handheld answers and lets go at once, so the next exchange can
// connect afresh. After a failed connection there is nothing to disconnect.
bool CZephraFeature::TestConnection() {
    if (ZephraConnect() < 0) return false;
    ZephraDisconnect();
    return true;
}

bool CZephraFeature::ExportGpx(const Path& file) { return ZephraExportGPX(file) >= 0; }

bool CZephraFeature::ImportGpx(const Path& file, bool waypoints, bool routes, bool tracks) {
    return ZephraImportGPX(file, waypoints, routes, tracks) >= 0;
}

QString CZephraFeature::GetLastError() const { return ZephraGetLastError(); }

ZephraSendOutcome CZephraFeature::GetSendOutcome() const { return ZephraGetSendOutcome(); }

}  // namespace kest

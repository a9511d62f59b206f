#include "transfer/ui/receiver_transfer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "gps/eagle/eagle_start.h"
#include "gps/garmin/garmin_drive.h"
#include "gps/halvoren/usb_exchange_choices.h"
#include "gps/link/link_factory.h"
#include "gps/link/transfer_support.h"
#include "gps/plan/receiver_names.h"
#include "gps/plan/upload_lines.h"
#include "gps/suunto/gps_suunto_link.h"
#include "gps/ui/device_usb_export.h"
#include "gps/ui/device_usb_import.h"
#include "platform/base/paths.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "transfer/gpx/gpx_reader.h"
#include "transfer/receiver/receiver_texts.h"
#include "transfer/receiver/zephra_gateway.h"
#include "transfer/ui/eagle_first_number_dlg.h"

namespace kest {
namespace {

using namespace receiver_text;

constexpr char kReceiverGpxVersion[] = "1.1";

/// One operation of a link, which appends its line to the text that it is given.
struct Step {
    bool wanted;
    std::function<bool(QString*)> run;
};

/// Runs the wanted steps, and gives up at the first failure when `untilFailure`, to spare the
/// user the time limits of the others. A transfer that the user called off is no failure: it
/// keeps what arrived, adds `calledOff` and ends. An upload asks whether to go on before its first
/// step sends anything, so kCalledOff says that nothing was sent.
TransferOutcome RunSteps(const std::vector<Step>& steps, const QString& failure, bool untilFailure,
                         const char* calledOff) {
    ResetCalledOff();
    TransferOutcome outcome;
    for (const Step& step : steps) {
        if (!step.wanted) continue;
        const bool done = step.run(&outcome.summary);
        if (WasCalledOff()) {
            outcome.summary += calledOff;
            break;
        }
        if (done) continue;
        outcome.failure = failure;
        if (untilFailure) break;
    }
    return outcome;
}

TransferOutcome RunUntilFailure(const std::vector<Step>& steps,
                                const QString& failure = kStoppedResponding,
                                const char* calledOff = kCalledOffImport) {
    return RunSteps(steps, failure, true, calledOff);
}

TransferOutcome RunAll(const std::vector<Step>& steps, const QString& failure,
                       const char* calledOff = kCalledOffImport) {
    return RunSteps(steps, failure, false, calledOff);
}

/// A Garmin has no query that every model answers, so its first transfer is the test. An upload
/// asks whether to go on with `agrees`, once the link knows the receiver's record types.
TransferOutcome RunGarminSteps(CGpsLink& link, const std::vector<Step>& steps,
                               const char* calledOff = kCalledOffImport,
                               const std::function<bool()>& agrees = {}) {
    if (Prefs().GPSSettings.Model < 0) link.GarminGetCapabilities();
    if (agrees && !agrees()) return {kCalledOff, {}};
    TransferOutcome outcome = RunUntilFailure(steps, kStoppedResponding, calledOff);
    if (!outcome.failure.isEmpty() && outcome.summary.isEmpty()) outcome.failure = kNotResponding;
    return outcome;
}

/// Why a link did not open. A Roventa's drive, a maker's library and a port whose receiver is not
/// plugged in are no port or connection that the user could free.
const char* OpenFailure(const CGpsLink& link) {
    if (ReceiverIsRoventa() || GetReceiverTraits().ownLibrary) return kNotResponding;
    if (Prefs().GPSSettings.UseUSB) return kNoUsbConnection;
    return link.PortIsMissing() ? kNotResponding : kPortInUse;
}

/// Opens the link and makes sure of an answer where the make has a way to ask. Null on success.
const char* Connect(CGpsLink& link) {
    if (!link.OpenLink()) return OpenFailure(link);
    const bool asks = GetReceiverTraits().identification == Identification::kBeforeTransfers;
    return asks && !link.Identify(nullptr) ? kNotResponding : nullptr;
}

// Downloads.

bool ChooseRoventaFilesToRead(ImportKinds& kinds) {
    UsbExchangeChoices& choices = GetUsbExchangeChoices();
    choices.importRoot = GetUsbStorage().driveRoot;
    choices.importWaypoints = kinds.waypoints;
    choices.importRoutes = kinds.routes;
    choices.importTracks = kinds.HasTracks();
    if (CDeviceUsbImport().Run() != HalvorenUSBDlg::kAccepted) return false;

    kinds.waypoints = choices.importWaypoints;
    kinds.routes = choices.importRoutes;
    if (choices.importTracks != kinds.HasTracks()) {
        kinds.tracksAsWaypoints = false;
        kinds.tracksAsRoutes = choices.importTracks;
    }
    return true;
}

TransferOutcome DownloadFromHalvoren(CGpsLink& link, ImportKinds kinds) {
    if (ReceiverIsRoventa() && !ChooseRoventaFilesToRead(kinds)) return {};
    const std::vector<Step> steps = {
        {kinds.waypoints, [&](QString* text) { return link.HalvorenDownloadWaypoints(text); }},
        {kinds.routes,
         [&](QString* text) { return link.HalvorenDownloadRoutes(text, kinds.waypoints); }},
        {kinds.HasTracks(), [&](QString* text) {
             return link.HalvorenDownloadTracks(text, kinds.tracksAsWaypoints,
                                                kinds.tracksAsRoutes);
         }}};
    if (!ReceiverIsRoventa()) return RunUntilFailure(steps);
    return RunAll(steps, "A file that you chose on the GPS is missing, empty or cannot be read.");
}

TransferOutcome DownloadFromGarmin(CGpsLink& link, const ImportKinds& kinds) {
    return RunGarminSteps(
        link, {{kinds.waypoints, [&](QString* text) { return link.GarminDownloadWaypoints(text); }},
               {kinds.routes, [&](QString* text) { return link.GarminDownloadRoutes(text); }},
               {kinds.HasTracks(), [&](QString* text) {
                    return link.GarminDownloadTracks(text, kinds.tracksAsWaypoints,
                                                     kinds.tracksAsRoutes);
                }}});
}

TransferOutcome DownloadFromEagle(CGpsLink& link, const ImportKinds& kinds) {
    return RunUntilFailure(
        {{kinds.waypoints, [&](QString* text) { return link.EagleDownloadWaypoints(text); }},
         {kinds.routes, [&](QString* text) { return link.EagleDownloadRoutes(text); }},
         {kinds.HasTracks(), [&](QString* text) {
              return link.EagleDownloadTracks(text, kinds.tracksAsWaypoints, kinds.tracksAsRoutes);
          }}});
}

/// A Suunto's downloads have their own way in, ImportFromSuunto.
TransferOutcome Download(CGpsLink& link, const ImportKinds& kinds) {
    switch (GetReceiverMake()) {
    case ReceiverMake::kGarmin:
        return DownloadFromGarmin(link, kinds);
    case ReceiverMake::kHalvoren:
        return DownloadFromHalvoren(link, kinds);
    default:
        return DownloadFromEagle(link, kinds);
    }
}

/// A file of what a receiver holds, which may be what came into the document before under a name
/// that the user gave it at the clash question.
TransferOutcome ImportReceiversGpx(const Path& file, const ImportKinds& kinds,
                                   const GpxSymbolNames& symbols) {
    CGpxExchange bridge(file, symbols);
    bridge.ReadAsReceiversOwn(GetReceiverTraits().samePlaceFeet);
    return bridge.ImportToDocument(kinds) == CGpxExchange::kFailed
               ? TransferOutcome::Failure(bridge.GetErrorText())
               : TransferOutcome::Imported(bridge.GetImportReport());
}

TransferOutcome ImportFromZephra(CZephraGateway& zephra, const ImportKinds& kinds) {
    const Path file = zephra.GetGpxFile();
    if (!zephra.ImportGpx(file, kinds.waypoints, kinds.routes, kinds.HasTracks())) {
        return TransferOutcome::Failure(zephra.GetLastError());
    }
    return ImportReceiversGpx(file, kinds, kZephraGpxSymbols);
}

// Uploads.

/// Why `data` is more than the receiver holds; empty if it fits. Routes longer than the receiver
/// takes count only `withRouteLengths`.
QString DescribeOverflow(const GpsData& data, bool withRouteLengths) {
    const GpsSettingsPrefs& receiver = Prefs().GPSSettings;
    const auto tooMany = [](const QString& what, qsizetype count, qsizetype limit) {
        return QString("Your GPS receiver holds only %1 %2, but you are about to send %3.")
            .arg(QString::number(limit), what, QString::number(count));
    };
    if (std::ssize(data.waypoints) > receiver.MaxWaypoints) {
        return tooMany("waypoints", std::ssize(data.waypoints), receiver.MaxWaypoints);
    }
    if (std::ssize(data.routes) > receiver.MaxRoutes) {
        return tooMany("routes", std::ssize(data.routes), receiver.MaxRoutes);
    }
    const qsizetype perRoute = qsizetype{receiver.MaxLegs} + 1;
    if (!withRouteLengths) return {};
    for (const GpsRouteRecord& route : data.routes) {
        if (std::ssize(route.points) > perRoute) {
            return tooMany("waypoints in a route", std::ssize(route.points), perRoute);
        }
    }
    return {};
}

bool AgreesToOverflow(const GpsData& data, bool withRouteLengths = true) {
    const QString overflow = DescribeOverflow(data, withRouteLengths);
    return overflow.isEmpty() ||
           AskYesNo(overflow + "\n\nDo you want to continue?", kWarningCaption, Icon::Warning);
}

/// A Garmin's link and a Halvoren or its files are read before an upload, which then asks about
/// the waypoints that will not fit beside those that the receiver holds.
bool UploadWeighsHeldWaypoints() {
    return ReceiverIs(ReceiverMake::kGarmin) ||
           (ReceiverIs(ReceiverMake::kHalvoren) && !ReceiverIsZephra());
}

/// Whether the upload asks about routes longer than the receiver takes once it read what the
/// receiver holds, so that a route that is there already is not asked about again; the wizard asks
/// before the link opens for a Zephra.
bool UploadWeighsRouteLengths() { return !ReceiverIsZephra(); }

struct Upload {
    explicit Upload(ExportScope scope)
        : selectedOnly(scope == ExportScope::SelectedWaypoints),
          activeOnly(scope == ExportScope::ActiveRoute),
          waypoints(HasWaypoints(scope) && !ChooseWaypoints(selectedOnly).empty()),
          routes(HasRoutes(scope) && !ChooseRoutes(activeOnly).empty()) {}

    bool HasAllWaypoints() const { return waypoints && !selectedOnly; }

    bool selectedOnly;
    bool activeOnly;
    bool waypoints;
    bool routes;
};

bool ChooseRoventaFilesToWrite(Upload& upload) {
    UsbExchangeChoices& choices = GetUsbExchangeChoices();
    choices.exportRoot = GetUsbStorage().driveRoot;
    choices.exportWaypoints = upload.waypoints;
    choices.exportRoutes = upload.routes;
    CDeviceUsbExport controller;
    controller.CheckAddButtons();
    if (controller.Run() != HalvorenUSBDlg::kAccepted || choices.exchangeCancelled) return false;
    upload.waypoints = choices.exportWaypoints;
    upload.routes = choices.exportRoutes;
    return true;
}

/// Asks, before the first step sends anything, about the routes of `upload` that are longer than
/// the receiver takes and that it does not hold already (AgreesToLongRoutes), for which `readHeld`
/// reads what it holds; that is read only where there are such routes.
bool AgreesToLongRoutesOf(const Upload& upload,
                          const std::function<std::optional<HeldRoutePlaces>()>& readHeld) {
    if (!upload.routes) return true;
    const GpsRouteList routes = ChooseRoutes(upload.activeOnly);
    // Where the receiver did not answer, the first step says so.
    return !HasLongRoute(routes) ||
           AgreesToLongRoutes(routes, readHeld().value_or(HeldRoutePlaces{}));
}

TransferOutcome UploadToGarmin(CGpsLink& link, const Upload& upload) {
    return RunGarminSteps(
        link,
        {{upload.waypoints,
          [&](QString* text) { return link.GarminUploadWaypoints(upload.selectedOnly, text); }},
         {upload.routes,
          [&](QString* text) { return link.GarminUploadRoutes(upload.activeOnly, text); }}},
        kCalledOff, [&] {
            return AgreesToLongRoutesOf(upload, [&] { return link.GarminReadHeldRoutePlaces(); });
        });
}

TransferOutcome UploadToHalvoren(CGpsLink& link, Upload upload) {
    if (ReceiverIsRoventa() && !ChooseRoventaFilesToWrite(upload)) return {kCalledOff, {}};
    if (!AgreesToLongRoutesOf(upload, [&] { return link.HalvorenReadHeldRoutePlaces(); }))
        return {kCalledOff, {}};
    const std::vector<Step> steps = {
        {upload.waypoints,
         [&](QString* text) { return link.HalvorenUploadWaypoints(upload.selectedOnly, text); }},
        {upload.routes, [&](QString* text) {
             return link.HalvorenUploadRoutes(upload.activeOnly, text, upload.HasAllWaypoints());
         }}};
    if (!ReceiverIsRoventa()) return RunUntilFailure(steps, kStoppedResponding, kCalledOff);
    return RunAll(steps, "KEST! could not write the file on the GPS. It may be full or locked.",
                  kCalledOff);
}

/// The points of each route of `upload`, when they go with the routes.
std::vector<WaypointList> EagleRoutePointsOf(const Upload& upload) {
    std::vector<WaypointList> routes;
    if (!upload.waypoints && upload.routes) {
        for (const CKestGpsRoute* route : ChooseRoutes(upload.activeOnly)) {
            routes.push_back(route->GetWaypoints());
        }
    }
    return routes;
}

/// What `upload` puts into consecutive slots: its waypoints, or else the points of its routes.
WaypointList EagleWaypointsOf(const Upload& upload) {
    if (upload.waypoints) return ChooseWaypoints(upload.selectedOnly);
    WaypointList points;
    for (const WaypointList& route : EagleRoutePointsOf(upload)) {
        std::ranges::copy(route, std::back_inserter(points));
    }
    return points;
}

/// Asks where the upload begins, proposing the first free slot, and asks before a waypoint of the
/// receiver's is replaced or one of the upload's is left out for want of room. Nothing when the
/// user called it off.
std::optional<EagleStart> AskEagleStart(const EagleSlots& contents, const Upload& upload) {
    const EagleSent sent{EagleWaypointsOf(upload), EagleRoutePointsOf(upload), upload.waypoints};
    CEagleFirstNumberDlg dialog;
    const int proposed = ProposeEagleFirstSlot(contents, sent.waypoints) + 1;
    dialog.m_nFirstNumber = proposed;
    if (!dialog.DoModal()) return std::nullopt;
    const EagleStart start{dialog.m_nFirstNumber, dialog.m_bDeleteOthers,
                           dialog.m_nFirstNumber == proposed};
    const EagleStartQuestions questions = PlanEagleStart(contents, sent, start);
    for (const QString& question : {questions.slotsFilled, questions.noRoom}) {
        if (!question.isEmpty() && !AskYesNo(question, kWarningCaption, Icon::Warning)) {
            return std::nullopt;
        }
    }
    return start;
}

/// The waypoints go first, and the routes are sent whatever became of them: each route that
/// cannot go is named.
TransferOutcome UploadToEagle(CGpsLink& link, const Upload& upload) {
    EagleSlots contents;
    if (!link.EagleReadWaypointSlots(contents)) return TransferOutcome::Failure(kStoppedResponding);
    const std::optional<EagleStart> start = AskEagleStart(contents, upload);
    if (!start ||
        !AgreesToLongRoutesOf(upload, [&] { return link.EagleReadHeldRoutePlaces(contents); })) {
        return {kCalledOff, {}};
    }
    TransferOutcome outcome =
        RunAll({{upload.waypoints,
                 [&](QString* text) {
                     return link.EagleUploadWaypoints(upload.selectedOnly, text, start->firstNumber,
                                                      start->deleteOthers, start->keepHeld);
                 }},
                {upload.routes,
                 [&](QString* text) {
                     return link.EagleUploadRoutes(upload.activeOnly, text, start->firstNumber,
                                                   !upload.HasAllWaypoints(), start->deleteOthers,
                                                   start->keepHeld);
                 }}},
               "The GPS did not take everything. It has no room left, or it stopped responding.");
    // A receiver that was unplugged has room for all that it would have taken.
    if (!outcome.failure.isEmpty() && link.PortIsGone()) outcome.failure = kStoppedResponding;
    return outcome;
}

/// The waypoints go to a Suunto as a route of their own, so the routes go before them: a Yes to
/// deleting the receiver's routes would delete that route as well. The result keeps the order
/// of what was chosen, the waypoints first.
TransferOutcome UploadToSuunto(CGpsSuuntoLink& link, const Upload& upload) {
    QString routes;
    TransferOutcome outcome = RunUntilFailure(
        {{upload.routes, [&](QString*) { return link.UploadRoutes(upload.activeOnly, &routes); }},
         {upload.waypoints,
          [&](QString* text) { return link.UploadWaypoints(upload.selectedOnly, text); }}},
        kStoppedResponding, kCalledOff);
    outcome.summary += routes;
    return outcome;
}

TransferOutcome ExportToSuunto(ExportScope scope, bool nad83) {
    const std::unique_ptr<CGpsSuuntoLink> link = MakeSuuntoLink(nad83);
    if (const char* failure = Connect(*link)) return TransferOutcome::Failure(failure);
    return UploadToSuunto(*link, Upload(scope));
}

/// A folder that cannot be made shows as a file that cannot be written.
TransferOutcome WriteGpxForReceiver(const Path& file, ExportScope scope, const QString& receiver,
                                    const GpxSymbolNames& symbols) {
    CreateFolders(file.parent_path());
    return ExportGpxFile(file, scope, kReceiverGpxVersion, "the " + receiver, symbols);
}

/// The routes that the unit holds: those of its own file, and those that the uploads before left
/// in the program's.
HeldRoutePlaces ReadGarminDriveRoutePlaces(const GarminDrive& drive) {
    HeldRoutePlaces places;
    for (const Path& file : {drive.fromUnit, drive.toUnit}) {
        const std::optional<GpsReadResult> held = ReadGpxFile(file);
        if (!held) continue;
        for (const GpsRouteRecord& route : held->data.routes) {
            std::vector<CGeoPoint>& points = places.emplace_back();
            for (const GpsRecord& point : route.points) points.push_back(point.position);
        }
    }
    return places;
}

/// The unit's own file of what it holds.
TransferOutcome ReadGpxForGarminDrive(const GarminDrive& drive, const ImportKinds& kinds) {
    return ImportReceiversGpx(drive.fromUnit, kinds, kGarminGpxSymbols);
}

/// A Garmin's drive gets a file of the program's own, beside the unit's file of what it holds.
/// What that holds already under the same name at the same place is not written again, so that
/// the unit does not hold it twice. An upload writes the file anew, and keeps in it what the
/// uploads before sent, which the unit would lose otherwise; one that cannot be read is written
/// anew only when the user agrees to lose what it holds.
TransferOutcome WriteGpxForGarminDrive(const GarminDrive& drive, ExportScope scope) {
    CGpxExchange bridge(drive.toUnit, kGarminGpxSymbols);
    if (std::optional<GpsReadResult> held = ReadGpxFile(drive.fromUnit)) {
        bridge.SetHeld(std::move(held->data), GetReceiverTraits().samePlaceFeet);
    }
    if (std::optional<GpsReadResult> earlier = ReadGpxFile(drive.toUnit); earlier) {
        if (earlier->Ok()) {
            bridge.KeepEarlier(std::move(earlier->data));
        } else if (!AskYesNo(QString("KEST! cannot read the file in which the exports before left "
                                     "their waypoints and routes on your GPS receiver, %1 (%2). "
                                     "Written anew, it holds only what this export sends, and the "
                                     "receiver no longer has what only that file held.\n\nDo you "
                                     "want to write it anew?")
                                 .arg(FromPath(drive.toUnit), earlier->error),
                             kWarningCaption, Icon::Warning)) {
            return {kCalledOff, {}};
        }
    }
    CreateFolders(drive.toUnit.parent_path());
    const int written = bridge.ExportFromDocument(scope, kReceiverGpxVersion);
    if (written == CGpxExchange::kFailed) return TransferOutcome::Failure(bridge.GetErrorText());
    const GpsCounts& held = bridge.GetHeldCounts();
    const QString sent =
        TransferOutcome::Exported(bridge.GetCounts(), "the Garmin " + drive.description).summary;
    return {JoinUploadLines(
                sent + '\n' + DescribeUpdatedWaypoints(bridge.GetSentAgainCount()), written == 0,
                DescribeHeldWaypoints(held.waypoints) + DescribeHeldRoutes(held.routes)),
            {}};
}

TransferOutcome ExportToZephra(CZephraGateway& zephra, ExportScope scope) {
    const Path file = zephra.GetGpxFile();
    TransferOutcome outcome = WriteGpxForReceiver(file, scope, "Zephra", kZephraGpxSymbols);
    if (!outcome.failure.isEmpty()) return outcome;
    if (!zephra.ExportGpx(file)) return TransferOutcome::Failure(zephra.GetLastError());
    outcome.summary = DescribeZephraSend(zephra.GetSendOutcome());
    return outcome;
}

}  // namespace

bool CanTransferWithReceiver() {
    if (ReceiverIsZephra()) return CZephraGateway::Newest() != nullptr;
    return GetReceiverTraits().transfers;
}

TransferOutcome ImportFromReceiver(ImportKinds kinds, bool nad83) {
    if (!CanTransferWithReceiver()) return TransferOutcome::Failure(kNotSupported);
    const TransferScope busy;
    if (ReceiverIsZephra()) return ImportFromZephra(*CZephraGateway::Newest(), kinds);

    const std::unique_ptr<CGpsLink> link = MakeGpsLink(nad83);
    if (const char* failure = Connect(*link)) return TransferOutcome::Failure(failure);
    if (const std::optional<GarminDrive>& drive = link->GetGarminDrive())
        return ReadGpxForGarminDrive(*drive, kinds);
    TransferOutcome outcome = Download(*link, kinds);
    link->CloseLink();
    if (const QString settled = SettledText(FinishImport()); !settled.isEmpty())
        outcome.summary += settled + '\n';
    return outcome;
}

TransferOutcome ImportFromSuunto(const ImportKinds& kinds, bool nad83) {
    const TransferScope busy;
    const std::unique_ptr<CGpsSuuntoLink> link = MakeSuuntoLink(nad83);
    if (const char* failure = Connect(*link)) return TransferOutcome::Failure(failure);
    return RunAll({{kinds.waypoints, [&](QString* text) { return link->DownloadWaypoints(text); }},
                   {kinds.routes, [&](QString* text) { return link->DownloadRoutes(text); }},
                   {kinds.HasTracks(),
                    [&](QString* text) {
                        return link->DownloadTracks(text, kinds.tracksAsWaypoints,
                                                    kinds.tracksAsRoutes);
                    }}},
                  kStoppedResponding);
}

TransferOutcome ExportToReceiver(ExportScope scope, bool nad83) {
    if (!CanTransferWithReceiver()) return TransferOutcome::Failure(kNotSupported);
    const TransferScope busy;
    if (ReceiverIsZephra()) return ExportToZephra(*CZephraGateway::Newest(), scope);
    if (GetReceiverTraits().ownLibrary) return ExportToSuunto(scope, nad83);

    const std::unique_ptr<CGpsLink> link = MakeGpsLink(nad83);
    if (const char* failure = Connect(*link)) return TransferOutcome::Failure(failure);
    const Upload upload(scope);
    if (const std::optional<GarminDrive>& drive = link->GetGarminDrive()) {
        // As the wizard weighs them for other makes: the document's waypoints alone.
        GpsData waypoints;
        waypoints.waypoints = CollectFromDocument(scope).waypoints;
        if (!AgreesToOverflow(waypoints) ||
            !AgreesToLongRoutesOf(upload, [&] { return ReadGarminDriveRoutePlaces(*drive); })) {
            return {kCalledOff, {}};
        }
        return WriteGpxForGarminDrive(*drive, scope);
    }
    switch (GetReceiverMake()) {
    case ReceiverMake::kGarmin:
        return UploadToGarmin(*link, upload);
    case ReceiverMake::kHalvoren:
        return UploadToHalvoren(*link, upload);
    default:
        return UploadToEagle(*link, upload);
    }
}

bool AgreesToWhatWillNotFit(ExportScope scope) {
    GpsData data = CollectFromDocument(scope);
    // A Garmin's drive is asked when its link is open, which is when it shows as one.
    if (UploadWeighsHeldWaypoints()) data.waypoints.clear();
    return AgreesToOverflow(data, !UploadWeighsRouteLengths());
}

int GetNameLengthOnReceiver() {
    // A Suunto's library gets whole fields of names, as they were typed.
    if (GetReceiverTraits().ownLibrary) return static_cast<int>(SuuntoNameLength());
    return std::max(Prefs().GPSSettings.MaxWaypointChars, 1);
}

GpsNameLimits GetNameLimitsOnReceiver() {
    QString accepted = Prefs().GPSSettings.AcceptedChars;
    if (GetReceiverTraits().ownLibrary) {
        // After the last capital, where a reader looks for them.
        qsizetype at = accepted.size();
        while (at > 0 && !accepted[at - 1].isUpper()) --at;
        if (at == 0) at = accepted.size();
        QString small;
        for (char16_t c = u'a'; c <= u'z'; ++c) {
            if (!accepted.contains(QChar(c))) small += QChar(c);
        }
        accepted.insert(at, small);
    }
    return {accepted, GetNameLengthOnReceiver()};
}

QString GetNameOnReceiver(const CKestWaypoint& waypoint) {
    if (GetReceiverTraits().ownLibrary) return FromCp1252(ToSuuntoName(waypoint.GetName()));
    const auto size = static_cast<size_t>(GetNameLengthOnReceiver());
    return FromCp1252(CutReceiverName(ToReceiverName(waypoint.GetName()), size));
}

std::vector<WaypointList> FindNameClashes(ExportScope scope) {
    // Some makes' uploads give such waypoints names of their own. A Zephra is a Halvoren, and
    // takes whole names.
    if (GetReceiverTraits().namesUnique) return {};
    const Upload upload(scope);
    WaypointList sent;
    if (upload.waypoints) sent = ChooseWaypoints(upload.selectedOnly);
    if (upload.routes) {
        for (const CKestGpsRoute* route : ChooseRoutes(upload.activeOnly)) {
            std::ranges::copy(route->GetWaypoints(), std::back_inserter(sent));
        }
    }

    std::vector<WaypointList> groups;
    std::unordered_map<QString, size_t> groupOfName;
    for (CKestWaypoint* waypoint : sent) {
        const QString name = GetNameOnReceiver(*waypoint);
        // One left with no name goes under a number of its own where the make gives one.
        if (name.isEmpty() && GetReceiverTraits().numbersNameless) continue;
        const auto [entry, isNew] = groupOfName.try_emplace(name, groups.size());
        if (isNew) groups.emplace_back();
        WaypointList& group = groups[entry->second];
        if (std::ranges::find(group, waypoint) == group.end()) group.push_back(waypoint);
    }
    std::erase_if(groups, [](const WaypointList& group) { return group.size() < 2; });
    return groups;
}

}  // namespace kest

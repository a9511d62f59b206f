/*
 * Builds the pages of the export wizard and the checks that run when each is left. The path goes
 * from destination to scope and then to one of the receiver, text or GPX pages, which is the last.
 * The controls write into m_settings, m_scope and m_gpx11, and a page's leave check can hold the
 * user there by returning false. The wizard gathers choices and a file path but writes no file
 * itself; the receiver checks may, however, rename waypoints in the document.
 */
#include "transfer/ui/gps_export_wizard.h"

#include <ranges>

#include "document/document_hosts.h"
#include "document/kest_doc.h"
#include "document/objects/kest_waypoint.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "transfer/receiver/receiver_texts.h"
#include "transfer/text/gps_text.h"
#include "transfer/ui/receiver_panel.h"
#include "transfer/ui/receiver_transfer.h"

namespace kest {
namespace {

// The index of a text is the number of its ExportScope, as AddScopePage casts one to the other, so
// both must keep the same order.
constexpr const char* kScopeTexts[] = {"&All Waypoints and Routes", "All &Waypoints", "All &Routes",
                                       "Only the &Selected Waypoints in the GPS List",
                                       "Only the A&ctive Route (Displayed in Red)"};

/// A receiver's list of clashes would seldom be longer, and a message box has no scroll bar.
constexpr qsizetype kClashesShown = 5;

GpsCounts CountIn(ExportScope scope) { return CountObjects(CollectFromDocument(scope)); }

/// Whether the upload sends `name` as it stands, in the length that it gives names, which for a
/// Suunto is not that of the model's settings.
bool FitsReceiver(const QString& name) {
    // Length alone is not enough: a short name with a character that is not valid in a GPS name is
    // unfit too.
    return name.size() <= GetNameLengthOnReceiver() && CKestDoc::IsValidGpsName(name);
}

QString Quoted(const QString& text) { return '"' + text + '"'; }

QString DescribeNameClashes(const std::vector<WaypointList>& clashes) {
    QStringList lines;
    // Each group becomes one line such as "Camp north", "Camp nook" as "CAMPNO". Its members share
    // the name on the receiver, so the first can stand for all, and a group must not be empty.
    // With 7 groups, five are listed and "and more" follows.
    for (const WaypointList& group : clashes | std::views::take(kClashesShown)) {
        QStringList names;
        for (const CKestWaypoint* waypoint : group) names << Quoted(waypoint->GetName());
        lines << JoinAsList(names) + " as " + Quoted(GetNameOnReceiver(*group.front()));
    }
    if (std::ssize(clashes) > kClashesShown) lines << "and more";
    // The names go in with the last arg call, so that a "%1" inside a waypoint name is not taken
    // for a placeholder.
    return QString(
               "Your GPS receiver takes waypoint names of up to %1 characters, without the "
               "characters that it does not accept. These waypoints would reach it under one "
               "name, and it would keep only one of them:\n\n%2")
        .arg(GetNameLengthOnReceiver())
        .arg(lines.join(u'\n'));
}

/// Runs the document's name check on each waypoint of `clashes` whose name the receiver cannot
/// take as it stands. False when the user cancelled one.
bool RenameUnfitWaypoints(const std::vector<WaypointList>& clashes) {
    CKestDoc& document = *GetActiveDocument();
    // A reference to the document's own list, not a copy, so that the search below sees what
    // earlier name checks removed.
    const CWaypointList& present = document.m_rootGroup.m_lstWaypoints;
    bool renamed = false;
    bool cancelled = false;
    // The search compares pointers alone and comes before GetName, so a waypoint that is no longer
    // in the document is never asked for its name. After a cancel the loop runs on but skips the
    // rest.
    for (CKestWaypoint* waypoint : clashes | std::views::join) {
        // The check may have let a waypoint replace this one.
        if (cancelled || std::ranges::find(present, waypoint) == present.end() ||
            FitsReceiver(waypoint->GetName())) {
            continue;
        }
        // Checks against the receiver's limits, the ones that made the name unfit, and not those
        // of the settings. An empty result means that the user cancelled.
        const QString name = document.ValidateWaypointName(
            waypoint->GetName(), document.MakeUniqueWaypointName(), waypoint,
            CKestDoc::NameRule::FitAndUnique, GetNameLimitsOnReceiver);
        cancelled = name.isEmpty();
        if (!cancelled) waypoint->SetName(name);
        renamed = renamed || !cancelled;
    }
    // Also runs after a cancel, because the names accepted before it stay changed and the views
    // have to follow.
    if (renamed) {
        document.OnObjectsChanged(nullptr, false);
        RepaintMapView();
    }
    return !cancelled;
}

// Tells whether renaming can be offered at all: RenameUnfitWaypoints skips names that fit, so a
// clash among fitting names is left for the user.
bool HasUnfitName(const std::vector<WaypointList>& clashes) {
    return std::ranges::any_of(clashes, [](const WaypointList& group) {
        return std::ranges::any_of(group,
                                   [](auto* each) { return !FitsReceiver(each->GetName()); });
    });
}

}  // namespace

CGpsExportWizard::CGpsExportWizard(const GpsExportPrefs& settings, ExportScope scope,
                                   const std::function<void()>& changeSettings)
    : CTransferWizard("Export Wizard"),
      m_settings(settings),
      m_scope(scope),
      m_gpx11(Prefs().ImportExport.GPXExportFormat == "1.1") {
    // Brings a stored number outside the known places back to the nearest one, so that the
    // branches on the destination have a valid value. This changes the wizard's own copy of the
    // settings.
    m_settings.Destination = std::clamp<int>(m_settings.Destination, kReceiverPlace, kGpxFilePlace);
    AddDestinationPage();
    AddScopePage();
    AddReceiverPage(changeSettings);
    AddTextPage();
    AddGpxPage();
}

void CGpsExportWizard::AddDestinationPage() {
    CTransferPage& page = AddPage(kDestinationPage, "Destination",
                                  "Where do you want to export waypoints and GPS routes to?");
    page.SetContent(Column(
        {page.PlaceChoice(m_settings.Destination),
         Paragraph("To export a freehand route, first make a GPS route from it."), kStretch}));
    page.m_nextPage = [] { return kScopePage; };
}

void CGpsExportWizard::AddScopePage() {
    CTransferPage& page =
        AddPage(kScopePage, "What to Export", "Which waypoints and routes do you want to export?");
    std::vector<LayoutItems> rows;
    for (int i = 0; i < std::ssize(kScopeTexts); ++i) {
        const auto scope = static_cast<ExportScope>(i);
        const GpsCounts counts = CountIn(scope);
        QWidget* button = page.RadioButton(kIdFirstScope + i, kScopeTexts[i], m_scope, scope);
        QWidget* amount = Label(counts.Total() > 0 ? counts.ToText() : "none");
        // A scope without objects is shown as "none" and cannot be picked. The counts are taken
        // once, when the wizard is built.
        for (QWidget* each : {button, amount}) each->setEnabled(counts.Total() > 0);
        rows.push_back({Row({button, Space()}), amount});
    }
    page.SetContent(Column({Group({}, Row({Grid(rows), kStretch})), kStretch}));
    page.m_onLeave = [this] {
        // Still needed although empty scopes are disabled: the scope passed to the constructor may
        // itself be empty and stays selected until the user picks another.
        if (CountIn(m_scope).Total() > 0) return true;
        ShowWarning("There are no waypoints or GPS routes to export.");
        return false;
    };
    page.m_nextPage = [this] {
        if (m_settings.Destination == kReceiverPlace) return kReceiverPage;
        // The clipboard and a text file share the text page, which tells them apart when it is
        // left.
        return m_settings.Destination == kGpxFilePlace ? kGpxPage : kTextPage;
    };
}

void CGpsExportWizard::AddReceiverPage(const std::function<void()>& changeSettings) {
    CTransferPage& page =
        AddPage(kReceiverPage, "Receiver",
                "Connect your GPS receiver and switch it on. Finish uploads the data.");
    page.SetContent(
        Column({new CReceiverPanel(changeSettings),
                page.DatumChoice("Datum That the Receiver Expects", m_settings.NAD83), kStretch}));
    page.m_onLeave = [this] {
        // Stops at the first check that fails. Names come before capacity, so the question about
        // what will not fit is asked once the renaming is done.
        return CheckReceiver() && ConfirmWaypointNames() && ConfirmCapacity();
    };
}

void CGpsExportWizard::AddTextPage() {
    CTransferPage& page = AddPage(kTextPage, "Text Format", "How do you want the text written?");
    page.SetContent(Column(
        {Group(
             "Format",
             Column(page.RadioButtons(
                 m_settings.ExportFormat,
                 {{kIdKestText, "&KEST! GPS data, which KEST! imports without any questions"},
                  {kIdTable, "A &comma-separated table in decimal degrees, for other programs"}}))),
         Row({page.DatumChoice("Datum", m_settings.NAD83),
              page.TimeZoneChoice(m_settings.LocalTime)}),
         kStretch}));
    page.m_onLeave = [this] {
        const bool table = m_settings.ExportFormat == static_cast<int>(TextStyle::Table);
        // The clipboard needs no file, so the page can be left at once; otherwise a cancelled file
        // dialog keeps the user on it.
        return m_settings.Destination == kClipboardPlace ||
               ChooseFile("Export Text File", kTextFilter, table ? "csv" : "txt");
    };
}

void CGpsExportWizard::AddGpxPage() {
    CTransferPage& page = AddPage(kGpxPage, "GPX Format", "Finish lets you name the file.");
    page.SetContent(
        Column({Group("Version", Column(page.RadioButtons(
                                     m_gpx11, {{kIdGpx10, "GPX 1.&0"}, {kIdGpx11, "GPX 1.&1"}}))),
                Paragraph("A GPX file always has its positions in WGS84 and its times in UTC."),
                kStretch}));
    page.m_onLeave = [this] { return ChooseFile("Export GPX File", kGpxFilter, "gpx"); };
}

bool CGpsExportWizard::ConfirmCapacity() const {
    if (AgreesToWhatWillNotFit(m_scope)) return true;
    ShowMessage(receiver_text::kCalledOff);
    return false;
}

// Lets the upload go on only when no two waypoints would share a name on the receiver. If some
// names do not fit, it offers to rename those and then looks again; declining or cancelling calls
// the upload off.
bool CGpsExportWizard::ConfirmWaypointNames() const {
    std::vector<WaypointList> clashes = FindNameClashes(m_scope);
    if (clashes.empty()) return true;
    if (HasUnfitName(clashes)) {
        if (!AskYesNo(DescribeNameClashes(clashes) + "\n\nDo you want to rename them now?",
                      kWarningCaption, Icon::Warning) ||
            !RenameUnfitWaypoints(clashes)) {
            ShowMessage(receiver_text::kCalledOff);
            return false;
        }
        // Searched afresh, since a new name may have ended a clash, a waypoint may have been
        // replaced, or clashes among fitting names may remain.
        clashes = FindNameClashes(m_scope);
        if (clashes.empty()) return true;
    }
    ShowWarning(DescribeNameClashes(clashes) +
                "\n\nPlease rename them so that the receiver can tell them apart.");
    return false;
}

bool CGpsExportWizard::ChooseFile(const QString& title, const QString& filter,
                                  const QString& extension) {
    const CKestDoc& document = *GetActiveDocument();
    const QString& lastTextFile = Prefs().GPSExport.TXTPath;
    // Only a text file starts in the folder of the last text export. A GPX file, or a first text
    // export, starts in the document folder.
    const bool asLastTime = m_settings.Destination == kTextFilePlace && !lastTextFile.isEmpty();
    // The proposed name is the document title without its extension plus the new one: a title
    // "Lakes.abc" with "csv" gives "Lakes.csv".
    const auto choice = ChooseFileToSave(
        {.title = title,
         .filter = filter,
         .folder = asLastTime ? ToPath(lastTextFile).parent_path()
                              : ToPath(document.GetAppHost().GetDocumentFolder()),
         .fileName = FromPath(ToPath(document.GetDocTitle()).stem()) + '.' + extension,
         .defaultExtension = extension});
    // A cancelled dialog leaves the earlier path in place; the false result keeps the page open.
    if (choice) m_file = choice->path;
    return choice.has_value();
}

}  // namespace kest

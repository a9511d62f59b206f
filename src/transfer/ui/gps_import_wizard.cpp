/*
 * Builds the pages of the import wizard and reads the chosen source while the user goes through
 * them. Leaving the source page runs ReadSource, which either fills m_data at once or keeps a text
 * of unknown layout in m_foreignText. Such a text passes through the layout and columns pages, and
 * is parsed when the latter is left. A receiver has its own page and is not read here, so m_data
 * stays empty for it. All paths end on the page that asks which kinds to import.
 */
#include "transfer/ui/gps_import_wizard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>

#include "document/kest_doc.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "transfer/import_report.h"
#include "transfer/text/delimited_line.h"
#include "transfer/text/gps_text.h"
#include "transfer/transfer_file.h"
#include "transfer/ui/column_table.h"
#include "transfer/ui/receiver_panel.h"

namespace kest {
namespace {

constexpr Space kIndent{22};
constexpr int kHighestFirstLine = 99999;
constexpr int kWidestGapFeet = 9999999;

constexpr std::pair<char, const char*> kDelimiters[] = {
    {',', "Comma"}, {'\t', "Tab"}, {';', "Semicolon"}, {' ', "Space"}, {'|', "Vertical bar"}};

// Ties a list of separators to `delimiter`. Both lambdas keep a reference to it, so it must live
// as long as the form.
QComboBox* MakeDelimiterList(Form& form, int id, char& delimiter) {
    auto* list = WithId(id, new QComboBox);
    for (const auto& [character, name] : kDelimiters) list->addItem(name, int{character});
    // A separator from the settings that is not among the named ones is added as itself, so the
    // lookup below finds an entry for it.
    if (list->findData(int{delimiter}) < 0)
        list->addItem(QString(QLatin1Char(delimiter)), int{delimiter});
    form.Bind(
        list, [list, &delimiter] { list->setCurrentIndex(list->findData(int{delimiter})); },
        [list, &delimiter] { delimiter = static_cast<char>(list->currentData().toInt()); });
    return list;
}

QString NumberedLines(const QString& text) {
    constexpr int kLines = 99;
    constexpr int kLineLength = 300;
    // Cuts the text to 99 * 300 = 29,700 characters before splitting it, so that a huge file costs
    // no more than a small one. With very long lines the preview therefore shows fewer than 99.
    QStringList lines = SplitLines(text.left(qsizetype{kLines} * kLineLength)).mid(0, kLines);
    // A text that ends in a line break leaves an empty last line, which would otherwise get a
    // number.
    if (lines.back().isEmpty()) lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) lines[i].prepend(QString("%1  ").arg(i + 1, 2));
    return lines.join(u'\n');
}

// A disabled box keeps its check mark, so the mark alone does not make a choice.
bool IsChosen(const Form& page, int id) {
    return page.IsChecked(id) && page.Control(id)->isEnabled();
}

bool HasChosenKind(const Form& page) {
    using enum CGpsImportWizard::Id;
    return IsChosen(page, kIdWaypoints) || IsChosen(page, kIdRoutes) ||
           IsChosen(page, kIdTracksAsRoutes) || IsChosen(page, kIdTracksAsWaypoints);
}

}  // namespace

CGpsImportWizard::CGpsImportWizard(const ImportSettings& settings,
                                   const std::function<void()>& changeSettings)
    : CTransferWizard("Import Wizard"), m_settings(settings) {
    // A stored source outside the known places becomes the nearest one, since ReadSource and the
    // choice of the next page branch on it.
    m_settings.Source = std::clamp<int>(m_settings.Source, kReceiverPlace, kGpxFilePlace);
    AddSourcePage();
    AddReceiverPage(changeSettings);
    AddLayoutPage();
    AddColumnsPage();
    AddKindsPage();
}

void CGpsImportWizard::AddSourcePage() {
    CTransferPage& page = AddPage(kSourcePage, "Source",
                                  "Where do you want to import waypoints, routes or tracks from?");
    page.SetContent(Column(
        {page.PlaceChoice(m_settings.Source),
         Paragraph("A text may be KEST! GPS data, or a table from another program with one point "
                   "on each line. For a file, Next lets you choose it."),
         kStretch}));
    page.m_onLeave = [this] { return ReadSource(); };
    page.m_nextPage = [this] {
        if (m_settings.Source == kReceiverPlace) return kReceiverPage;
        // Relies on ReadSource having run on leaving: an empty m_foreignText then means that the
        // data is already in m_data and needs no questions about its layout.
        return m_foreignText.isEmpty() ? kKindsPage : kLayoutPage;
    };
}

void CGpsImportWizard::AddReceiverPage(const std::function<void()>& changeSettings) {
    CTransferPage& page =
        AddPage(kReceiverPage, "Receiver", "Connect your GPS receiver and switch it on.");
    page.SetContent(
        Column({new CReceiverPanel(changeSettings),
                page.DatumChoice("Datum That the Receiver Sends", m_settings.NAD83), kStretch}));
    page.m_onLeave = CheckReceiver;
    page.m_nextPage = [] { return kKindsPage; };
}

void CGpsImportWizard::AddLayoutPage() {
    CTransferPage& page =
        AddPage(kLayoutPage, "Lines", "Which lines hold points, and what separates their columns?");
    auto* preview = new QPlainTextEdit;
    preview->setReadOnly(true);
    preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The route's name can come only from a column that the settings can describe, so their number
    // is the field's upper limit.
    const int columns = static_cast<int>(m_settings.Column.size());
    page.SetContent(Column(
        {Row({"&Separator:", MakeDelimiterList(page, kIdDelimiter, m_settings.Delimeter), Space(),
              "Start at &line:",
              page.IntEdit(kIdFirstLine, m_settings.FirstLine, 1, kHighestFirstLine), kStretch}),
         Row({page.CheckBox(kIdUseWaypointFilter, "Take &waypoints only from lines that contain:",
                            m_settings.UseWaypointFilter),
              page.TextEdit(kIdWaypointFilter, m_settings.WaypointFilter)}),
         page.CheckBox(kIdUseRouteFilter, "The text has &routes", m_settings.RouteFilterFlag),
         Row({kIndent,
              Fields({{"A route b&egins after a line that contains:",
                       page.TextEdit(kIdRouteBegin, m_settings.RouteBeginFilter)},
                      {"That line has the route's name in c&olumn:",
                       Row({page.IntEdit(kIdRouteNameColumn, m_settings.RouteNameCol, 1, columns),
                            kStretch})},
                      {"A route en&ds at a line that contains:",
                       page.TextEdit(kIdRouteEnd, m_settings.RouteEndFilter)}})}),
         Grow(preview)}));

    const auto updateEnabling = [&page] {
        page.EnableControls({kIdWaypointFilter}, page.IsChecked(kIdUseWaypointFilter));
        page.EnableControls({kIdRouteBegin, kIdRouteNameColumn, kIdRouteEnd},
                            page.IsChecked(kIdUseRouteFilter));
    };
    page.OnChange({kIdUseWaypointFilter, kIdUseRouteFilter}, updateEnabling);
    // The preview is filled on entry and not when the page is built, because the text is not known
    // before the source page is left, and going back may replace it.
    page.m_onEnter = [=, this] {
        preview->setPlainText(NumberedLines(m_foreignText));
        updateEnabling();
    };
    page.m_onLeave = [this, &page] {
        // Asking for a single point is enough to learn whether the separator, first line and
        // filters leave something to import.
        return !PreviewPoints(m_foreignText, m_settings, 1).empty() ||
               page.Refuse(kIdFirstLine, "With these settings, no line is left to import.");
    };
    page.m_nextPage = [] { return kColumnsPage; };
}

void CGpsImportWizard::AddColumnsPage() {
    CTransferPage& page =
        AddPage(kColumnsPage, "Columns", "Above each column, choose what it holds.");
    auto* table = new CColumnTable(m_settings);
    page.SetContent(Column({Grow(table), Row({page.DatumChoice("Datum", m_settings.NAD83),
                                              page.TimeZoneChoice(m_settings.LocalTime)})}));
    // Parsed again on each entry, as the separator, first line or filters may have changed on the
    // page before.
    page.m_onEnter = [=, this] { table->ShowText(m_foreignText); };
    page.m_onLeave = [this] {
        // Checked before parsing, because without position columns TextColumns::Read would refuse
        // line after line.
        if (m_settings.GetColumns().HasPosition()) {
            return TakeData(ReadDelimitedText(m_foreignText, m_settings));
        }
        ShowWarning(
            "Choose the columns for the latitude and the longitude, or those for the UTM "
            "zone, easting and northing.");
        return false;
    };
    page.m_nextPage = [] { return kKindsPage; };
}

void CGpsImportWizard::AddKindsPage() {
    CTransferPage& page = AddPage(kKindsPage, "What to Import", " ");
    // Shows the gap, stored as a float, in whole feet: 328.6 appears as 329. A float holds whole
    // numbers exactly up to 16,777,216, so the highest entry, 9,999,999, is stored unchanged.
    const IntField gapFeet(
        [this] { return std::llround(m_settings.MinTrackGap); },
        [this](int64_t feet) { m_settings.MinTrackGap = static_cast<float>(feet); });
    page.SetContent(Column(
        {page.CheckBox(kIdWaypoints, "&Waypoints", m_settings.Waypoints),
         page.CheckBox(kIdRoutes, "&Routes", m_settings.Routes),
         page.CheckBox(kIdTracksAsRoutes, "&Tracks, as freehand routes", m_settings.TracksAsRoutes),
         Row({kIndent,
              page.RadioButton(kIdSplitAtGaps, "Start a new route after a &gap of more than",
                               m_settings.TrackGapsGarminStyle, 0),
              page.IntEdit(kIdGapFeet, gapFeet, 1, kWidestGapFeet),
              WithId(kIdGapUnit, Label("feet")), kStretch}),
         Row({kIndent, page.RadioButton(kIdSplitAtMarks,
                                        "Start a new route &only where a new track is marked",
                                        m_settings.TrackGapsGarminStyle, 1)}),
         page.CheckBox(kIdTracksAsWaypoints, "Tracks, as a waypoint for &every point",
                       m_settings.Tracks),
         kStretch}));

    // The splitting options matter only for tracks taken as routes. IsChosen is used so that they
    // are also off when that box is checked but disabled.
    const auto updateSplitting = [&page] {
        page.EnableControls({kIdSplitAtGaps, kIdSplitAtMarks, kIdGapFeet, kIdGapUnit},
                            IsChosen(page, kIdTracksAsRoutes));
    };
    page.OnChange({kIdTracksAsRoutes}, updateSplitting);
    page.m_onEnter = [=, this, &page] {
        // Has to come before updateSplitting, since it can enable, disable or check the box that
        // decides about the splitting options.
        EnterKindsPage(page);
        updateSplitting();
    };
    page.m_onLeave = [&page] {
        if (HasChosenKind(page)) return true;
        ShowWarning("Choose at least one kind of data to import.");
        return false;
    };
}

void CGpsImportWizard::EnterKindsPage(CTransferPage& page) {
    // A receiver's contents are not known yet, so all kinds stay open for it; for other sources, a
    // kind that was not found is disabled.
    const bool known = m_settings.Source != kReceiverPlace;
    const GpsCounts counts = CountObjects(m_data);
    page.setSubTitle(known ? "KEST! found " + counts.ToText() + ". Finish imports what you check."
                           : "Finish downloads what you check.");
    page.EnableControls({kIdWaypoints}, !known || counts.waypoints > 0);
    page.EnableControls({kIdRoutes}, !known || counts.routes > 0);
    page.EnableControls({kIdTracksAsRoutes, kIdTracksAsWaypoints}, !known || counts.tracks > 0);
    // Must follow the enabling above, because HasChosenKind ignores disabled boxes.
    if (!known || HasChosenKind(page)) return;
    // The choices of the last import would take nothing from this one.
    for (const int id : {kIdWaypoints, kIdRoutes, kIdTracksAsRoutes}) {
        // If the last import took only waypoints and this file has only tracks, the waypoint box
        // is disabled and the one for tracks as freehand routes gets checked. Tracks as waypoints
        // are never preselected, as they make a waypoint of every point.
        if (page.Control(id)->isEnabled()) page.SetValue(id, 1);
    }
}

bool CGpsImportWizard::ReadSource() {
    // Forgets what an earlier visit to the source page read, so that going back and choosing a
    // receiver or another file does not mix in old data.
    m_data = {};
    m_leftOut = {};
    m_foreignText.clear();
    if (m_settings.Source == kReceiverPlace) return true;
    if (m_settings.Source == kGpxFilePlace) {
        const auto path = ChooseFile("Import GPX File", kGpxFilter);
        // Cancelling the file dialog is no error: the page stays open without a warning.
        if (!path) return false;
        const WaitCursor wait;
        QString error;
        std::optional<GpsReadResult> read = ReadGpxTransferFile(*path, error);
        if (!read) ShowWarning(error);
        // The && keeps a failed read from being dereferenced. The user has then had the warning
        // above, and the page stays open.
        return read && TakeData(std::move(*read));
    }

    QString text;
    if (m_settings.Source == kClipboardPlace) {
        // For files, ChooseFile sets the name; TakeData needs it for its message in either case.
        m_sourceName = "the clipboard";
        text = QGuiApplication::clipboard()->text();
    } else if (const auto file = ChooseAndReadFile("Import Text File", kTextFilter)) {
        text = DecodeTextFile(*file);
    } else {
        return false;
    }
    // A blank text is handed on as an empty result, so that it gets the same warning as a source
    // without points.
    if (text.trimmed().isEmpty()) return TakeData({});
    if (IsKestGpsText(text)) return TakeData(ReadKestGpsText(text));
    // Only kept here, since parsing has to wait until the user has described the lines and
    // columns.
    m_foreignText = text;
    return true;
}

std::optional<Path> CGpsImportWizard::ChooseFile(const QString& title, const QString& filter) {
    // The dialog starts in the document folder each time.
    const Path folder = ToPath(GetActiveDocument()->GetAppHost().GetDocumentFolder());
    const auto choice = ChooseFileToOpen({.title = title, .filter = filter, .folder = folder});
    if (!choice) return std::nullopt;
    m_sourceName = FromPath(choice->path);
    return choice->path;
}

std::optional<Bytes> CGpsImportWizard::ChooseAndReadFile(const QString& title,
                                                         const QString& filter) {
    const auto path = ChooseFile(title, filter);
    if (!path) return std::nullopt;
    QString error;
    auto contents = ReadTransferFile(*path, error);
    if (!contents) ShowWarning(error);
    return contents;
}

// Stores the result of a read and tells whether the user may go on. With nothing to import it
// warns and returns false, which keeps the current page open.
bool CGpsImportWizard::TakeData(GpsReadResult read) {
    // Must come before the move below, which takes out the data that is counted here.
    const QString nothing = DescribeNothingToImport(m_sourceName, read);
    m_data = std::move(read.data);
    m_leftOut = read.leftOut;
    if (nothing.isEmpty()) return true;
    ShowWarning(nothing);
    return false;
}

}  // namespace kest

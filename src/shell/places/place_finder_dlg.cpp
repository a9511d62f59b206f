/*
 * Searches the place files by area, type, text and distance from the Anchor, and lists, sorts and
 * previews what it finds. FindPlaces copies the controls to the members, builds a PlaceQuery from
 * them and passes the result to ShowResults, which fills the model and resets all that hangs on a
 * chosen row. Making a row current calls Preview, which records its point in m_ptPlace and enables
 * Go. Selected rows are a separate matter: they decide which places become waypoints. The Anchor
 * is read once, when the dialog is made.
 */
#include "shell/places/place_finder_dlg.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "document/position_text.h"
#include "geo/geo_format.h"
#include "platform/base/clock.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"
#include "shell/dialogs/level_choices.h"
#include "shell/places/place_folder.h"
#include "shell/places/place_preview.h"
#include "shell/places/place_types_dlg.h"
#include "shell/places/place_waypoints.h"
#include "views/kest_view.h"

namespace kest {
namespace {

constexpr int kMaxTextChars = 64;
constexpr double kLargestLimit = 9999;
constexpr Milliseconds kBetweenQuestions(2000);

bool UsesMiles() { return !IsMetric(GetDisplayDistanceUnit()); }

/// Keeps a number that stands at the right of its column clear of the text in the next one, with
/// the selection still drawn across the whole row.
class CNumberGapDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Cells that are not right-aligned are drawn in the usual way. For a number, the background is
    // painted over the full cell first, and the text is then drawn in a cell one average character
    // narrower.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (!(cell.displayAlignment & Qt::AlignRight))
            return QStyledItemDelegate::paint(painter, option, index);
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        // Must come before the narrowing below, or the selection would show a gap at the right of
        // the number.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, view);
        cell.rect.adjust(0, 0, -cell.fontMetrics.averageCharWidth(), 0);
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    }
};

// Keeps the order of PlaceAreas, because MakeQuery uses the position in the drop-down list as an
// index there.
QStringList AreaNames() {
    QStringList names;
    for (const PlaceArea& area : PlaceAreas()) names << area.name;
    return names;
}

QLineEdit* CountBox(int id) {
    // Shows a number only: it can't be edited, and the Tab key passes it by.
    auto* box = WithId(id, new QLineEdit);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    SetWidthInDigits(*box, 7);
    return box;
}

/// Asks whether to go on when the user presses something, but not twice in a row.
class ContinueCheck {
public:
    // Returns false only when the user has answered No. No question comes in the first two seconds
    // of a search, nor without user input.
    bool AskContinueSearch() {
        if (!CheckForUserInput() || !m_quiet.Expired()) return true;
        m_stopped =
            !AskYesNo("Search has not been completed. Continue?", kWarningCaption, Icon::Warning);
        // Counted from the answer, not from the question: after a Yes at 5 seconds, the next
        // question can't come before 7.
        m_quiet = Deadline(kBetweenQuestions);
        return !m_stopped;
    }
    bool WasStopped() const { return m_stopped; }

private:
    Deadline m_quiet{kBetweenQuestions};
    bool m_stopped = false;
};

}  // namespace

// Levels count from 1 and the list from 0, so a view at level 3 opens with index 2 chosen.
CPlaceFinderDlg::CPlaceFinderDlg(CKestView& view)
    : Dialog("KEST! Place Finder"),
      m_view(view),
      m_ptAnchor(view.GetToolState().m_ptAnchor),
      m_nLevelIndex(view.GetLevel() - 1),
      m_model(new CPlaceListModel),
      m_preview(new CPlacePreview(view.GetEnvironment(), view.GetDocument())) {
    m_model->setParent(this);
    const LayoutItem tips = Group(
        "TIPS", Column({Label("Click a name in the list to preview its location on overview maps."),
                        Label("To select several places at once, hold the 'Ctrl' or 'Shift' key "
                              "down while clicking their names.")}));
    SetContent(
        Row({Grow(Column({MakeSearchPart(), HorizontalRule(), Grow(MakeResultPart()), tips})),
             Column({m_preview, kStretch})}));
    SetText(kIdOk, "&Go");
    SetText(kIdCancel, "E&xit");

    OnChange({kIdType}, [this] { ApplyPlaceType(); });
    OnChange({kIdOnlyWithin}, [this] { OnOnlyWithin(); });
    // Enter follows the focus: it searches from the text box and goes to the place from the list.
    // This is connected after SetContent, which is where m_list gets its value.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == Control(kIdText)) Control<QPushButton>(kIdFindNow)->setDefault(true);
        if (now == m_list) Control<QPushButton>(kIdOk)->setDefault(true);
    });
}

LayoutItem CPlaceFinderDlg::MakeSearchPart() {
    QLineEdit* text = TextEdit(kIdText, m_strText, kMaxTextChars);
    text->setPlaceholderText("leave blank to find all places");
    QLineEdit* limit = RealEdit(kIdLimit, m_fLimit, 0, kLargestLimit);
    limit->setAlignment(Qt::AlignRight);
    SetWidthInDigits(*limit, 5);
    return Column(
        {Fields({{"&State or region to search in:", DropList(kIdArea, AreaNames(), m_nArea)},
                 {"&Type of place to search for:", DropList(kIdType, PlaceTypeChoices(), m_nType)},
                 {"&Name (or text) to search for:", text}}),
         Row({CheckBox(kIdOnlyWithin, "&Only find places within", m_bOnlyWithin), limit,
              WithId(kIdUnits,
                     Label(UsesMiles() ? "miles of the Anchor" : "kilometers of the Anchor")),
              kStretch, Button(kIdFindNow, "&Find Now", [this] { FindPlaces(); })})});
}

LayoutItem CPlaceFinderDlg::MakeResultPart() {
    const auto create = [this] { CreateWaypoints(m_view, GetSelectedPlaces()); };
    return Column(
        {Row({"Number of place(s) found:", CountBox(kIdFoundCount), kStretch,
              "Click a column header to sort the list."}),
         Grow(MakeList()),
         Row({"Optional:", Button(kIdCreateWaypoints, "&Create waypoint(s)...", create), "for the",
              CountBox(kIdSelectedCount), "places currently selected in the list.", kStretch}),
         Row({"Choose a &map level to go to:",
              DropList(kIdLevel, ListLevelChoices(m_view.GetDocument()), m_nLevelIndex),
              kStretch})});
}

QTreeView* CPlaceFinderDlg::MakeList() {
    m_list = WithId(kIdResults, new QTreeView);
    // Has to come before the header is sized and the selection signals are connected: the columns
    // come from the model, and setModel gives the view a new selection model.
    m_list->setModel(m_model);
    m_list->setItemDelegate(new CNumberGapDelegate(m_list));
    m_list->setRootIsDecorated(false);
    // Lets the view measure one row instead of all of them, which counts in long results.
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(100 * fontMetrics().averageCharWidth(),
                           12 * fontMetrics().lineSpacing());

    QHeaderView* header = m_list->header();
    // Without this the header sends no sectionClicked. The view's own sorting stays off, as the
    // dialog sorts through the model.
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    constexpr int kColumnMargin = 32;
    for (int column = 0;
         const char* widest : {"AAAAAAAAAAAAAAAAA", "From Anchor", "Elevation", "pop. place"}) {
        // The sample texts stand in column order; each column is as wide as its sample plus the
        // margin.
        header->resizeSection(column++, fontMetrics().horizontalAdvance(widest) + kColumnMargin);
    }

    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { OnHeaderClick(static_cast<PlaceColumn>(column)); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnSelectionChanged(); });
    // Follows the current row, so the arrow keys preview places just as clicks do. The row is
    // invalid when the list has no current place.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& row) {
                if (row.isValid()) Preview(m_model->GetPlace(row.row()));
            });
    // The first click has already made the row current and previewed it, so a place is set by the
    // time the dialog closes.
    connect(m_list, &QTreeView::doubleClicked, this, [this] { accept(); });
    return m_list;
}

void CPlaceFinderDlg::OnInitDialog() {
    m_categories = CategoriesOfChoice(m_nType);
    // An empty result puts the counts, the preview and the buttons in their starting state.
    ShowResults({});
    SortPlaces();
    Control<QPushButton>(kIdFindNow)->setDefault(true);
    FocusControl(*Control(kIdText));
}

// m_nType still holds the last accepted choice while the box shows the new one. If the user picks
// the entry for more types and then cancels, the box goes back to m_nType and the categories stay
// as they were.
void CPlaceFinderDlg::ApplyPlaceType() {
    if (GetValue(kIdType) != kMorePlaceChoices) {
        m_categories = CategoriesOfChoice(GetValue(kIdType));
    } else if (CPlaceTypesDlg types; types.DoModal()) {
        m_categories = types.m_categories;
    } else {
        SetValue(kIdType, m_nType);
    }
    m_nType = GetValue(kIdType);
}

// Keeps the rule that a distance search has an Anchor: without one the box is unticked again. An
// Anchor placed later counts only when the dialog is opened anew.
void CPlaceFinderDlg::OnOnlyWithin() {
    if (!IsChecked(kIdOnlyWithin)) return;
    if (m_ptAnchor) return FocusControl(*Control(kIdLimit));
    ShowMessage(
        "To search by distance, you need to place the Anchor somewhere on the map before you open "
        "the Place Finder.\nUse the Compass Tool to place the Anchor.",
        kWarningCaption, Icon::Information);
    SetValue(kIdOnlyWithin, false);
}

void CPlaceFinderDlg::FindPlaces() {
    // Stops on a field that does not pass; after it the members hold what the controls show, which
    // MakeQuery relies on.
    if (!UpdateFields()) return;
    const BackgroundHold hold;
    // Empties the old list first, so that it can't be taken for the result of the new search.
    ShowResults({});
    const PlaceQuery query = MakeQuery();

    const WaitCursor wait;
    std::vector<FoundPlace> places;
    ContinueCheck check;
    bool anyRead = false;
    {
        // Each category has one file, so three categories make three times kSearchStepsPerFile.
        // The block ends the progress display before the results are shown.
        ScopedProgress progress("Searching...",
                                static_cast<int>(m_categories.count()) * kSearchStepsPerFile);
        // The namespace is needed, since the plain name would mean this method. The callback runs
        // at each step, and its false answer ends the search with the places found so far.
        anyRead = kest::FindPlaces(query, places, [&] {
            progress.Step();
            return check.AskContinueSearch();
        });
    }
    ShowResults(std::move(places));

    // One file is in the order of its names already.
    const bool sorted =
        m_categories.count() == 1 && m_sortColumn == PlaceColumn::kName && m_bAscending;
    // After a stop, the places are shown in the order in which they were found.
    if (!sorted && !check.WasStopped()) SortPlaces();
    // Finding nothing in a file that could be read is no error; the count then simply shows 0.
    if (!anyRead)
        ShowWarning(
            "The search files could not be located. Please insert your KEST! CD-ROM and try "
            "again.");
}

// Reads the members, not the controls, so UpdateFields has to run first. The limit is turned into
// whole feet: 5 miles become 26400.
PlaceQuery CPlaceFinderDlg::MakeQuery() const {
    const char* areaCode = PlaceAreas()[m_nArea].code;
    PlaceQuery query{FindSearchFolder(m_view.GetEnvironment().GetCatalogManager(), areaCode),
                     areaCode, m_categories, m_strText, m_ptAnchor};
    if (m_bOnlyWithin)
        query.limitFeet = RoundToInt(m_fLimit * (UsesMiles() ? kFeetPerMile : kFeetPerKilometer));
    return query;
}

void CPlaceFinderDlg::ShowResults(std::vector<FoundPlace> places) {
    // The count is taken before the places are moved into the model.
    SetText(kIdFoundCount, QString::number(places.size()));
    m_model->SetPlaces(std::move(places), m_ptAnchor.has_value());
    m_ptPlace.reset();
    m_preview->Clear();
    // Go stays off until a row is previewed, because m_ptPlace is empty until then.
    EnableControls({kIdOk}, false);
    // Qt sends no selectionChanged for a selection lost in a model reset, so the count and button
    // are refreshed here.
    OnSelectionChanged();
}

void CPlaceFinderDlg::OnHeaderClick(PlaceColumn column) {
    // Worked out before m_sortColumn changes: a new column starts ascending, and a second click on
    // the same one turns the order round.
    m_bAscending = column != m_sortColumn || !m_bAscending;
    m_sortColumn = column;
    SortPlaces();
}

void CPlaceFinderDlg::SortPlaces() {
    const WaitCursor wait;
    const ScopedStatus status("Sorting place list. Please wait...");
    m_model->Sort(m_sortColumn, m_bAscending);
    m_list->header()->setSortIndicator(static_cast<int>(m_sortColumn),
                                       m_bAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Sorting may have carried the current place out of sight.
    m_list->scrollTo(m_list->currentIndex());
}

void CPlaceFinderDlg::OnSelectionChanged() {
    const qsizetype count = m_list->selectionModel()->selectedRows().size();
    SetText(kIdSelectedCount, QString::number(count));
    EnableControls({kIdCreateWaypoints}, count > 0);
}

void CPlaceFinderDlg::Preview(const FoundPlace& place) {
    // The files hold names as Windows-1252 bytes, so they are converted before they are shown.
    const QString name = FromCp1252(place.name);
    m_ptPlace = place.point;
    m_preview->ShowPlace(name, place.point);
    EnableControls({kIdOk}, true);
    m_view.GetFrame().SetCursorPosition(place.point, false);
    SetStatusMessage(name);
}

std::vector<FoundPlace> CPlaceFinderDlg::GetSelectedPlaces() const {
    QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Qt gives selected rows in no fixed order; sorting the indexes returns the places as they
    // stand in the list.
    std::sort(rows.begin(), rows.end());
    std::vector<FoundPlace> places;
    for (const QModelIndex& row : rows) places.push_back(m_model->GetPlace(row.row()));
    return places;
}

}  // namespace kest

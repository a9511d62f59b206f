/*
 * Runs the collection window's bar, which is either placing a search area or showing results, as
 * m_resultsMode says. The slider writes its size into the current option set and has the map
 * redraw the area; a search that does not fail switches to results, and the same button switches
 * back. RefreshLayout() derives visibility, totals and button texts from the mode, the option set,
 * the entries and the batch, so whoever changes one of these calls it afterwards.
 */
#include "online/ui/collection_dialog_bar.h"

#include <algorithm>
#include <vector>

#include <QPainter>

#include "online/account.h"
#include "online/service_text.h"
#include "online/ui/collection_frame.h"
#include "online/ui/collection_results_view.h"
#include "online/ui/collection_search.h"
#include "online/ui/collection_view.h"
#include "online/ui/search_options_dlg.h"
#include "online/ui/sheetmart_setup_wizard.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr int kTickInterval = 20;
constexpr int kGroupColumns = 56;

/// One of the map's markers, as a sample in the legend.
class MarkerSample final : public QWidget {
public:
    MarkerSample(QColor color, bool flag) : m_color(color), m_flag(flag) {
        setFixedSize(20, flag ? 20 : 14);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The map's own drawing functions keep the legend like the markers. m_color is used only
        // for a dot, so a flag sample can pass an empty one.
        m_flag ? DrawDownloadFlag(painter, {4, height() - 1})
               : DrawResultDot(painter, rect().center(), 4, m_color);
    }

private:
    QColor m_color;
    bool m_flag;
};

QWidget* MakeLegend() {
    auto* legend = new QWidget;
    QGridLayout* rows =
        Grid({{new MarkerSample(CCollectionEntry::kCurrentColor, false), "No update available"},
              {new MarkerSample(CCollectionEntry::kUpdateColor, false), "Update available"},
              {new MarkerSample({}, true), "Flagged for download"}});
    SetLayout(legend, rows);
    rows->setSpacing(2);
    legend->layout()->setContentsMargins({});
    return legend;
}

QString DescribeFlagged(const CMapCollectionDoc::EntryList& entries, const char* noun) {
    int count = 0;
    // 64 bits wide, as the flagged files together can pass the 2 GB that an int can count.
    int64_t bytes = 0;
    for (const auto& entry : entries) {
        if (!entry->FlaggedForDownload) continue;
        ++count;
        bytes += entry->FileSize;
    }
    return QString("%1 %2; %3").arg(count).arg(noun, FormatKilobytesOrMegabytes(bytes));
}

}  // namespace

CMapCollectionDialogBar::CMapCollectionDialogBar(CMapCollectionFrame& frame)
    : m_frame(frame), m_slider(WithId(kIdSizeSlider, new QSlider(Qt::Horizontal))) {
    m_slider->setTickInterval(kTickInterval);
    m_slider->setTickPosition(QSlider::TicksBelow);
    connect(m_slider, &QSlider::valueChanged, this, &CMapCollectionDialogBar::OnSizeSliderChanged);

    QGroupBox* size =
        Group("Search Size",
              Column({m_slider, Row({kStretch, WithId(kIdSizeLabel, Label({})), kStretch})}));
    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut.
    QGroupBox* totals = Group(
        "Quads && Streets Flagged For Download",
        Row({Grow(Column({WithId(kIdQuadTotal, Label({})), WithId(kIdStreetTotal, Label({}))})),
             Button(kIdDownload, "Download Now", [this] { OnDownload(); })}));
    // The button takes both its texts in turn, and keeps the width of the longer.
    QPushButton* search = Button(kIdSearch, "Start New Search", [this] { OnSearch(); });
    search->setMinimumWidth(search->sizeHint().width());
    search->setText("Search Now");
    SetContent(Row({
        WithId(kIdSizeGroup, size),
        WithId(kIdTotalsGroup, totals),
        Space(),
        WithId(kIdLegend, MakeLegend()),
        kStretch,
        Button(kIdAdvancedOptions, "Advanced Options...", [this] { OnAdvancedOptions(); }),
        search,
    }));
    // The two take turns in one place, and the map above must not jump when they do.
    const QSize place(kGroupColumns * fontMetrics().averageCharWidth(),
                      std::max(size->sizeHint().height(), totals->sizeHint().height()));
    size->setMinimumSize(place);
    totals->setMinimumSize(place);
}

bool CMapCollectionDialogBar::OnInitDialogBar() {
    UpdateSizeSlider();
    RefreshLayout();
    return true;
}

void CMapCollectionDialogBar::UpdateSizeSlider() {
    const SearchSizeUnit unit = SearchSizeUnit::FromPrefs();
    // Without this, setRange() and setValue() would call OnSizeSliderChanged(), which would write
    // the slider's value back to the option set and rebuild the map's area. ShowSize() is
    // therefore called by hand.
    const QSignalBlocker quiet(m_slider);
    // The range goes first, because a slider cuts a value to the range it has at that moment.
    m_slider->setRange(unit.minimum, unit.maximum);
    m_slider->setValue(unit.FromMiles(m_frame.GetOptionSets().GetCurrent().SelectionSize));
    ShowSize();
}

void CMapCollectionDialogBar::ShowSize() {
    // arg() fills both places of a marker at once, so a value of 25 stands on both sides of the x:
    // the area is a square.
    SetText(kIdSizeLabel,
            QString("%1 %2 x %1 %2").arg(m_slider->value()).arg(SearchSizeUnit::FromPrefs().name));
}

void CMapCollectionDialogBar::OnSizeSliderChanged() {
    // The size is kept in miles whatever unit the slider shows, so a change of unit leaves the
    // stored size its meaning.
    m_frame.GetOptionSets().GetCurrent().SelectionSize =
        SearchSizeUnit::FromPrefs().ToMiles(m_slider->value());
    ShowSize();
    m_frame.GetMapView()->RebuildSearchArea();
}

void CMapCollectionDialogBar::RefreshLayout() {
    const CMapCollectionDoc& doc = m_frame.GetCollection();
    const CMapCollectionDownloadListener& batch = m_frame.GetDownloadListener();
    // With LocalOnly there is nothing to download, so in results mode neither the totals nor the
    // placement controls are shown.
    const bool showTotals = m_resultsMode && !m_frame.GetOptionSets().GetCurrent().LocalOnly;
    // What goes is hidden first: for a moment both sets would not fit, and the window would
    // grow to hold them and stay grown.
    const std::vector<int> placement{kIdSizeGroup, kIdAdvancedOptions};
    const std::vector<int> results{kIdTotalsGroup, kIdLegend};
    ShowControls(m_resultsMode ? placement : results, false);
    ShowControls(placement, !m_resultsMode);
    ShowControls(results, showTotals);
    SetText(kIdQuadTotal, DescribeFlagged(doc.GetEntries(MapFileKind::kQuad), "Quads"));
    SetText(kIdStreetTotal, DescribeFlagged(doc.GetEntries(MapFileKind::kStreet), "Streets"));

    SetText(kIdSearch, m_resultsMode ? "Start New Search" : "Search Now");
    // A new search would empty the collection that a running batch works on. The download button
    // stays usable, since it then serves to cancel.
    EnableControls({kIdSearch}, !batch.IsRunning());
    SetText(kIdDownload, batch.IsRunning() ? "Cancel" : "Download Now");
}

void CMapCollectionDialogBar::OnAdvancedOptions() {
    // The guard needs a name: a temporary would be destroyed at once and not cover the time the
    // dialog is open.
    const auto dialogOpen = m_frame.MarkDialogOpen();
    CMapCollectionSearchOptionsDlg(m_frame.GetOptionSets(), m_frame.GetFavoriteAuthors().Names,
                                   this)
        .DoModal();
    // The dialog's result is not used; the controls are brought up to date however it was closed.
    // The slider is set silently first, and then OnSizeSliderChanged() stores what it shows, so a
    // size beyond the slider's range is cut to the limit in the option set as well.
    UpdateSizeSlider();
    OnSizeSliderChanged();
    m_frame.GetMapView()->CenterSearchArea(m_frame.GetOptionSets().GetCurrent().Center);
}

void CMapCollectionDialogBar::OnSearch() {
    // In results mode the button reads "Start New Search" and only leads back to placing the area.
    if (m_resultsMode) return SetResultsMode(false);

    const auto dialogOpen = m_frame.MarkDialogOpen();
    // Leaving the setup wizard without finishing ends the search before the collection or the mode
    // has changed.
    if (!HasAccount() && !CSheetmartSetupWizard(this).DoModal()) return;
    // A local search sends no request and counts as nothing found, which still opens the results.
    const SearchOutcome outcome = m_frame.GetOptionSets().GetCurrent().LocalOnly
                                      ? SearchOutcome::kNothingFound
                                      : SearchSheetmart(m_frame);
    // Comes before the test for failure, so that the views match the collection then too. After a
    // failure the mode stays as it was.
    m_frame.GetCollection().UpdateAllViews();
    if (outcome == SearchOutcome::kFailed) return;
    SetResultsMode(true);
    if (outcome == SearchOutcome::kNothingFound)
        ShowMessage("No updates were found for this area.", "No updates available");
}

void CMapCollectionDialogBar::SetResultsMode(bool results) {
    m_resultsMode = results;
    if (results) {
        m_frame.GetResultsView().ShowNonEmptyTab();
    } else {
        // Going back drops the results and tells the views before the map changes mode.
        // RefreshLayout() runs last, as it reads both the new mode and the remaining entries.
        m_frame.GetCollection().DeleteContents();
        m_frame.GetCollection().UpdateAllViews();
    }
    m_frame.GetMapView()->SetResultsMode(results);
    RefreshLayout();
}

void CMapCollectionDialogBar::OnDownload() {
    CMapCollectionDownloadListener& batch = m_frame.GetDownloadListener();
    // During a batch the same button reads "Cancel", and no question is asked.
    if (batch.IsRunning()) return batch.CancelBatch();
    const auto dialogOpen = m_frame.MarkDialogOpen();
    if (ConfirmFolderSize()) batch.StartBatch();
}

bool CMapCollectionDialogBar::ConfirmFolderSize() const {
    const CMapCollectionDoc& doc = m_frame.GetCollection();
    const double total = doc.GetCollectionSizeMB() + doc.GetFlaggedSizeMB();
    // The total is what the collection holds plus what is flagged. With a limit of 500, 450 + 50
    // passes without a question and 450 + 60 asks; reaching the limit exactly is still allowed.
    if (!Prefs().Sheetmart.WarnFolderSize || total <= Prefs().Sheetmart.MaxFolderSize) return true;
    return AskYesNo(
        QString::asprintf("If you download all of the selected files, the size of your\n"
                          "downloads folder will be %.2f MB. Do you wish to continue?",
                          total),
        "Warning");
}

}  // namespace kest

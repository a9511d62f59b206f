/*
 * Puts together the collection window and links its parts. The map pane, results pane and bar
 * reach the collection, option sets and download listener through the frame, and the listener
 * reports back through the CDownloadHost overrides, which pass the news on to the panes and the
 * bar. Files are saved in the destructor, after the panes are gone.
 */
#include "online/ui/collection_frame.h"

#include <QCloseEvent>

#include "mapdata/catalog_manager.h"
#include "online/ui/account_forms.h"
#include "online/ui/collection_dialog_bar.h"
#include "online/ui/collection_results_view.h"
#include "online/ui/logon_dlg.h"
#include "platform/base/version.h"
#include "platform/services/prompts.h"
#include "views/frame/flat_splitter_wnd.h"

namespace kest {

CMapCollectionFrame::CMapCollectionFrame(const CMapView& mainView)
    : m_catalogs(mainView.GetEnvironment().GetCatalogManager()),
      m_collection(m_catalogs.GetModTimes()) {
    constexpr QSize kFirstSize{980, 660};
    constexpr QSize kLeastMapSize{200, 200};
    // A size from a damaged file would make nonsense of the search area.
    float& size = m_optionSets.GetCurrent().SelectionSize;
    // Written as a negated range test so that NaN, which fails every comparison, is replaced too.
    // `size` is a reference, so the default goes straight into the current option set.
    if (!(size >= 1 && size <= 1000)) size = CSearchOptionSet().SelectionSize;

    m_mapView = new CMapCollectionView(*this, mainView);
    m_resultsView = new CMapCollectionResultsView(*this);
    auto* splitter = new CFlatSplitterWnd(Qt::Horizontal);
    splitter->AddPane(m_mapView);
    splitter->AddPane(m_resultsView);
    // Only the map has a stretch factor, so it takes up the width when the window grows. At first
    // it gets 980 - 320 = 660.
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({kFirstSize.width() - kResultsPaneWidth, kResultsPaneWidth});
    m_mapView->setMinimumSize(kLeastMapSize);
    m_resultsView->setMinimumWidth(kResultsPaneWidth);
    setCentralWidget(splitter);

    m_dialogBar = new CMapCollectionDialogBar(*this);
    m_dialogBar->Create(*this);
    // A null entry sets the idle title; the percentage is then ignored.
    SetProgressTitle(nullptr, 0);
    resize(BoundedByScreen(kFirstSize));
}

CMapCollectionFrame::~CMapCollectionFrame() {
    // The panes use our members, which would otherwise go first.
    hide();
    // From here GetMapView() gives null instead of a pane that is being deleted. Deleting the
    // splitter takes both panes with it.
    m_mapView = nullptr;
    delete centralWidget();
    m_collection.SaveModified();
    m_optionSets.Save();
    m_favoriteAuthors.Save();
}

void CMapCollectionFrame::closeEvent(QCloseEvent* event) {
    if (!m_downloadListener.IsRunning()) return CKestFrameWnd::closeEvent(event);
    // A close event counts as accepted unless ignored, so this is what keeps the window open while
    // the batch runs.
    event->ignore();
    const auto dialogOpen = MarkDialogOpen();
    ShowMessage("Please wait for downloads to finish before closing this window.",
                "Downloads in progress");
}

QString CMapCollectionFrame::LogonForDownload() {
    SetStatusMessage(kLoggingOnStatus);
    const QString session = CMapCollectionLogonDlg(this).Logon();
    ResetStatusMessage();
    return session;
}

void CMapCollectionFrame::ReportNothingFlagged() {
    ShowMessage("First select files to download from the results list. Then click Download.",
                "No files selected");
}

void CMapCollectionFrame::SetProgressTitle(const CCollectionEntry* entry, int percent) {
    // Gives "40% - name ..." during a download: the second percent sign has no digit after it, so
    // arg() leaves it alone.
    setWindowTitle(entry ? QString("%1% - %2 ...").arg(percent).arg(entry->GetDescription())
                         : m_collection.GetTitle() + " - " + kProductName);
}

void CMapCollectionFrame::OnEntryDownloaded(const CCollectionEntry& entry) {
    // The map first: its markers may still hold the entry that this one has replaced.
    m_mapView->OnUpdate();
    m_resultsView->RemoveEntry(entry);
    // Last, so that the totals are recounted from the updated collection.
    m_dialogBar->RefreshLayout();
}

// The bar's button texts and the search button's state depend on whether the batch is running.
void CMapCollectionFrame::OnBatchStateChanged() { m_dialogBar->RefreshLayout(); }

}  // namespace kest

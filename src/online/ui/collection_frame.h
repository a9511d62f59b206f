#pragma once

#include "online/download_listener.h"
#include "online/favorite_authors.h"
#include "online/map_collection_doc.h"
#include "online/search_option_sets.h"
#include "online/ui/collection_view.h"
#include "platform/base/scope_guard.h"
#include "views/frame/kest_frame_wnd.h"

namespace kest {

class CMapCollectionDialogBar;
class CMapCollectionResultsView;

/// The window in which the user searches the map exchange and downloads maps: a map pane, a
/// results pane and a bar of controls. It owns the collection, the saved searches and the favorite
/// authors, and writes their files when it is destroyed, telling the user of a failure.
class CMapCollectionFrame final : public CKestFrameWnd,
                                  public NewestInstance<CMapCollectionFrame>,
                                  private CDownloadHost {
public:
    static constexpr int kResultsPaneWidth = 320;

    /// The collection has yet to be opened. The document and the environment of `mainView` must
    /// outlive the frame.
    explicit CMapCollectionFrame(const CMapView& mainView);
    ~CMapCollectionFrame() override;

    /// Null while there is none.
    static CMapCollectionFrame* GetOpenFrame() { return Newest(); }

    CMapCollectionView* GetMapView() const override { return m_mapView; }
    CMapCollectionResultsView& GetResultsView() const { return *m_resultsView; }
    CMapCollectionDialogBar& GetDialogBar() const { return *m_dialogBar; }

    CCatalogManager& GetCatalogManager() const { return m_catalogs; }
    CMapCollectionDoc& GetCollection() { return m_collection; }
    CSearchOptionSets& GetOptionSets() { return m_optionSets; }
    CFavoriteAuthors& GetFavoriteAuthors() { return m_favoriteAuthors; }
    CMapCollectionDownloadListener& GetDownloadListener() { return m_downloadListener; }

    /// The program must not end while one of this window's dialogs waits for its answer.
    bool IsDialogOpen() const { return m_dialogOpen; }
    ScopedValue<bool> MarkDialogOpen() { return {m_dialogOpen, true}; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString LogonForDownload() override;
    void ReportNothingFlagged() override;
    void SetProgressTitle(const CCollectionEntry* entry, int percent) override;
    void OnEntryDownloaded(const CCollectionEntry& entry) override;
    void OnBatchStateChanged() override;

    CCatalogManager& m_catalogs;
    CMapCollectionDoc m_collection;
    CSearchOptionSets m_optionSets;
    CFavoriteAuthors m_favoriteAuthors;
    CMapCollectionDownloadListener m_downloadListener{m_collection, m_catalogs, *this};
    bool m_dialogOpen = false;

    CMapCollectionView* m_mapView = nullptr;
    CMapCollectionResultsView* m_resultsView = nullptr;
    CMapCollectionDialogBar* m_dialogBar = nullptr;
};

}  // namespace kest

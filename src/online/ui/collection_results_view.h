#pragma once

#include <QTabWidget>

#include "online/map_collection_doc.h"

namespace kest {

class CMapCollectionFrame;
class CMapCollectionListView;

/// The results pane: a tab with a list for each kind of file.
class CMapCollectionResultsView final : public QTabWidget, public DocumentView {
public:
    explicit CMapCollectionResultsView(CMapCollectionFrame& frame);
    ~CMapCollectionResultsView() override;

    /// The map pane shows the markers of this kind.
    MapFileKind GetCurrentTab() const { return static_cast<MapFileKind>(currentIndex()); }
    CMapCollectionListView& GetList(MapFileKind kind) const;
    /// Leaves an empty list for one that is not.
    void ShowNonEmptyTab();

    void SelectInCurrentList(const CCollectionEntry* entry, bool toggle);
    void RemoveEntry(const CCollectionEntry& entry);

    void OnUpdate() override;

private:
    void SetTabCount(MapFileKind kind);

    CMapCollectionFrame& m_frame;
};

}  // namespace kest

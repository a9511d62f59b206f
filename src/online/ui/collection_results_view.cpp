#include "online/ui/collection_results_view.h"

#include "online/ui/collection_frame.h"
#include "online/ui/collection_list_view.h"

namespace kest {

CMapCollectionResultsView::CMapCollectionResultsView(CMapCollectionFrame& frame) : m_frame(frame) {
    for (const MapFileKind kind : kMapFileKinds) {
        addTab(new CMapCollectionListView(frame, kind), {});
        SetTabCount(kind);
    }
    connect(this, &QTabWidget::currentChanged, this,
            [this] { m_frame.GetCollection().UpdateAllViews(this); });
    m_frame.GetCollection().AddView(this);
}

CMapCollectionResultsView::~CMapCollectionResultsView() {
    blockSignals(true);
    m_frame.GetCollection().RemoveView(this);
}

CMapCollectionListView& CMapCollectionResultsView::GetList(MapFileKind kind) const {
    return *static_cast<CMapCollectionListView*>(widget(static_cast<int>(kind)));
}

void CMapCollectionResultsView::ShowNonEmptyTab() {
    for (const MapFileKind kind : kMapFileKinds) {
        if (GetList(GetCurrentTab()).GetRowCount() == 0 && GetList(kind).GetRowCount() > 0)
            setCurrentWidget(&GetList(kind));
    }
}

void CMapCollectionResultsView::SelectInCurrentList(const CCollectionEntry* entry, bool toggle) {
    GetList(GetCurrentTab()).SelectEntry(entry, toggle);
    currentWidget()->setFocus();
}

void CMapCollectionResultsView::RemoveEntry(const CCollectionEntry& entry) {
    for (const MapFileKind kind : kMapFileKinds) {
        GetList(kind).RemoveEntry(&entry);
        SetTabCount(kind);
    }
}

void CMapCollectionResultsView::OnUpdate() {
    for (const MapFileKind kind : kMapFileKinds) {
        GetList(kind).Rebuild();
        SetTabCount(kind);
    }
}

void CMapCollectionResultsView::SetTabCount(MapFileKind kind) {
    const QString title = kind == MapFileKind::kQuad ? "Quads (%1)" : "Streets (%1)";
    setTabText(static_cast<int>(kind), title.arg(GetList(kind).GetRowCount()));
}

}  // namespace kest

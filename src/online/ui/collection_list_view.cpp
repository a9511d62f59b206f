#include "online/ui/collection_list_view.h"

#include <utility>
#include <vector>

#include <QHeaderView>
#include <QKeyEvent>

#include "nui/icons.h"
#include "online/ui/collection_dialog_bar.h"
#include "online/ui/collection_frame.h"
#include "online/ui/collection_view.h"

namespace kest {

class CMapCollectionListView::Row final : public QTreeWidgetItem {
public:
    explicit Row(CCollectionMapEntry& result)
        : QTreeWidgetItem({{},
                           result.QuadName,
                           QString::number(result.VersionYear),
                           result.UpdatedDay,
                           result.GetSizeText()}),
          entry(result) {
        SetFlagged(entry.FlaggedForDownload);
        for (const int column : {kVersionColumn, kDateColumn, kSizeColumn})
            setTextAlignment(column, Qt::AlignCenter);
        // As markup, so that the service's text cannot be taken for any.
        setToolTip(kNameColumn, "<nobr>" + entry.QuadName.toHtmlEscaped() + "</nobr>");
    }

    static Row& Of(QTreeWidgetItem* item) { return *static_cast<Row*>(item); }

    void SetFlagged(bool flagged) {
        entry.FlaggedForDownload = flagged;
        setCheckState(kFlagColumn, flagged ? Qt::Checked : Qt::Unchecked);
    }
    void Toggle() { SetFlagged(!entry.FlaggedForDownload); }

    CCollectionMapEntry& entry;
};

CMapCollectionListView::CMapCollectionListView(CMapCollectionFrame& frame, MapFileKind kind)
    : m_frame(frame), m_kind(kind) {
    setHeaderLabels({{}, "Name", "Version", "Available On", "Size"});
    headerItem()->setIcon(kFlagColumn, LoadIcon("downloadFlag"));
    for (const int column : {kVersionColumn, kDateColumn, kSizeColumn})
        headerItem()->setTextAlignment(column, Qt::AlignCenter);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(1);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setAllColumnsShowFocus(true);
    setFrameShape(NoFrame);

    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        for (QTreeWidgetItem* item : selectedItems())
            m_frame.GetMapView()->PickMarker(Row::Of(item).entry.MarkerPoint);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        Row::Of(item).entry.FlaggedForDownload = item->checkState(kFlagColumn) == Qt::Checked;
        OnFlagsChanged();
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [](QTreeWidgetItem* item) { Row::Of(item).Toggle(); });
}

void CMapCollectionListView::Rebuild() {
    std::vector<CCollectionMapEntry*> results;
    for (const auto& entry : m_frame.GetCollection().GetEntries(m_kind)) {
        if (entry->UpdateAvailable) results.push_back(entry.get());
    }
    std::ranges::stable_sort(results, {}, [](const CCollectionEntry* entry) {
        return std::pair(entry->PrimaryPoint.y, entry->PrimaryPoint.x);
    });

    // The old rows may stand for entries that are gone.
    const QSignalBlocker quiet(this);
    clear();
    for (CCollectionMapEntry* entry : results) addTopLevelItem(new Row(*entry));
}

void CMapCollectionListView::SelectEntry(const CCollectionEntry* entry, bool toggle) {
    Row* row = FindRow(entry);
    if (!row) return clearSelection();
    if (toggle) row->Toggle();
    setCurrentItem(row);
    scrollToItem(row);
}

void CMapCollectionListView::RemoveEntry(const CCollectionEntry* entry) { delete FindRow(entry); }

CMapCollectionListView::Row* CMapCollectionListView::FindRow(const CCollectionEntry* entry) const {
    for (int index = 0; index < GetRowCount(); ++index) {
        if (Row& row = Row::Of(topLevelItem(index)); &row.entry == entry) return &row;
    }
    return nullptr;
}

void CMapCollectionListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_A && event->modifiers().testFlag(Qt::ControlModifier))
        return FlagAll(!event->modifiers().testFlag(Qt::ShiftModifier));
    if (event->key() == Qt::Key_Space && currentItem()) return Row::Of(currentItem()).Toggle();
    QTreeWidget::keyPressEvent(event);
}

void CMapCollectionListView::FlagAll(bool flagged) {
    {
        const QSignalBlocker quiet(this);
        for (int index = 0; index < GetRowCount(); ++index)
            Row::Of(topLevelItem(index)).SetFlagged(flagged);
    }
    OnFlagsChanged();
}

void CMapCollectionListView::OnFlagsChanged() {
    m_frame.GetMapView()->Invalidate();
    m_frame.GetDialogBar().RefreshLayout();
}

}  // namespace kest

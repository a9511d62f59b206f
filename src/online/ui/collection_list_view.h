#pragma once

#include <QTreeWidget>

#include "online/map_collection_doc.h"

namespace kest {

class CMapCollectionFrame;

/// The results of one kind, from north to south. A row's check box is its entry's download flag.
class CMapCollectionListView final : public QTreeWidget {
public:
    enum Column { kFlagColumn, kNameColumn, kVersionColumn, kDateColumn, kSizeColumn };

    CMapCollectionListView(CMapCollectionFrame& frame, MapFileKind kind);

    /// Takes the rows from the document anew.
    void Rebuild();
    int GetRowCount() const { return topLevelItemCount(); }
    /// An entry without a row, or none, clears the selection.
    void SelectEntry(const CCollectionEntry* entry, bool toggle);
    void RemoveEntry(const CCollectionEntry* entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Row;

    Row* FindRow(const CCollectionEntry* entry) const;
    void FlagAll(bool flagged);
    void OnFlagsChanged();

    CMapCollectionFrame& m_frame;
    const MapFileKind m_kind;
};

}  // namespace kest

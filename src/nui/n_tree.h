#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <utility>
#include <vector>

#include "core/x_object.h"

namespace kest {

class NTree;
class NTreeItem;

/// What stands between an NTree and its owner. It must outlive the items made with it.
class NTreeData : public QObject {
public:
    using Listener = std::function<void(NTreeData& data, int value)>;

    explicit NTreeData(NTree* tree);

    void SetListener(Listener listener) { m_listener = std::move(listener); }
    void NotifySelectionChanged();
    void Invalidate();
    /// The current item, or null.
    NTreeItem* GetSelection() const;
    QTreeWidget* GetControl() const { return m_tree; }

private:
    QPointer<QTreeWidget> m_tree;
    Listener m_listener;
};

/// One entry of an NTree, owned by whoever made it. Its row goes with it, and so do the rows below.
/// An item that has lost its row stays safe to use: it has no text and no children.
class NTreeItem : public XObject {
public:
    /// Adds the row after its last sibling; a null parent stands for the top level.
    NTreeItem(NTreeData* tree, NTreeItem* parent, const QString& text, int data = 0);
    ~NTreeItem() override;

    /// The item of a row; null for a row that was added in another way.
    static NTreeItem* FromRow(const QTreeWidgetItem* row);

    QString GetText() const;
    void SetText(const QString& text);
    int GetData() const { return m_data; }
    void SetData(int data) { m_data = data; }
    NTreeData* GetTree() const { return m_tree; }
    NTreeItem* GetParent() const;

    bool IsSelectable() const { return m_selectable; }
    void SetSelectable(bool selectable) { m_selectable = selectable; }
    /// An item that is not expandable can be neither opened nor closed.
    bool IsExpandable() const { return m_expandable; }
    void SetExpandable(bool expandable) { m_expandable = expandable; }
    void Expand();

    std::vector<NTreeItem*> GetChildren() const;
    /// The first child with that text, ignoring case, or null.
    NTreeItem* FindChild(const QString& text) const;
    /// These remove rows, not the objects. DeleteChild gives 0, or -1 for one that is no child.
    int DeleteChild(NTreeItem* child);
    void DeleteChildren();

private:
    class Row;

    NTreeData* m_tree;
    Row* m_row = nullptr;
    int m_data;
    bool m_selectable = true;
    bool m_expandable = true;
};

/// A tree whose items may refuse to be selected or expanded.
class NTree : public QTreeWidget {
public:
    explicit NTree(QWidget* parent = nullptr);
    ~NTree() override;

    /// The data stays the caller's; either may be destroyed first.
    void SetData(NTreeData* data) { m_data = data; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool RefusesSelection(const QModelIndex& index) const;
    void UndoRefusedExpansion(QTreeWidgetItem* row);

    QPointer<NTreeData> m_data;
    bool m_undoing = false;
};

}  // namespace kest

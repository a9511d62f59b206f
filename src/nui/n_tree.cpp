/*
 * Links tree items to the rows of a Qt tree widget and lets an item refuse to be selected or
 * expanded. An item deletes its row when it goes, and a row that goes first clears its item's
 * pointer, so an item can outlive its row and then has no text, parent or children. The widget
 * finds the item behind a row with FromRow and asks it: selection is refused beforehand, expansion
 * is undone afterwards.
 */
#include "nui/n_tree.h"

#include "platform/base/scope_guard.h"

namespace kest {

/// Tells its item when it goes, however that comes about.
class NTreeItem::Row : public QTreeWidgetItem {
public:
    Row(NTreeItem& owner, const QString& text) : QTreeWidgetItem({text}), item(owner) {}
    ~Row() override { item.m_row = nullptr; }

    NTreeItem& item;
};

NTreeData::NTreeData(NTree* tree) : m_tree(tree) {}

void NTreeData::NotifySelectionChanged() {
    if (m_listener) m_listener(*this, 0);
}

void NTreeData::Invalidate() {
    if (m_tree) m_tree->viewport()->update();
}

NTreeItem* NTreeData::GetSelection() const {
    return m_tree ? NTreeItem::FromRow(m_tree->currentItem()) : nullptr;
}

NTreeItem::NTreeItem(NTreeData* tree, NTreeItem* parent, const QString& text, int data)
    : m_tree(tree), m_data(data) {
    if (!tree || !tree->GetControl()) return;
    // Without a parent the row goes to the top level. If the parent has lost its own row, this
    // item gets none either.
    QTreeWidgetItem* above = parent ? parent->m_row : tree->GetControl()->invisibleRootItem();
    if (above) above->addChild(m_row = new Row(*this, text));
}

// Qt deletes the rows beneath along with this one. Their items live on without rows.
NTreeItem::~NTreeItem() { delete m_row; }

NTreeItem* NTreeItem::FromRow(const QTreeWidgetItem* row) {
    // The cast gives null for a null row as well as for one that is not a Row, so callers need not
    // check first.
    const auto* ours = dynamic_cast<const Row*>(row);
    return ours ? &ours->item : nullptr;
}

QString NTreeItem::GetText() const { return m_row ? m_row->text(0) : QString(); }

void NTreeItem::SetText(const QString& text) {
    if (m_row) m_row->setText(0, text);
}

NTreeItem* NTreeItem::GetParent() const { return m_row ? FromRow(m_row->parent()) : nullptr; }

void NTreeItem::Expand() {
    if (m_row) m_row->setExpanded(true);
}

std::vector<NTreeItem*> NTreeItem::GetChildren() const {
    std::vector<NTreeItem*> children;
    for (int i = 0; m_row && i < m_row->childCount(); ++i) {
        if (NTreeItem* child = FromRow(m_row->child(i))) children.push_back(child);
    }
    return children;
}

NTreeItem* NTreeItem::FindChild(const QString& text) const {
    for (NTreeItem* child : GetChildren()) {
        // Looks at direct children only and ignores case; of several equal texts the first one
        // wins.
        if (child->GetText().compare(text, Qt::CaseInsensitive) == 0) return child;
    }
    return nullptr;
}

int NTreeItem::DeleteChild(NTreeItem* child) {
    if (!child || child->GetParent() != this) return -1;
    // Only the row is deleted, and with it the rows below. The NTreeItem itself stays, with its
    // m_row cleared by the row's destructor.
    delete child->m_row;
    return 0;
}

void NTreeItem::DeleteChildren() {
    if (m_row) qDeleteAll(m_row->takeChildren());
}

NTree::NTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    connect(this, &NTree::itemExpanded, this, &NTree::UndoRefusedExpansion);
    connect(this, &NTree::itemCollapsed, this, &NTree::UndoRefusedExpansion);
    connect(this, &NTree::itemSelectionChanged, this, [this] {
        if (m_data) m_data->NotifySelectionChanged();
    });
}

// The rows go after the members, and their going would report a change of the selection.
NTree::~NTree() { disconnect(this, &NTree::itemSelectionChanged, this, nullptr); }

bool NTree::RefusesSelection(const QModelIndex& index) const {
    // An invalid index, as for a click on empty space, has no row and is not refused, so Qt
    // handles it as usual.
    const NTreeItem* item = NTreeItem::FromRow(itemFromIndex(index));
    return item && !item->IsSelectable();
}

// Qt's own item flag would not do: a click on such an item clears the selection.
QItemSelectionModel::SelectionFlags NTree::selectionCommand(const QModelIndex& index,
                                                            const QEvent* event) const {
    if (RefusesSelection(index)) return QItemSelectionModel::NoUpdate;
    return QTreeWidget::selectionCommand(index, event);
}

void NTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeWidget::currentChanged(current, previous);
    if (!RefusesSelection(current)) return;
    // NoUpdate in selectionCommand keeps the selection but not the current item, which
    // GetSelection reads, so the current item has to go back too. This call leads into
    // currentChanged again; with no index at all when both items are refused, that second round
    // ends at the check above instead of switching between the two for ever.
    selectionModel()->setCurrentIndex(RefusesSelection(previous) ? QModelIndex() : previous,
                                      QItemSelectionModel::NoUpdate);
}

// Qt cannot be asked beforehand, but nothing is painted between the change and this.
void NTree::UndoRefusedExpansion(QTreeWidgetItem* row) {
    const NTreeItem* item = NTreeItem::FromRow(row);
    if (m_undoing || !item || item->IsExpandable()) return;
    // setExpanded emits the opposite signal, which comes back to this method. Without the flag the
    // row would be flipped again and again.
    const ScopedValue undoing(m_undoing, true);
    row->setExpanded(!row->isExpanded());
}

}  // namespace kest

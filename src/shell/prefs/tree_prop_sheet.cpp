/*
 * Keeps a tree, a caption and a stack of pages in step. AddPage enters each page in the tree, in
 * m_pages and in the stack, and SetActivePage is the one place that turns to another page. It
 * first has the page being left check and take its entries. A choice in the tree arrives there
 * through the queued OnTreeChoice.
 */
#include "shell/prefs/tree_prop_sheet.h"

#include <algorithm>

#include <QStackedWidget>
#include <QTreeWidget>

namespace kest {
namespace {

constexpr int kTreeSlack = 24;
constexpr double kCaptionEnlargement = 1.2;

}  // namespace

CTreePropSheet::CTreePropSheet(const QString& caption, QWidget* parent)
    : Dialog(caption, parent),
      m_tree(WithId(kIdTree, new QTreeWidget)),
      m_caption(WithId(kIdPageCaption, Label({}))),
      m_stack(new QStackedWidget) {
    m_tree->setHeaderHidden(true);
    QFont heading = font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * kCaptionEnlargement);
    m_caption->setFont(heading);
    SetContent(Row({m_tree, Space{4}, Grow(Column({m_caption, HorizontalRule(), Grow(m_stack)}))}));

    // Queued: a refusal opens a message box, which must not happen in the middle of the click.
    connect(
        m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnTreeChoice(); },
        Qt::QueuedConnection);
}

// "Units::Distance" splits in two and becomes a child named "Distance", which needs a top-level
// item to exist already; "Data Folders" has one part and goes to the top level.
int CTreePropSheet::AddPage(const QString& caption, FormPage* page) {
    const QStringList path = caption.split("::");
    auto* item = new QTreeWidgetItem({path.last()});
    if (path.size() > 1)
        m_tree->topLevelItem(m_tree->topLevelItemCount() - 1)->addChild(item);
    else
        m_tree->addTopLevelItem(item);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    // Loads the fields into the controls now, so they must hold their starting values before the
    // page is added.
    page->UpdateControls();
    m_pages.push_back({page, item});
    // The stack's index equals the position in m_pages, as both grow together and nothing is
    // removed.
    return m_stack->addWidget(page);
}

// If the old page refuses to be left, m_active stays and the lines below show that page again,
// which also moves the tree's selection back. The change signal this causes ends here harmlessly,
// since the index then equals m_active and LeavePage is skipped. At least one page must have been
// added.
bool CTreePropSheet::SetActivePage(int index) {
    index = std::clamp(index, 0, GetPageCount() - 1);
    const bool turned = index == m_active || LeavePage();
    if (turned) m_active = index;

    const Page& page = m_pages[m_active];
    m_stack->setCurrentWidget(page.form);
    m_caption->setText(page.item->text(0));
    m_tree->setCurrentItem(page.item);
    return turned;
}

void CTreePropSheet::OnInitDialog() {
    m_tree->expandAll();
    m_tree->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // QTreeView makes sizeHintForColumn protected; through the base class it can be called. The
    // tree is expanded before this, as collapsed rows would not count towards the width.
    const QAbstractItemView& rows = *m_tree;
    m_tree->setFixedWidth(rows.sizeHintForColumn(0) + kTreeSlack);
    m_tree->setMinimumHeight(rows.sizeHintForRow(0) * GetPageCount() + kTreeSlack / 2);
    m_tree->setFocus();
    setTabOrder(m_tree, m_stack);
}

void CTreePropSheet::OnTreeChoice() {
    // Looks at the item that is current on delivery, which may be later than the one that sent the
    // signal. No item at all matches no page.
    const auto chosen = std::ranges::find(m_pages, m_tree->currentItem(), &Page::item);
    if (chosen != m_pages.end()) SetActivePage(static_cast<int>(chosen - m_pages.begin()));
}

}  // namespace kest

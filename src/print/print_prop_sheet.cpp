/*
 * Stacks one CPrintPage per export target behind a row of tab buttons. The same index identifies a
 * tab, its page in the stack, its entry in kTabs and its ExportTarget value. Clicks and calls from
 * outside both end in SetActivePage, which records the tab, switches the page, refreshes its
 * controls and tells the host.
 */
#include "print/print_prop_sheet.h"

#include <algorithm>

#include <QButtonGroup>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include "prefs/kest_prefs.h"
#include "print/print_page.h"
#include "print/print_pictures.h"

namespace kest {
namespace {

struct Tab {
    const char* text;
    const char* icon;
};

// The order must follow ExportTarget, because the constructor casts each position to that type.
constexpr Tab kTabs[] = {{"To Printer", "printer"},
                         {"To PDA", "handheld"},
                         {"To Disk", "disk"},
                         {"To Clipboard", "clipboard"}};

QToolButton* MakeTabButton(const Tab& tab) {
    auto* button = new QToolButton;
    button->setText(tab.text);
    button->setToolTip(tab.text);
    button->setIcon(LoadPrintPicture(tab.icon));
    button->setIconSize({24, 24});
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

/// The pane is as high as the window happens to leave it, and never wider.
QScrollArea* MakeScrollable(QWidget* page) {
    auto* area = new QScrollArea;
    // An ignored width lets the page shrink to the pane instead of asking for its own width. With
    // the horizontal scroll bar off, wider content could not be reached.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

}  // namespace

CPrintPropSheet::CPrintPropSheet(const QString& caption, CPrintSheetHost& host,
                                 ExportTarget startPage)
    : m_host(host),
      m_tabs(new QButtonGroup(this)),
      m_title(new QLabel),
      m_pages(new QStackedWidget) {
    setAccessibleName(caption);
    setAutoFillBackground(true);
    // The pane has a fixed width in pixels, so its font must have a fixed size too.
    constexpr int kFontPixels = 11;
    QFont small = font();
    small.setPixelSize(kFontPixels);
    setFont(small);
    small.setBold(true);
    m_title->setFont(small);
    m_title->setAlignment(Qt::AlignCenter);

    LayoutItems buttons;
    for (const Tab& tab : kTabs) {
        // Taken before the page is added, so it is the position that the page will get: 0 for the
        // first.
        const int index = m_pages->count();
        QToolButton* button = MakeTabButton(tab);
        m_tabs->addButton(button, index);
        buttons.emplace_back(button);
        m_pages->addWidget(MakeScrollable(new CPrintPage(host, static_cast<ExportTarget>(index))));
    }
    QBoxLayout* tabRow = Row(buttons);
    tabRow->setSpacing(0);
    SetLayout(this, Column({tabRow, m_title, Grow(m_pages)}));
    layout()->setContentsMargins(0, 2, 0, 0);
    layout()->setSpacing(2);

    // Done before connecting, so that checking the first tab does not call SetActivePage again.
    // The host already receives OnPageChanged here, while the constructor is still running.
    SetActivePage(startPage);
    connect(m_tabs, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        // A switch of tabs emits this twice, once for the tab that is left and once for the new
        // one.
        if (checked) SetActivePage(static_cast<ExportTarget>(index));
    });
}

ExportTarget CPrintPropSheet::GetActivePage() const {
    return static_cast<ExportTarget>(m_pages->currentIndex());
}

void CPrintPropSheet::SetActivePage(ExportTarget page) {
    // A page number outside the tabs is moved to the nearest one: 7 becomes 3 and -1 becomes 0.
    const int index = std::clamp(static_cast<int>(page), 0, m_pages->count() - 1);
    Prefs().PrintSettings.ExportTab = index;
    m_pages->setCurrentIndex(index);
    // If the button was not checked yet, this emits idToggled and enters SetActivePage once more.
    // The nested call finds it checked and goes no deeper.
    m_tabs->button(index)->setChecked(true);
    m_title->setText(kTabs[index].text);
    UpdateActivePage();
    m_host.OnPageChanged();
}

void CPrintPropSheet::UpdateActivePage() {
    // The casts rely on the constructor, which puts a QScrollArea around a CPrintPage for each
    // entry of the stack.
    static_cast<CPrintPage*>(static_cast<QScrollArea*>(m_pages->currentWidget())->widget())
        ->Refresh();
}

}  // namespace kest

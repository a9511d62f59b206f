/*
 * Holds what all printing shares: one printer object, the paper size, the orientation and the
 * margins. Margins and orientation come from the preferences and go back to them through the
 * listener calls. Both dialogs pass through RunDialog, which puts this state into the printer,
 * shows the dialog and, once it is accepted, reads the state back.
 */
#include "print/page_setup.h"

#include <algorithm>
#include <utility>

#include <QPrinter>

#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr double kMilsPerInch = 1000;

}  // namespace

CPageSetup::CPageSetup() {
    ReadPrefs(&Prefs());
    Prefs().AddListener(this);
}

CPageSetup::~CPageSetup() { Prefs().RemoveListener(this); }

void CPageSetup::ReadPrefs(CKestPrefs* prefs) {
    const PageMargins& margins = prefs->PrintSettings.Margins;
    m_margins = {margins.L, margins.T, margins.R, margins.B};
    m_portrait = prefs->PrintSettings.Portrait != 0;
    KeepMarginsOnPaper();
}

void CPageSetup::WritePrefs(CKestPrefs* prefs) {
    prefs->PrintSettings.Margins = {m_margins.left(), m_margins.top(), m_margins.right(),
                                    m_margins.bottom()};
    prefs->PrintSettings.Portrait = m_portrait;
}

// Asking the print system can take seconds, so this waits until something is to be printed.
void CPageSetup::LoadDefaultPrinter() {
    if (m_printer) return;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // QPrinter falls back to PDF output when the system has no default printer. Letter is then set
    // explicitly.
    if (m_printer->outputFormat() == QPrinter::PdfFormat)
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
    TakePaperOfPrinter();
}

bool CPageSetup::DoPageSetup() {
    if (!RunDialog(&ChoosePageSetup)) return false;
    m_pageName = m_printer->pageLayout().pageSize().name();
    return true;
}

QPrinter* CPageSetup::DoPrintDialog() {
    return RunDialog(&ChoosePrinter) ? m_printer.get() : nullptr;
}

bool CPageSetup::RunDialog(bool (*dialog)(QPrinter&)) {
    LoadDefaultPrinter();
    // CPrintJob leaves this same printer in full-page mode, and an earlier dialog may have left a
    // page range. Neither may carry over.
    m_printer->setFullPage(false);
    m_printer->setPrintRange(QPrinter::AllPages);
    m_printer->setPageRanges({});
    m_printer->setPageOrientation(m_portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    m_printer->setPageMargins(QMarginsF(m_margins) / kMilsPerInch, QPageLayout::Inch);
    if (!dialog(*m_printer)) return false;

    const QPageLayout layout = m_printer->pageLayout();
    m_portrait = layout.orientation() == QPageLayout::Portrait;
    m_margins = (layout.margins(QPageLayout::Inch) * kMilsPerInch).toMargins();
    TakePaperOfPrinter();
    return true;
}

void CPageSetup::TakePaperOfPrinter() {
    const QSizeF inches = m_printer->pageLayout().pageSize().size(QPageSize::Inch);
    // An empty size keeps the paper known so far.
    if (!inches.isEmpty()) m_paper = (inches * kMilsPerInch).toSize();
    KeepMarginsOnPaper();
}

void CPageSetup::SetPortrait(bool portrait) {
    if (portrait == m_portrait) return;
    m_portrait = portrait;
    // Each margin stays with its edge of the sheet. Upright left 1, top 2, right 3, bottom 4
    // become left 4, top 1, right 2, bottom 3 in landscape, and turning back restores them.
    const QMargins old = m_margins;
    m_margins = portrait ? QMargins(old.top(), old.right(), old.bottom(), old.left())
                         : QMargins(old.bottom(), old.left(), old.top(), old.right());
}

void CPageSetup::KeepMarginsOnPaper() {
    constexpr int kLeastPrintable = 1000;
    // The first margin has precedence. On paper 8500 wide the room is 7500, so 5000 and 4000
    // become 5000 and 2500. With no room both become 0.
    const auto fit = [](int first, int second, int paper) {
        const int room = std::max(paper - kLeastPrintable, 0);
        first = std::clamp(first, 0, room);
        return std::pair(first, std::clamp(second, 0, room - first));
    };
    const auto [left, right] = fit(m_margins.left(), m_margins.right(), GetPaperSize().width());
    const auto [top, bottom] = fit(m_margins.top(), m_margins.bottom(), GetPaperSize().height());
    m_margins = {left, top, right, bottom};
}

}  // namespace kest

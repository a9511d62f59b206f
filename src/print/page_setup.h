#pragma once

#include <QMargins>
#include <QString>
#include <memory>

#include "geo/pixel.h"
#include "prefs/prefs_listener.h"

class QPrinter;

namespace kest {

/// The printer, its paper and the margins, for all that the program prints. Lengths are in
/// thousandths of an inch, on the paper as it is turned. Margins and orientation are kept in the
/// preferences; the paper is Letter until a printer says otherwise.
class CPageSetup final : private CPrefsListener {
public:
    CPageSetup();
    ~CPageSetup();

    /// Takes the default printer and its paper. Only the first call does anything.
    void LoadDefaultPrinter();
    /// Runs the page setup dialog and keeps its result. False when cancelled.
    bool DoPageSetup();
    /// Runs the print dialog. Returns the printer, which stays ours, or null when cancelled.
    QPrinter* DoPrintDialog();

    bool IsPortrait() const { return m_portrait; }
    /// Turns the paper, and the margins with it.
    void SetPortrait(bool portrait);
    PixelSize GetPaperSize() const { return m_portrait ? m_paper : m_paper.transposed(); }
    QMargins GetMargins() const { return m_margins; }
    PixelSize GetPrintableSize() const { return GetPaperSize().shrunkBy(m_margins); }
    const QString& GetPageName() const { return m_pageName; }

private:
    void ReadPrefs(CKestPrefs* prefs) override;
    void WritePrefs(CKestPrefs* prefs) override;

    bool RunDialog(bool (*dialog)(QPrinter&));
    void TakePaperOfPrinter();
    void KeepMarginsOnPaper();

    std::unique_ptr<QPrinter> m_printer;
    PixelSize m_paper{8500, 11000};  ///< Upright.
    QMargins m_margins;
    bool m_portrait = true;
    QString m_pageName = "Printed Page";
};

}  // namespace kest

#pragma once

#include <QPainter>
#include <optional>

#include "geo/pixel.h"
#include "platform/base/safe_file.h"

class QPrinter;

namespace kest {

class CPageSetup;

/// One document on its way to a printer. Its painter counts in dots from the top-left margin.
/// A job that is destroyed before Finish is withdrawn. A PDF file appears whole or not at all.
class CPrintJob {
public:
    /// Tells the user if the printer cannot be started.
    CPrintJob(QPrinter& printer, const CPageSetup& setup, const QString& name);
    ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    bool IsOpen() const { return m_painter.isActive(); }
    /// The paper within its margins.
    PixelSize GetPageSize() const { return m_pageSize; }
    /// Starts the first or the next page. Null for one that is outside the range the user chose.
    QPainter* NextPage();
    /// False, after a message, if the printer reported an error or the file was not written.
    bool Finish();

private:
    bool Begin();
    bool CommitFile();

    QPrinter& m_printer;
    const QString m_fileName;  ///< Empty for paper.
    std::optional<SafeFile> m_file;
    const PixelSize m_pageSize;
    QPainter m_painter;
    int m_pageNumber = 0;
    bool m_pageUsed = false;
    bool m_failed = false;
};

}  // namespace kest

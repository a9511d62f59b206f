/*
 * Carries one document from the start of the printer to its end, with a PDF going through a
 * temporary file. The constructor starts the painter, NextPage hands it out page by page, and
 * Finish ends it and puts the file in place. A failed page change is remembered in m_failed: from
 * then on no page is handed out, and Finish reports the error.
 */
#include "print/print_job.h"

#include <QFile>
#include <QPrinter>
#include <cerrno>
#include <utility>

#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "print/dots.h"
#include "print/page_setup.h"

namespace kest {
namespace {

constexpr char kCannotCreate[] = "Could not create file";

/// Qt reports no failed write. It just stops writing, so the closing mark is missing.
bool IsWholePdf(const Path& path) {
    constexpr qint64 kTailSize = 16;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() > kTailSize &&
           file.seek(file.size() - kTailSize) && file.readAll().contains("%%EOF");
}

}  // namespace

CPrintJob::CPrintJob(QPrinter& printer, const CPageSetup& setup, const QString& name)
    : m_printer(printer),
      m_fileName(printer.outputFileName()),
      m_pageSize(MilsToDots(setup.GetPrintableSize())) {
    printer.setDocName(name);
    printer.setCreator(kDefaultCaption);
    printer.setFullPage(true);
    if (!Begin()) {
        ShowWarning(m_fileName.isEmpty() ? "The printer could not be started." : kCannotCreate);
        return;
    }
    // Full-page mode puts the origin at the corner of the paper, so the margins are added here.
    // Scaling comes first because they are given in dots.
    m_painter.scale(1.0 * printer.logicalDpiX() / kDotsPerInch,
                    1.0 * printer.logicalDpiY() / kDotsPerInch);
    m_painter.translate(MilsToDots(setup.GetMargins().left()),
                        MilsToDots(setup.GetMargins().top()));
}

CPrintJob::~CPrintJob() {
    if (IsOpen()) {
        // The job was not finished, or a page change failed. Aborting comes before end(), which
        // would otherwise complete the document.
        m_printer.abort();
        m_painter.end();
    }
    // The print dialog offers this name the next time.
    if (m_file) m_printer.setOutputFileName(m_fileName);
}

bool CPrintJob::Begin() {
    if (!m_fileName.isEmpty()) {
        if (!m_file.emplace(ToPath(m_fileName)).Ok()) return false;
        m_printer.setOutputFileName(FromPath(m_file->TemporaryPath()));
    }
    return m_painter.begin(&m_printer);
}

QPainter* CPrintJob::NextPage() {
    // Skipped pages count too. With the range 2-3 the first call gives null, the second uses the
    // page that begin() opened, and the third calls newPage().
    ++m_pageNumber;
    const QPageRanges wanted = m_printer.pageRanges();
    if (!IsOpen() || (!wanted.isEmpty() && !wanted.contains(m_pageNumber))) return nullptr;
    if (std::exchange(m_pageUsed, true) && !m_printer.newPage()) m_failed = true;
    return m_failed ? nullptr : &m_painter;
}

bool CPrintJob::Finish() {
    if (!IsOpen()) return false;
    if (!m_failed && m_painter.end() && m_printer.printerState() != QPrinter::Error)
        return !m_file || CommitFile();
    ShowWarning("An error occurred while printing.");
    return false;
}

bool CPrintJob::CommitFile() {
    const bool whole = IsWholePdf(m_file->TemporaryPath());
    if (whole && m_file->Commit()) return true;
    // errno matters only when the PDF is whole, so that Commit was the step that failed.
    ShowWarning(!whole || errno == ENOSPC ? "Disk is full" : kCannotCreate);
    return false;
}

}  // namespace kest

#include "print/print_job.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include "platform/services/prompts.h"
#include "print/dots.h"
#include "print/page_setup.h"

namespace kest {

CPrintJob::CPrintJob(QPrinter& printer, const CPageSetup& setup, const QString& name)
    : m_printer(printer), m_pageSize(MilsToDots(setup.GetPrintableSize())) {
    printer.setDocName(name);
    printer.setCreator(kDefaultCaption);
    printer.setFullPage(true);
    if (!m_painter.begin(&printer)) {
        ShowWarning(printer.outputFileName().isEmpty() ? "The printer could not be started."
                                                       : "Could not create file");
        return;
    }
    m_painter.scale(1.0 * printer.logicalDpiX() / kDotsPerInch,
                    1.0 * printer.logicalDpiY() / kDotsPerInch);
    m_painter.translate(MilsToDots(setup.GetMargins().left()),
                        MilsToDots(setup.GetMargins().top()));
}

CPrintJob::~CPrintJob() {
    if (!IsOpen()) return;
    m_printer.abort();
    m_painter.end();
    if (QFileInfo(m_printer.outputFileName()).isFile()) QFile::remove(m_printer.outputFileName());
}

QPainter* CPrintJob::NextPage() {
    ++m_pageNumber;
    const QPageRanges wanted = m_printer.pageRanges();
    if (!IsOpen() || (!wanted.isEmpty() && !wanted.contains(m_pageNumber))) return nullptr;
    if (std::exchange(m_pageUsed, true) && !m_printer.newPage()) m_failed = true;
    return m_failed ? nullptr : &m_painter;
}

bool CPrintJob::Finish() {
    if (!IsOpen()) return false;
    if (!m_failed && m_painter.end() && m_printer.printerState() != QPrinter::Error) return true;
    ShowWarning("An error occurred while printing.");
    return false;
}

}  // namespace kest

/*
 * Turns Markdown texts built into the program into PDF files. WriteDocuments goes through the
 * table, and MakePdf parses each text, sets the space around its headings and prints it into
 * memory. A file is written only once its PDF is complete.
 */
#include <QBuffer>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "sampledata/output.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

/// Each is made from one of the Markdown texts in texts.qrc.
constexpr struct {
    const char* file;
    const char* text;
} kDocuments[] = {
    {"PDF/KESTHELP.PDF", ":/user-guide.md"},
    {"PDF/HalvorenRoventaNMEA.PDF", ":/texts/roventa-nmea.md"},
    {"PDF/privacy.pdf", ":/texts/privacy.md"},
    {"PDF/security.pdf", ":/texts/security.md"},
    {"Map Skills Booklet.pdf", ":/texts/map-skills.md"},
};

/// Markdown leaves no room above a heading.
void SetHeadingsApart(QTextDocument& text) {
    constexpr int kRoomAbove = 14;
    constexpr int kRoomBelow = 4;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // Level 0 means that the block is not a heading.
        if (format.headingLevel() == 0) continue;
        format.setTopMargin(kRoomAbove);
        format.setBottomMargin(kRoomBelow);
        // blockFormat() gave a copy, so the changed format has to be put back through a cursor.
        QTextCursor(block).setBlockFormat(format);
    }
}

QByteArray MakePdf(const QString& markdown) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QTextDocument text;
    text.setDefaultFont(QFont("Liberation Sans", 10));
    text.setMarkdown(markdown);
    // setMarkdown() replaces the whole content, so the margins can only be set after it.
    SetHeadingsApart(text);
    text.print(&writer);
    return pdf.data();
}

}  // namespace

void WriteDocuments(const Path& folder) {
    for (const auto& [file, text] : kDocuments)
        WriteFile(folder / file, AsBytes(MakePdf(ReadText(text)).toStdString()));
}

}  // namespace kest::sample

/*
 * Prints notes as pages of text, each composed in a QTextDocument of its own. Whether for a job of
 * their own or at the end of a map, the notes pass through AppendNotes: the flow gives an empty
 * document its page and font, the composer fills it, and the flow paints it onto the job's pages.
 * The page must be set before composing, because photos are sized by it. Layout is done in screen
 * pixels and scaled to dots only when painted.
 */
#include "print/note_printer.h"

#include <algorithm>
#include <optional>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include "document/document_observer.h"
#include "document/objects/kest_group.h"
#include "document/objects/note_photo.h"
#include "document/position_text.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/ui/rich_text.h"
#include "print/dots.h"
#include "print/page_setup.h"
#include "print/print_job.h"
#include "print/sheet_settings.h"

namespace kest {
namespace {

// A text document counts in the pixels of the screen, and so do these.
constexpr int kGapBetweenNotes = 16;
constexpr int kPhotoMargin = 8;
constexpr int kBodyPoints = 10;
constexpr int kSmallPoints = 8;

double DotsPerTextPixel() {
    return kDotsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}

QTextCharFormat SmallText() {
    QTextCharFormat format;
    format.setFontPointSize(kSmallPoints);
    return format;
}

/// Puts one note into a text document, from the top down.
class CNoteComposer {
public:
    CNoteComposer(QTextDocument& text, const CKestNote& note, const SheetSettings& settings)
        : m_text(text), m_note(note), m_settings(settings), m_cursor(&text) {}

    void Compose(bool numbered) {
        AddHeading(numbered ? m_note.m_nNumber : 0);
        if (m_settings.Photos && m_note.HasPhoto()) AddPhoto();
        AddBody();
        if (!m_note.m_strLink.isEmpty()) AddLink();
    }

private:
    void StartParagraph() {
        // An empty heading thus leaves no blank line. The empty formats keep a new paragraph from
        // taking over those of the one before.
        if (!m_cursor.atBlockStart()) m_cursor.insertBlock({}, {});
    }

    void AddHeading(int number) {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        if (number > 0) m_cursor.insertText(QString("%1.  ").arg(number), bold);
        if (m_settings.NoteCoords)
            m_cursor.insertText(FormatPosition(m_note.GetPosition(), true), SmallText());
    }

    void AddPhoto() {
        QImage photo = DecodePhoto(m_note.m_photoData);
        // A picture that cannot be decoded is skipped with its caption, and the rest of the note
        // still prints.
        if (photo.isNull()) return;
        if (m_settings.Greyscale) photo.convertTo(QImage::Format_Grayscale8);
        // Shrinks to half a page at most and never enlarges. On a page of 800 by 1000, a photo of
        // 1600 by 1200 becomes 400 by 300, and one of 200 by 100 stays as it is.
        const QSize size = photo.size().scaled(
            photo.size().boundedTo(m_text.pageSize().toSize() / 2), Qt::KeepAspectRatio);
        QTextImageFormat image;
        image.setName("photo");
        image.setWidth(size.width());
        image.setHeight(size.height());
        m_text.addResource(QTextDocument::ImageResource, QUrl(image.name()), photo);

        QTextFrameFormat frame;
        frame.setPosition(m_settings.NoteWrap ? QTextFrameFormat::FloatLeft
                                              : QTextFrameFormat::InFlow);
        frame.setWidth(size.width() + kPhotoMargin);
        frame.setRightMargin(kPhotoMargin);
        frame.setTopMargin(kPhotoMargin / 2.0);
        frame.setBottomMargin(kPhotoMargin / 2.0);
        // insertFrame leaves the cursor inside the frame, so the caption lands under the photo.
        m_cursor.insertFrame(frame);
        m_cursor.insertImage(image);
        if (!m_note.m_strPhotoCaption.isEmpty()) {
            StartParagraph();
            m_cursor.insertText(m_note.m_strPhotoCaption, SmallText());
        }
        // Leaves the frame, or the body would be written into it.
        m_cursor.movePosition(QTextCursor::End);
    }

    void AddBody() {
        StartParagraph();
        QTextDocument body;
        // Without readable rich text the note's plain text is printed.
        if (!ReadRtf(m_note.m_richText, body))
            return m_cursor.insertText(WithLf(m_note.m_strText), {});

        QTextCursor all(&body);
        all.select(QTextCursor::Document);
        if (m_settings.Greyscale) {
            // Merging changes the colour alone; bold, fonts and sizes survive.
            QTextCharFormat black;
            black.setForeground(Qt::black);
            all.mergeCharFormat(black);
        }
        // A fragment does not bring the format of its first paragraph along.
        m_cursor.setBlockFormat(body.begin().blockFormat());
        m_cursor.insertFragment(all.selection());
    }

    /// Paper cannot be clicked, so the address is spelt out.
    void AddLink() {
        const QString& label = m_note.m_strLinkText;
        const bool labelled = !label.isEmpty() && label != m_note.m_strLink;
        StartParagraph();
        m_cursor.insertText((labelled ? label + ": " : "") + m_note.m_strLink, SmallText());
    }

    QTextDocument& m_text;
    const CKestNote& m_note;
    const SheetSettings& m_settings;
    QTextCursor m_cursor;
};

/// Lays texts on the pages of a job, with a rule between them. One that does not fit the rest of
/// a page starts on the next.
class CTextFlow {
public:
    explicit CTextFlow(CPrintJob& job)
        : m_job(job), m_page(QSizeF(job.GetPageSize()) / DotsPerTextPixel()) {}

    /// Gives an empty document the page and the font.
    void Prepare(QTextDocument& text) const {
        QFont font = PageFont(kBodyPoints);
        font.setPointSize(kBodyPoints);
        text.setDefaultFont(font);
        // Design metrics do not depend on the screen's hinting, so line widths still hold once the
        // text is scaled.
        text.setUseDesignMetrics(true);
        text.setDocumentMargin(0);
        text.setPageSize(m_page);
    }

    void Add(const QTextDocument& text) {
        const double height = text.documentLayout()->frameBoundingRect(text.rootFrame()).height();
        // On a page 1000 high and filled to 700, a note of 200 fits, as 700 + 16 + 200 = 916, and
        // one of 300 starts a new page. So does the first note, while m_y is empty.
        if (!m_y || *m_y + kGapBetweenNotes + height > m_page.height()) {
            StartPage();
        } else {
            DrawRule(*m_y + kGapBetweenNotes / 2.0);
            *m_y += kGapBetweenNotes;
        }
        // A note 2500 high takes slices of 1000, 1000 and 500, and the next one continues below
        // 500. The slices match the document's own pages, set in Prepare, so page breaks fall
        // between lines.
        for (double top = 0; top < height; top += m_page.height()) {
            if (top > 0) StartPage();
            const double part = std::min(height - top, m_page.height());
            DrawPart(text, {0, top, m_page.width(), part});
            *m_y += part;
        }
    }

private:
    void StartPage() {
        // m_y counts on even if the page is null, so the breaks stay the same whichever pages are
        // wanted.
        m_painter = m_job.NextPage();
        m_y = 0;
    }

    void DrawRule(double y) const {
        if (!m_painter) return;
        m_painter->fillRect(QRectF(0, y * DotsPerTextPixel(), m_job.GetPageSize().width(), 1),
                            Qt::gray);
    }

    void DrawPart(const QTextDocument& text, const QRectF& part) const {
        if (!m_painter) return;
        QAbstractTextDocumentLayout::PaintContext context;
        // A line that only touches the part belongs to the next page.
        context.clip = part.adjusted(0, 1, 0, -1);
        // Text without a colour of its own would otherwise follow the application's palette, which
        // may be light on dark.
        context.palette.setColor(QPalette::Text, Qt::black);
        m_painter->save();
        m_painter->scale(DotsPerTextPixel(), DotsPerTextPixel());
        // The shift is in text pixels, as the scale is already set. A slice from 1000 on moves up
        // by 1000 to the top of its page.
        m_painter->translate(0, *m_y - part.top());
        m_painter->setClipRect(part);
        text.documentLayout()->draw(m_painter, context);
        m_painter->restore();
    }

    CPrintJob& m_job;
    const QSizeF m_page;
    QPainter* m_painter = nullptr;  ///< Null on a page that is not wanted.
    std::optional<double> m_y;      ///< Nothing before the first page.
};

}  // namespace

void CNotePrinter::PrintNote(CKestNote* note, QPrinter* printer) {
    if (note) Print({note}, printer);
}

void CNotePrinter::PrintNotesOf(CKestGroup* folder, QPrinter* printer) {
    if (folder) Print(folder->CollectNotes(m_settings.OmitShortcuts), printer);
}

void CNotePrinter::AppendNumberedNotes(CPrintJob& job, const std::vector<CKestNote*>& notes) {
    AppendNotes(job, notes, true);
}

void CNotePrinter::Print(const std::vector<CKestNote*>& notes, QPrinter* printer) {
    if (notes.empty())
        return ShowMessage("There are no notes to print.", kDefaultCaption, Icon::Information);
    const BackgroundHold hold;
    if (!printer) printer = m_pageSetup.DoPrintDialog();
    if (!printer) return;

    const WaitCursor wait;
    CPrintJob job(*printer, m_pageSetup, "KEST! Notes");
    if (!job.IsOpen()) return;
    AppendNotes(job, notes, false);
    job.Finish();
}

void CNotePrinter::AppendNotes(CPrintJob& job, const std::vector<CKestNote*>& notes,
                               bool numbered) {
    // The note editor may still hold what was typed last.
    AnnounceSave();
    // One flow serves all the notes, so each can go on where the last one ended. Its first note
    // opens a new page, which keeps it off a map printed before.
    CTextFlow flow(job);
    for (const CKestNote* note : notes) {
        QTextDocument text;
        flow.Prepare(text);
        CNoteComposer(text, *note, m_settings).Compose(numbered);
        flow.Add(text);
    }
}

}  // namespace kest

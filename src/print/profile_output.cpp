/*
 * Lays out an elevation profile with its header, magnified view and credit line, and sends the
 * result to the printer or into a picture. ExportProfile asks for the options, builds a
 * CProfileSheet from the views on the screen and passes it to Print or Export. The sheet fixes its
 * layout once, in its constructor, and both ways draw it through the same Draw. Print scales the
 * painter to fit the page, while Export draws at one pixel to a dot.
 */
#include "print/profile_output.h"

#include <algorithm>
#include <utility>

#include "mapdata/map_image.h"
#include "platform/base/publisher.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_clock.h"
#include "print/dots.h"
#include "print/page_setup.h"
#include "print/print_job.h"
#include "print/profile_output_dlg.h"
#include "views/profile/profile_view.h"

namespace kest {
namespace {

constexpr int kGapBetweenProfiles = 6;
/// A pane that is closed or squeezed still gives a profile that can be read.
constexpr PixelSize kLeastProfileSize{240, 140};

QString CreditLine() {
    return QString("Created with KEST! © %1 Vellora Maps %2")
        .arg(LocalDateTimeNow().date().year())
        .arg(QString::fromStdString(PublisherWebAddress()));
}

/// The profiles at the size they have on the screen, a pixel to a dot.
class CProfileSheet {
public:
    CProfileSheet(const CProfileView& primary, QString header, bool greyscale)
        : m_primary(primary), m_header(std::move(header)), m_greyscale(greyscale) {
        const QFontMetrics metrics(m_font);
        // Each dimension is raised separately: a pane of 500 by 90 gives a profile of 500 by 140.
        const PixelSize size = primary.size().expandedTo(kLeastProfileSize);
        // Without a header no space is kept above the profiles.
        const int top = m_header.isEmpty() ? 0 : metrics.height() + 1;
        m_primaryRect = PixelRect::FromSize({0, top}, size);
        if (const CProfileView* magnified = primary.GetMagnified()) {
            // The magnified view takes the height of the primary one, so the two line up. Beside a
            // primary 500 wide it starts at 506.
            m_magnifiedRect = PixelRect::FromSize(
                {size.width() + kGapBetweenProfiles, top},
                {std::max(magnified->width(), kLeastProfileSize.width()), size.height()});
        }
        // A long header or credit line can make the sheet wider than the profiles. The credit line
        // gets one text line below them, after a gap of one dot.
        m_size = {
            std::max({m_primaryRect.right, m_magnifiedRect.right,
                      metrics.horizontalAdvance(m_header), metrics.horizontalAdvance(m_credit)}),
            m_primaryRect.bottom + 1 + metrics.height()};
    }

    PixelSize GetSize() const { return m_size; }
    bool IsGrey() const { return m_greyscale; }

    void Draw(QPainter& painter, bool printing) const {
        const CProfileView::Output output{.hiRes = printing, .greyscale = m_greyscale};
        m_primary.DrawIntoRect(painter, m_primaryRect, output);
        if (const CProfileView* magnified = m_primary.GetMagnified())
            magnified->DrawIntoRect(painter, m_magnifiedRect, output);

        constexpr int kCentered = Qt::AlignHCenter | Qt::TextSingleLine | Qt::TextDontClip;
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        // Both texts are laid over the whole sheet and differ only in vertical alignment. The
        // layout has reserved the space for them at the top and bottom.
        painter.drawText(QRect({}, m_size), kCentered | Qt::AlignTop, m_header);
        painter.drawText(QRect({}, m_size), kCentered | Qt::AlignBottom, m_credit);
    }

private:
    const CProfileView& m_primary;
    const QString m_header;
    const bool m_greyscale;
    const QString m_credit = CreditLine();
    const QFont m_font = PageFont(7);
    PixelRect m_primaryRect;
    PixelRect m_magnifiedRect;
    PixelSize m_size;
};

void Print(const CProfileSheet& sheet, CPageSetup& setup) {
    QPrinter* printer = setup.DoPrintDialog();
    if (!printer) return;
    const QSizeF page = MilsToDots(setup.GetPrintableSize());
    const QSizeF content = sheet.GetSize();
    // The limit of 1 means a small profile is never enlarged. Content of 1500 by 400 on a page of
    // 750 by 1000 gives the least of 1, 0.5 and 2.5, so 0.5.
    const double scale =
        std::min({1.0, page.width() / content.width(), page.height() / content.height()});
    // Asked before the job exists, so a refusal leaves nothing started on the printer.
    if (scale < 1 &&
        !AskYesNo("The profile is too large for the printed page. Would you like to shrink it to "
                  "fit?",
                  "Shrink to fit?", Icon::Warning)) {
        return;
    }

    const WaitCursor wait;
    CPrintJob job(*printer, setup, "KEST! Profile");
    // Null if the printer did not start or the chosen range leaves out page 1. Finish is called in
    // either case, and adds no second message for a job that never opened.
    if (QPainter* painter = job.NextPage()) {
        // Centres the content. In the example above nothing is spare across and 800 down, so it
        // moves by 0 and 400. Moving comes before scaling because the spare room is in dots of the
        // page.
        const QSizeF spare = page - content * scale;
        painter->translate(spare.width() / 2, spare.height() / 2);
        painter->scale(scale, scale);
        sheet.Draw(*painter, true);
    }
    job.Finish();
}

void Export(const CProfileSheet& sheet, const QString& path, ImageFileType type) {
    const WaitCursor wait;
    QImage pixels(sheet.GetSize(), QImage::Format_RGB32);
    if (!pixels.isNull()) {
        // A new QImage has undefined contents, and the profiles do not cover the whole sheet.
        pixels.fill(Qt::white);
        // The painter ends with this block, before the pixels are handed on.
        QPainter painter(&pixels);
        sheet.Draw(painter, false);
    }
    CMapImage picture;
    if (!picture.LoadPicture(pixels))
        return ShowWarning("Could not complete copying process", kDefaultCaption);
    picture.Export(path, type, {.greyscale = sheet.IsGrey(), .dotsPerInch = kDotsPerInch});
}

}  // namespace

void CProfileOutput::ExportProfile(const CProfileView& primary, const QString& path, int kind) {
    CProfileOutputDlg dialog(m_pageSetup);
    dialog.m_bHeader = !m_strHeader.isEmpty();
    dialog.m_strHeader = m_strHeader;
    if (!dialog.DoModal()) return;
    // Clearing the box forgets the header, so the box starts cleared the next time. A cancelled
    // dialog returns earlier and keeps the old header.
    m_strHeader = dialog.m_bHeader ? dialog.m_strHeader : QString();

    const CProfileSheet sheet(primary, m_strHeader, !dialog.m_bColor);
    // The path is tested as well because kind 0 means the printer only without one; with a path it
    // is an ImageFileType. The clipboard goes through Export with an empty path.
    if (path.isEmpty() && kind == kToPrinter) {
        Print(sheet, m_pageSetup);
    } else {
        Export(sheet, path, static_cast<ImageFileType>(kind));
    }
}

}  // namespace kest

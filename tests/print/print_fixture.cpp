/*
 * Brings the application to a fixed view of the sample maps, sends its print jobs to one PDF and
 * reads that back with command line tools. ExpectPrintToPdf only queues the answer to a print
 * dialog, so a test calls it before the print command. The readers then see whatever the last job
 * left at Pdf().
 */
#include "print_fixture.h"

#include <QPrinter>

#include "platform/services/qt_text.h"
#include "shell/profiles/profile_feature.h"

namespace kest::test {

void PrintTest::SetUp() {
    ASSERT_TRUE(Start());
    GoTo(kLongitude, kLatitude, 5);
}

DialogDriver PrintTest::Page() {
    Settle();
    for (QWidget* widget : Feature().GetPrintSheet()->findChildren<QWidget*>()) {
        if (dynamic_cast<CPrintPage*>(widget) && widget->isVisible()) return DialogDriver(*widget);
    }
    throw std::logic_error("no page shows");
}

void PrintTest::SelectArea(ExportTarget target, double width, double height) {
    Feature().OnExportTarget(target);
    Sheet().SetFullPage(false);
    // The corners go in as west, north, east, south. A size of 0.04 by 0.04 gives -95.52, 37.02 to
    // -95.48, 36.98.
    Sheet().SetArea(CGeoRect::FromDegrees(kLongitude - width / 2, kLatitude + height / 2,
                                          kLongitude + width / 2, kLatitude - height / 2));
}

void PrintTest::BuildProfile() {
    CKestAzimuth line;
    line.SetPoints({CGeoPoint::FromDegrees(kLongitude, kLatitude),
                    CGeoPoint::FromDegrees(kLongitude, kLatitude + 0.02)});
    CProfileBuilder::Newest()->BuildProfile(line);
    GoTo(kLongitude, kLatitude, 5);
}

CKestNote* PrintTest::AddNote(double east, double north, const QString& text, CKestGroup* folder) {
    return (folder ? folder : &Doc().m_rootGroup)
        ->AddNote(std::make_unique<CKestNote>(
            CGeoPoint::FromDegrees(kLongitude + east, kLatitude + north), text));
}

void PrintTest::ExpectPrintToPdf() {
    prompts.ExpectPrinter([this](QPrinter& printer) {
        printer.setOutputFileName(FromPath(Pdf()));
        return true;
    });
}

int PrintTest::PdfPageCount() const {
    return std::stoi(RunJudge("pdfinfo " + Quoted(Pdf()) + " | sed -n 's/^Pages://p'"));
}

std::string PrintTest::PdfText(int firstPage, int lastPage) const {
    // A last page of 0 means up to the end. Runs of blanks and tabs shrink to one blank, so the
    // expected text need not repeat the padding of -layout.
    return RunJudge("pdftotext -layout -f " + std::to_string(firstPage) + " -l " +
                    std::to_string(lastPage) + " " + Quoted(Pdf()) + " - | tr -s ' \\t' ' '");
}

QImage PrintTest::PdfPage(int page, int dotsPerInch) const {
    const Path stem = output / "page";
    // With -singlefile no page number joins the name, so the picture lands in page.ppm and the
    // next call overwrites it.
    RunJudge("pdftoppm -singlefile -f " + std::to_string(page) + " -r " +
             std::to_string(dotsPerInch) + " " + Quoted(Pdf()) + " " + Quoted(stem));
    QImage picture(FromPath(stem) + ".ppm");
    if (const QString folder = qEnvironmentVariable("KEST_SCREENSHOTS"); !folder.isEmpty()) {
        picture.save(QString("%1/%2_%3.png")
                         .arg(folder, testing::UnitTest::GetInstance()->current_test_info()->name())
                         .arg(page));
    }
    return picture;
}

std::string Quoted(const Path& path) { return "'" + path.string() + "'"; }

QRect BoundsOf(const QImage& picture, bool (*matches)(QColor)) {
    // Stays empty if no pixel matches. Matches at x 3 and x 10 give a width of 8.
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (matches(picture.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

bool IsColored(QColor color) {
    // Small differences pass as grey: (100, 102, 104) does, because neighbouring channels differ
    // by only 2.
    return std::abs(color.red() - color.green()) > 2 || std::abs(color.green() - color.blue()) > 2;
}

}  // namespace kest::test

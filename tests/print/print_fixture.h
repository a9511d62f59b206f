#pragma once

#include <gmock/gmock.h>

#include "print/print_page.h"
#include "print/sheet_geometry.h"
#include "shell/printing/print_feature.h"
#include "support/application/application_fixture.h"
#include "support/pictures/pictures.h"
#include "support/ui/dialog_driver.h"

namespace kest::test {

/// The application on the most detailed level of the sample maps.
class PrintTest : public ApplicationTest {
protected:
    static constexpr double kLongitude = -95.5;
    static constexpr double kLatitude = 37;

    void SetUp() override;

    static CPrintFeature& Feature() { return *Frame().FindFeature<CPrintFeature>(); }
    static CMapSheet& Sheet() { return Feature().GetSheet(); }
    /// The page of the property sheet that shows.
    static DialogDriver Page();
    /// Shows an area of this size in degrees around the centre, which is not locked to the page.
    static void SelectArea(ExportTarget target, double width = 0.02, double height = 0.015);
    /// From the centre to the north.
    static void BuildProfile();
    CKestNote* AddNote(double east, double north, const QString& text,
                       CKestGroup* folder = nullptr);

    /// The next print dialog prints to Pdf().
    void ExpectPrintToPdf();
    Path Pdf() const { return output / "printed.pdf"; }
    int PdfPageCount() const;
    /// Without page numbers, all of them.
    std::string PdfText(int firstPage = 1, int lastPage = 0) const;
    QImage PdfPage(int page, int dotsPerInch) const;

    TempFolder output;
};

/// For a shell command.
std::string Quoted(const Path& path);
/// The box around the pixels for which `matches` holds.
QRect BoundsOf(const QImage& picture, bool (*matches)(QColor));
bool IsColored(QColor color);

}  // namespace kest::test

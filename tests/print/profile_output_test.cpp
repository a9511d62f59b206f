/*
 * Runs the copy, print and save commands on an elevation profile and judges the clipboard picture,
 * the PDF or the saved file. The commands need BuildProfile first. Each of them asks for output
 * options, so a test queues ExpectOptions and the answers to any other prompts before Run.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QTest>

#include "platform/services/qt_text.h"
#include "print/profile_output_dlg.h"
#include "print_fixture.h"
#include "shell/profiles/profile_feature.h"

namespace kest::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class ProfileOutputTest : public PrintTest {
protected:
    static CProfileView& View() { return Frame().FindFeature<CProfileFeature>()->GetProfileView(); }

    void ExpectOptions(const std::function<void(DialogDriver&)>& steps = {}) {
        // The steps are captured by value, since the dialog opens only after this method has
        // returned. Ok comes last, with or without steps.
        prompts.ExpectDialog(Drive([steps](DialogDriver& dialog) {
            if (steps) steps(dialog);
            dialog.Ok();
        }));
    }
};

TEST_F(ProfileOutputTest, CopyPutsBothProfilesSideBySideAndKeepsTheHeader) {
    EXPECT_FALSE(IsEnabled(kIdCopyProfile));
    BuildProfile();
    QTest::mouseClick(&View(), Qt::LeftButton, {}, View().rect().bottomRight() - QPoint(5, 5));
    Settle();
    ASSERT_NE(View().GetMagnified(), nullptr);

    ExpectOptions([](DialogDriver& dialog) {
        dialog.Check(CProfileOutputDlg::kIdHeader);
        dialog.Type(CProfileOutputDlg::kIdHeaderText, "Up & down");
        dialog.Check(CProfileOutputDlg::kIdColor, false);
    });
    Run(kIdCopyProfile);
    const QImage copied = QGuiApplication::clipboard()->image();
    // Both pictures share one image with 6 pixels between them: widths of 600 and 400 would give
    // 1006.
    EXPECT_EQ(copied.width(), View().width() + 6 + View().GetMagnified()->width());
    EXPECT_TRUE(copied.allGray());

    ExpectOptions([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(CProfileOutputDlg::kIdHeaderText), "Up & down");
    });
    ExpectPrintToPdf();
    Run(kIdPrintProfile);
    EXPECT_THAT(PdfText(), AllOf(HasSubstr("Up & down"), HasSubstr("Created with KEST!")));
    EXPECT_FALSE(BoundsOf(PdfPage(1, 110), IsColored).isEmpty());
}

TEST_F(ProfileOutputTest, EveryTypeSavesItsFormatAndTheLastTwoAreLzwAndPackBits) {
    BuildProfile();
    // ImageMagick has no reader for EPS here, so that one is judged by its first line.
    const char* const expected[][2] = {{"BMP", "BMP"},  {"BMP", "BMP"},  {"EPS", nullptr},
                                       {"GIF", "GIF"},  {"GIF", "GIF"},  {"JPG", "JPEG"},
                                       {"JPG", "JPEG"}, {"JPG", "JPEG"}, {"PCX", "PCX"},
                                       {"TIF", "TIFF"}, {"TIF", "LZW"},  {"TIF", "RLE"}};
    int type = 0;
    for (const auto& [extension, format] : expected) {
        ++type;
        const Path path = output / ("profile" + std::to_string(type) + "." + extension);
        // The answer ends in .jpg for every type, so the program has to swap the extension itself:
        // type 3 must arrive as profile3.EPS.
        prompts.ExpectFile(output / ("profile" + std::to_string(type) + ".jpg"), type);
        ExpectOptions();
        Run(kIdSaveProfile);
        ASSERT_TRUE(std::filesystem::exists(path)) << type;
        if (!format) {
            EXPECT_THAT(RunJudge("head -1 " + Quoted(path)), HasSubstr("EPSF"));
        } else if (type > 10) {
            // The format alone would be TIFF for types 10 to 12 alike, so the last two are told
            // apart by their compression.
            EXPECT_EQ(RunJudge("identify -format %C " + Quoted(path)), format) << type;
        } else {
            EXPECT_THAT(RunJudge("identify -format %m " + Quoted(path)), HasSubstr(format)) << type;
        }
    }
}

TEST_F(ProfileOutputTest, AnOversizedPrintShrinksToThePageOnlyAfterYes) {
    BuildProfile();
    // No has to come first: the PDF that Yes leaves behind would make the check for No fail.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ExpectOptions();
        prompts.ExpectPrinter([this](QPrinter& printer) {
            printer.setOutputFileName(FromPath(Pdf()));
            return printer.setPageMargins({3, 1, 3, 1}, QPageLayout::Inch);
        });
        prompts.Expect("Would you like to shrink it to fit?", answer);
        Run(kIdPrintProfile);
        EXPECT_EQ(std::filesystem::exists(Pdf()), answer == Answer::Yes);
    }
    const QRect ink = BoundsOf(PdfPage(1, 100), [](QColor color) { return color != Qt::white; });
    // Side margins of 3 inches leave 2.5 inches of a Letter page, which is columns 300 to 549 at
    // 100 dots per inch. The box allows one more on each side.
    EXPECT_TRUE(QRect(299, 0, 252, 1100).contains(ink));
    // The height must shrink along with the width. A view of 500 by 200 has to stay below 250 *
    // 240 / 500 = 120 pixels.
    EXPECT_LT(ink.height(), 250 * (View().height() + 40) / View().width());
}

}  // namespace
}  // namespace kest::test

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

TEST_F(ProfileOutputTest, TheLastTwoTypesAreLzwAndPackBits) {
    BuildProfile();
    for (const auto& [type, compression] : {std::pair(11, "LZW"), {12, "RLE"}}) {
        const Path path = output / (std::string(compression) + ".TIF");
        prompts.ExpectFile(path, type);
        ExpectOptions();
        Run(kIdSaveProfile);
        EXPECT_EQ(RunJudge("identify -format %C " + Quoted(path)), compression);
    }
}

TEST_F(ProfileOutputTest, AnOversizedPrintShrinksToThePageOnlyAfterYes) {
    BuildProfile();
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
    EXPECT_TRUE(QRect(299, 0, 252, 1100).contains(ink));
    EXPECT_LT(ink.height(), 250 * (View().height() + 40) / View().width());
}

}  // namespace
}  // namespace kest::test

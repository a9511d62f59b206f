#include <sys/resource.h>

#include <QPrinter>
#include <csignal>

#include "document/objects/note_photo.h"
#include "geo/distance.h"
#include "platform/services/qt_text.h"
#include "print_fixture.h"

namespace kest::test {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

/// While it lives, no file of this process grows beyond `bytes`, whichever library writes it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_before{};
    const sighandler_t m_handler = std::signal(SIGXFSZ, SIG_IGN);
};

class MapPrintingTest : public PrintTest {
protected:
    void PrintMap() {
        ExpectPrintToPdf();
        Run(kIdPrintMap);
    }

    static void UseScale(CustomScaleMode mode) {
        Sheet().Settings().UseCustomScale = true;
        Sheet().Settings().CustomScaleType = mode;
        Feature().OnSettingsChanged();
    }

    /// How the bands of the map are stored, each kind once.
    std::string ImageEncodings() const {
        return RunJudge("pdfimages -list " + Quoted(Pdf()) +
                        " | awk 'NR > 2 { print $9 }' | sort -u");
    }

    static void AddPhoto(CKestNote* note) {
        QImage photo(208, 140, QImage::Format_RGB888);
        photo.fill(Qt::darkGreen);
        note->m_photoData = EncodePhoto(photo);
        note->m_strPhotoCaption = "The spring in May";
    }
};

TEST_F(MapPrintingTest, PrintsOnePageWithItsMarginaliaAndLeavesTheViewAlone) {
    CKestWaypoint* camp =
        Doc().AddWaypoint("CAMP", CGeoPoint::FromDegrees(kLongitude, kLatitude), 900);
    BuildProfile();
    Sheet().Settings().ElevationProfile = true;
    Map().SetMagnification(2);
    Run(kIdPrintMap);
    const CGeoRect visible = Map().GetCanvas().GetVisibleArea();
    PrintMap();

    EXPECT_EQ(PdfPageCount(), 1);
    EXPECT_THAT(PdfText(), AllOf(ContainsRegex("KEST! map printed on ../../.. from \".*\\.kso\""),
                                 HasSubstr("95°30"), HasSubstr("TN"), HasSubstr("MN"),
                                 HasSubstr("km"), HasSubstr("Scale 1:30,"), HasSubstr("Gain:")));
    const QImage page = PdfPage(1, 110);
    EXPECT_TRUE(QRect(55, 55, 826, 1101).contains(BoundsOf(page, [](QColor color) {
        return color != Qt::white;
    })));

    EXPECT_EQ(Map().GetCanvas().GetVisibleArea(), visible);
    EXPECT_EQ(Map().GetMagnification(), 2);
    EXPECT_EQ(Doc().ObjectFromPoint(camp->GetPosition(), true), camp);
}

// The map went to the printer as JPEG, which blurred its lines and lettering and washed out the
// colour of thin lines.
TEST_F(MapPrintingTest, APrintAtOneTo24000MeasuresThatAndKeepsTheMapsPixels) {
    SelectArea(ExportTarget::kPrinter, 0.04, 0.04);
    Prefs().GridOn = 0;
    UseScale(CustomScaleMode::kScale);
    EXPECT_EQ(Page().Text(CPrintPage::kIdSummary), "1 page at 1:24,000");
    PrintMap();

    constexpr int kDpi = 200;
    const QRect map = BoundsOf(PdfPage(1, kDpi), IsColored);
    const auto onPaper = [](double meters) { return meters / 24000 / 0.0254 * kDpi; };
    // The frame hides a pixel of the map on each side.
    EXPECT_NEAR(map.width() + 2, onPaper(GetVincentyDistance(37, -95.52, 37, -95.48)), 2.5);
    EXPECT_NEAR(map.height() + 2, onPaper(GetVincentyDistance(36.98, -95.5, 37.02, -95.5)), 2.5);
    EXPECT_EQ(ImageEncodings(), "image\n");

    // Squeezed onto the page this fine, the map's pixels are too small for the blur to show, and
    // exact ones would make the file four times as large.
    SelectArea(ExportTarget::kPrinter, 0.12, 0.12);
    UseScale(CustomScaleMode::kFitOnePage);
    PrintMap();
    EXPECT_EQ(ImageEncodings(), "jpeg\n");
}

// At 1:62,500 the 1:24,000 map came out at 38 % of its size, its lettering a millimetre high.
TEST_F(MapPrintingTest, APrintAtItsOwnScaleTakesTheMostDetailedLevelThatStaysLegible) {
    using enum CustomScaleMode;
    struct Row {
        CustomScaleMode mode;
        int scale;
        int viewLevel;
        int level;
    };
    // The sample region's levels are printed series of 1:4,000,000, 1:865,000, 1:500,000,
    // 1:100,000 and 1:24,000; each holds up to one and a half times its own scale.
    constexpr Row kRows[] = {
        {kScale, 10'000, 5, 5},
        {kScale, 24'000, 5, 5},
        {kScale, 36'000, 5, 5},
        {kScale, 36'001, 5, 4},
        {kScale, 62'500, 5, 4},
        {kScale, 150'000, 5, 4},
        {kScale, 150'001, 5, 3},
        {kScale, 750'000, 5, 3},
        {kScale, 750'001, 5, 2},
        {kScale, 1'297'500, 5, 2},
        {kScale, 1'297'501, 5, 1},
        {kScale, 10'000'000, 5, 1},
        // Out of the range that the preferences accept, as a file edited by hand may hold.
        {kScale, 5'000, 5, 5},
        {kScale, 90'000'000, 5, 1},
        // A coarser view keeps its level, even at a scale that a finer level would suit.
        {kScale, 24'000, 3, 3},
        {kScale, 62'500, 4, 4},
        {kScale, 1'000'000, 3, 2},
        // The other ways print the view's level at the size they give it.
        {kPercent, 62'500, 5, 5},
        {kFitOnePage, 10'000'000, 5, 5},
        // Before the view has a level.
        {kScale, 62'500, 0, 1},
    };
    for (const Row& row : kRows) {
        const SheetSettings settings{
            .UseCustomScale = true, .CustomScaleType = row.mode, .CustomScale = row.scale};
        EXPECT_EQ(CSheetGeometry::ChooseLevel(Doc(), row.viewLevel, settings), row.level)
            << row.scale << " from level " << row.viewLevel;
    }
    const SheetSettings suggested{.UseCustomScale = false, .CustomScale = 10'000'000};
    EXPECT_EQ(CSheetGeometry::ChooseLevel(Doc(), 5, suggested), 5);

    // The printer gets the map of level 4 in that level's pixels, with its own scale measured.
    SelectArea(ExportTarget::kPrinter, 0.04, 0.03);
    Sheet().Settings().CustomScale = 62'500;
    UseScale(kScale);
    EXPECT_EQ(Page().Text(CPrintPage::kIdSummary), "1 page at 1:62,500");
    PrintMap();
    const MapScale level4 = MapScale::ForLevel(Doc(), 4, Sheet().GetArea().CenterPoint());
    EXPECT_EQ(
        RunJudge("pdfimages -list " + Quoted(Pdf()) + " | awk 'NR > 2 { print $4 }'"),
        std::to_string(RoundToInt(1.0 * Sheet().GetArea().Width() / level4.unitsPerPixelX)) + "\n");
    EXPECT_EQ(Map().GetLevel(), 5);
}

TEST_F(MapPrintingTest, ALargeAreaTakesSeveralPagesUnlessItIsMadeToFit) {
    SelectArea(ExportTarget::kPrinter, 0.08, 0.02);
    PrintMap();
    EXPECT_EQ(PdfPageCount(), 2);
    EXPECT_THAT(PdfText(2, 2), HasSubstr("Column 2 of 2"));

    prompts.ExpectPrinter([](QPrinter& printer) {
        printer.setFromTo(2, 2);
        return true;
    });
    Run(kIdPrintMap);
    EXPECT_EQ(PdfPageCount(), 1);
    EXPECT_THAT(PdfText(), HasSubstr("Column 2 of 2"));

    // Up to 24 pages print without a question. No scale is larger than 1:10,000.
    Sheet().Settings().CustomScale = 2000;
    UseScale(CustomScaleMode::kScale);
    SelectArea(ExportTarget::kPrinter, 0.072, 0.108);
    ASSERT_EQ(Page().Text(CPrintPage::kIdSummary), "24 pages at 1:10,000");
    prompts.ExpectPrinter([this](QPrinter& printer) {
        printer.setOutputFileName(FromPath(Pdf()));
        printer.setFromTo(1, 1);
        return true;
    });
    Run(kIdPrintMap);
    EXPECT_EQ(PdfPageCount(), 1);

    UseScale(CustomScaleMode::kFitOnePage);
    Page().Check(CPrintPage::kIdGreyscale);
    PrintMap();
    EXPECT_EQ(PdfPageCount(), 1);
    EXPECT_TRUE(BoundsOf(PdfPage(1, 72), IsColored).isEmpty());
}

TEST_F(MapPrintingTest, NothingIsPrintedAfterCancelOrWithoutAFile) {
    SelectArea(ExportTarget::kPrinter, 0.27, 0.28);
    ExpectPrintToPdf();
    prompts.Expect("At this scale the map takes 25 pages. Print them all?", Answer::No);
    Run(kIdPrintMap);
    prompts.ExpectPrinter([](QPrinter&) { return false; });
    Run(kIdPrintMap);
    EXPECT_FALSE(std::filesystem::exists(Pdf()));

    SelectArea(ExportTarget::kPrinter);
    prompts.ExpectPrinter([](QPrinter& printer) {
        printer.setOutputFileName("/no/such/folder/map.pdf");
        return true;
    });
    prompts.Expect("Could not create file");
    Run(kIdPrintMap);
}

TEST_F(MapPrintingTest, AFullDiskIsReportedAndKeepsTheEarlierPdf) {
    SelectArea(ExportTarget::kPrinter);
    PrintMap();
    const auto size = std::filesystem::file_size(Pdf());

    prompts.ExpectPrinter([this](QPrinter& printer) {
        EXPECT_EQ(printer.outputFileName(), FromPath(Pdf()));
        return true;
    });
    prompts.Expect("Disk is full");
    {
        const FileSizeLimit full(size / 2);
        EXPECT_FALSE(Sheet().Output({}, CMapSheet::kToPrinter));
    }
    EXPECT_EQ(std::filesystem::file_size(Pdf()), size);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Pdf().parent_path()), {}), 1);
}

TEST_F(MapPrintingTest, AttachedNotesAreNumberedAndFollowTheMap) {
    AddNote(0.05, 0, "Far away");
    CKestNote* first = AddNote(0.002, 0, "Spring\r\n" + QString("Cold and clear. ").repeated(60));
    AddPhoto(first);
    CKestNote* second = AddNote(-0.002, 0.002, "Lookout");
    SelectArea(ExportTarget::kPrinter);
    Page().Check(CPrintPage::kIdAttachNotes);
    EXPECT_EQ(second->m_nNumber, 2);
    PrintMap();

    ASSERT_EQ(PdfPageCount(), 2);
    EXPECT_THAT(PdfText(2, 2), AllOf(ContainsRegex("1\\. 3.*Spring.*in May.*2\\. 3.*Lookout"),
                                     Not(HasSubstr("Far away"))));
    EXPECT_FALSE(BoundsOf(PdfPage(2, 100), IsColored).isEmpty());
    Run(kIdExportArea);
    EXPECT_EQ(first->m_nNumber, 0);
}

TEST_F(MapPrintingTest, ANotePrintsWithItsFormatting) {
    CKestNote* note = AddNote(0, 0, "Plain");
    note->m_richText = R"({\rtf1{\colortbl;\red255\green0\blue0;}\qr\cf1\fs48 Bears\par})";
    ExpectPrintToPdf();
    Feature().GetNotePrinter().PrintNote(note);
    EXPECT_THAT(PdfText(), AllOf(HasSubstr("Bears"), Not(HasSubstr("Plain"))));
    const QRect red = BoundsOf(PdfPage(1, 72), IsColored);
    EXPECT_NEAR(red.right(), 8 * 72, 4);
    EXPECT_NEAR(red.height(), 18, 3);
}

TEST_F(MapPrintingTest, PrintNotesTakesSubFoldersAndObeysTheSettings) {
    prompts.Expect("There are no notes to print.");
    Run(kIdPrintNotes);

    AddPhoto(AddNote(0, 0, "Spring"));
    AddNote(0, 0, "Shortcut")->m_bShortcutOnly = true;
    AddNote(0, 0, QString("A long day.\r\n").repeated(80) + "The end",
            Doc().m_rootGroup.AddFolder(std::make_unique<CKestGroup>("Diary")));
    Sheet().Settings().NoteWrap = false;
    ExpectPrintToPdf();
    Run(kIdPrintNotes);
    EXPECT_THAT(PdfText(), ContainsRegex("95°.*in May\n+ ?Spring.*Shortcut.*The end"));
    EXPECT_EQ(QString::fromStdString(PdfText()).count("A long day."), 80);
    EXPECT_FALSE(BoundsOf(PdfPage(1, 72), IsColored).isEmpty());

    Sheet().Settings().Photos = Sheet().Settings().NoteCoords = false;
    Sheet().Settings().OmitShortcuts = true;
    ExpectPrintToPdf();
    Run(kIdPrintNotes);
    EXPECT_THAT(PdfText(), AllOf(HasSubstr("Spring"), Not(ContainsRegex("95°|in May|Shortcut"))));
}

}  // namespace
}  // namespace kest::test
